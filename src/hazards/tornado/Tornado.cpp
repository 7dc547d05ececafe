/*
 * Carries a tornado along a path by distance travelled and, once it has caught something, drags
 * the caught bodies round its centre. SetJata or FromJson supplies the path, Restart puts the
 * tornado at its start, and OnFrame then advances moveDis. Active switches on the pull, which
 * OnFrame and OnPhysicsStep both apply, while deadTick slows the travel and shrinks the model.
 */
#include "hazards/tornado/Tornado.h"

#include <algorithm>

#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "navigation/CurvePointManager.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"

namespace ri {

void Tornado::OnCreate() {
  Hazard::OnCreate();
  // The path object is not parented to the tornado, so the tornado's own movement cannot shift the
  // path. OnDestroyed must therefore remove it explicitly.
  if (!pathObj) {
    const GimmickModule* gm = G::gimmick.Get();
    GameObject* p = GetWorld().CreateObject("TornadoPath", gm ? gm->parent.Get() : nullptr);
    p->SetPosition(Vec3(0));
    pathObj = p;
  }
}

void Tornado::OnDestroyed() {
  if (GameObject* p = pathObj.Get(); p && !p->IsDestroying()) GetWorld().Destroy(p);
  Hazard::OnDestroyed();
}

Vec3 Tornado::PathOrigin() const {
  const GameObject* p = pathObj.Get();
  return p ? p->Position() : Vec3(0);
}

void Tornado::SetJata(const TrapJata& jata) {
  jata_ = jata;
  std::vector<Vec3> anchors = {jata.pos.ToVec3(), jata.pos0.ToVec3()};
  bool closed = false;
  std::vector<Vec3> chain;
  bool loop = false;
  // A chain of one point is no path: the two trap points stay.
  if (CurvePointManager* cp = G::curvePoints.Get(); cp && cp->GetCurve(jata.pos.ToVec3(), chain, loop) && chain.size() >= 2) {
    // The direction only matters for a chain; the two trap points keep their order whatever its
    // sign.
    if (jata.tornadoDir < 0) std::reverse(chain.begin(), chain.end());
    anchors = std::move(chain);
    closed = loop;
  }
  // The anchors are world points and PathPoint adds this object's position, so it has to be zero
  // here.
  if (GameObject* p = pathObj.Get()) p->SetPosition(Vec3(0));
  path = BezierPath(std::move(anchors), closed, BezierControlMode::free);
  path.SetControlMode(BezierControlMode::automatic);
}

JsonRecord Tornado::ToJson() const {
  GimicJson j = TransformJson();
  TornadoJson t;
  t.bezier = path.ToJson();
  t.pathPos = Vector3Ser(PathOrigin());
  j.SetExtends(t);
  return j;
}

void Tornado::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  const TornadoJson t = j->GetExtends<TornadoJson>();
  BezierPath read;
  // A path needs two anchors; anything less, or unreadable, falls back to the default path at the
  // origin.
  if (t.HasPath() && BezierPath::FromJson(t.bezier, read) && read.AnchorCount() >= 2) {
    path = std::move(read);
    if (GameObject* p = pathObj.Get()) p->SetPosition(t.pathPos.ToVec3());
  } else {
    path = BezierPath::Default(Vec3(0));
    if (GameObject* p = pathObj.Get()) p->SetPosition(Vec3(0));
  }
}

void Tornado::Restart() {
  rotate = float(Random::Global().Int(0, 359));
  isActive = false;
  isDanger = true;
  rigidsInTornado.clear();
  tornadoForce = 0;
  deadTick = 0;
  moveDis = 0;
  if (GameObject* m = model.Get()) m->SetLocalScale(1.0f);
  // Comes after the resets, so a zero step lands exactly on the path's start.
  Move(0);
}

void Tornado::Active(std::span<Rigidbody* const> rigids) {
  EnsureStarted();
  rigidsInTornado.clear();
  rigidsInTornado.reserve(rigids.size());
  for (Rigidbody* b : rigids)
    if (b) rigidsInTornado.emplace_back(b);
  tornadoForce = kCatchForce;
  isDanger = false;
  isActive = true;
}

void Tornado::ReportFields(Json& entry) const {
  int caught = 0;
  for (const Ref<Rigidbody>& r : rigidsInTornado)
    if (r.Get()) ++caught;
  entry["caught"] = caught;
}

Vec3 Tornado::PathPoint(float dis) const {
  Vec3 p = PathOrigin() + path.PointAtDistance(dis);
  p.y = 0;
  return p;
}

bool Tornado::PullDirection(const Vec3& centre, const Vec3& body, Vec3& out) {
  Vec3 v = centre - body;
  v.y = 0;
  if (glm::dot(v, v) < 1e-12f) return false;
  v = AngleAxis(kPullTurn, {0, 1, 0}) * glm::normalize(v);
  // The inward part has length 2 and the upward part 1, so after normalizing about 0.89 points
  // inward and 0.45 up.
  out = glm::normalize(v * kPullIn + Vec3(0, 1, 0));
  return true;
}

void Tornado::Move(float dt) {
  // deadTick grows by 1.5 per second, so travel stops 2/3 s after the catch.
  moveDis += std::clamp(1.0f - deadTick, 0.0f, 1.0f) * speed * dt;
  Object().SetPosition(PathPoint(moveDis));
}

void Tornado::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  if (isActive) {
    deadTick += kDeadRate * dt;
    // Full size until deadTick reaches 1, then down to nothing at 2: at 1.5 the scale is 0.5.
    if (GameObject* m = model.Get()) m->SetLocalScale(std::clamp(2.0f - deadTick, 0.0f, 1.0f));
  }
  rotate += kSpin * dt;
  if (GameObject* m = model.Get()) m->SetLocalEuler({-90, 0, rotate});
  if (isActive) {
    const Vec3 centre = Object().Position();
    for (const Ref<Rigidbody>& r : rigidsInTornado) {
      Rigidbody* b = r.Get();
      Vec3 d;
      if (b && PullDirection(centre, b->Object().Position(), d)) b->AddForce(d * kFrameForce);
    }
  }
  // From 50 this reaches zero one second after the catch, ending the physics-step pull; the
  // per-frame one lasts while isActive is set.
  if (tornadoForce > 0) tornadoForce = std::max(0.0f, tornadoForce - kForceFall * dt);
  Move(dt);
}

void Tornado::OnPhysicsStep(float) {
  if (!isActive || tornadoForce <= 0) return;
  const Vec3 centre = Object().Position();
  for (const Ref<Rigidbody>& r : rigidsInTornado) {
    Rigidbody* b = r.Get();
    Vec3 d;
    // The force acts at the tornado's centre rather than the body's, so it can also set the body
    // spinning.
    if (b && PullDirection(centre, b->Object().Position(), d)) b->AddForceAtPosition(d * tornadoForce, centre);
  }
}

}  // namespace ri
