/*
 * Lets a whirlpool swallow a set of bodies once. Active gathers the given bodies and new scraps,
 * erases the ground and starts Sink, which times the shrinking while OnPhysicsStep pulls the
 * bodies along the spiral. Flags tie these together: isDead bars a second swallow, isActive lets
 * the clock deadTick run, and doUpdateRigids keeps the pull going until Sink clears it. SetJata
 * and FromJson both end in SizeToRadius, so the trigger and the surface match a newly loaded
 * radius.
 */
#include "hazards/swirl/Swirl.h"

#include <array>

#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "platform/components/Collider.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Random.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"
#include "terrain/FarmPaint.h"

namespace ri {

void Swirl::OnCreate() {
  Hazard::OnCreate();
  if (GameObject* s = splash.Get()) s->SetActive(false);
}

void Swirl::OnDestroyed() {
  // The scraps hang under the gimmick module's object and not under the whirlpool, so they have to
  // be destroyed here.
  for (ObjRef& s : scraps)
    if (GameObject* o = s.Get(); o && !o->IsDestroying()) GetWorld().Destroy(o);
  scraps.clear();
  Hazard::OnDestroyed();
}

void Swirl::SizeToRadius() {
  // The reach is tested only while inside the trigger: the trigger and the
  // turning surface follow the radius (the object's own scale stays).
  if (GameObject* t = trigger.Get())
    if (auto* c = t->GetComponent<SphereCollider>()) c->SetRadius(radius);
  if (GameObject* q = swirlQuad.Get()) q->SetLocalScale(radius);
}

void Swirl::SetJata(const TrapJata& jata) {
  jata_ = jata;
  Object().SetPosition(jata.pos.ToVec3());
  radius = jata.scale;
  SizeToRadius();
}

JsonRecord Swirl::ToJson() const {
  GimicJson j = TransformJson();
  SwirlJson s;
  s.radius = radius;
  j.SetExtends(s);
  return j;
}

void Swirl::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  radius = j->GetExtends<SwirlJson>().radius;
  SizeToRadius();
}

void Swirl::Restart() {
  swirlAngle = 0;
  deadTick = 0;
}

std::string_view Swirl::StateName() const {
  if (!isActive) return "idle";
  return doUpdateRigids ? "swallowing" : "spent";
}

void Swirl::ReportFields(Json& entry) const {
  int n = 0;
  for (const Ref<Rigidbody>& r : rigidsInside) n += r.Get() ? 1 : 0;
  entry["swallowed"] = n;
  entry["scraps"] = int(scraps.size());
}

float Swirl::GroundDistance(const Vec3& p) const {
  const Vec3 c = Object().Position();
  const float dx = p.x - c.x, dz = p.z - c.z;
  return std::sqrt(dx * dx + dz * dz);
}

int Swirl::CreateScraps(int count, std::vector<Rigidbody*>& out) {
  if (!scrapPrefab) return 0;
  PhysicsSystem& ps = GetWorld().System<PhysicsSystem>();
  const LayerMask floor = ps.Mask({"Floor"});
  const GimmickModule* gm = G::gimmick.Get();
  GameObject* minor = gm ? gm->minor.Get() : nullptr;
  const Vec3 c = Object().Position();
  const float r = EraseRadius();
  std::array<SceneHit, 4> hits;
  int made = 0;
  for (int i = 0; i < count; ++i) {
    // With radius 1.5 and scale 1 the points fall within 1.05 of the centre. The probe uses only x
    // and z at a fixed height; the random height is kept for the scrap itself. A point without
    // floor uses up its try, so fewer than `count` may be made.
    const Vec3 p = c + Random::Global().InsideUnitSphere() * r;
    if (ps.OverlapSphere({p.x, kFloorProbeY, p.z}, kFloorProbe, floor, hits, QueryTriggers::ignore) <= 0) continue;
    GameObject* s = scrapPrefab(GetWorld(), minor);
    if (!s) continue;
    s->SetPosition(p);
    scraps.emplace_back(s);
    if (Rigidbody* b = s->GetComponent<Rigidbody>()) out.push_back(b);
    ++made;
  }
  return made;
}

void Swirl::Erase() {
  const Level* lv = G::level.Get();
  FarmGroup* g = lv ? lv->farmGroup.Get() : nullptr;
  if (!g || g->originLayers.empty()) return;
  FarmLayer* top = g->originLayers.front().Get();
  FarmPaint* paint = top ? top->Object().GetComponent<FarmPaint>() : nullptr;
  if (paint) paint->Paint(Object().Position(), EraseRadius(), true, false);
}

void Swirl::Active(std::span<Rigidbody* const> rigids) {
  EnsureStarted();
  if (isDead) return;
  isDead = true;
  doUpdateRigids = true;
  std::vector<Rigidbody*> bodies(rigids.begin(), rigids.end());
  // Scraps come before Erase, because they are made only where the probe still finds floor.
  CreateScraps(kScrapCount, bodies);
  rigidsInside.clear();
  for (Rigidbody* b : bodies)
    if (b) rigidsInside.emplace_back(b);
  deadTick = 0;
  isActive = true;
  if (GameObject* s = splash.Get()) s->SetActive(true);
  Erase();
  StartSequence(Sink());
}

Task Swirl::Sink() {
  co_await WaitSeconds{kShrinkDelay};
  if (GameObject* q = swirlQuad.Get()) co_await WaitTween{GetWorld().Tweens().Scale(q, Vec3(0), kShrinkTime, Ease::linear)};
  // The references are looked up again after each wait, since the objects may be gone by then.
  if (GameObject* q = swirlQuad.Get()) q->SetActive(false);
  for (ObjRef& s : scraps)
    if (GameObject* o = s.Get()) o->SetActive(false);
  doUpdateRigids = false;
}

void Swirl::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  if (isActive) deadTick += dt;
  swirlAngle += kSpin * dt;
  if (GameObject* q = swirlQuad.Get()) q->SetLocalEuler({90, 0, swirlAngle});
}

void Swirl::OnPhysicsStep(float fdt) {
  if (!isActive || !doUpdateRigids) return;
  const Vec3 c = Object().Position();
  for (const Ref<Rigidbody>& r : rigidsInside) {
    Rigidbody* b = r.Get();
    if (!b) continue;
    b->AddTorque({0, -kTorque, 0});
    GameObject& o = b->Object();
    const bool scrap = o.CompareTag("SwirlScrap");
    const Vec3 at = o.Position();
    // The target sinks with time, measured from world height 0: one second in, it is at -3 for a
    // victim and -4 for a scrap.
    const Vec3 target(c.x, -(scrap ? kScrapSink : kVictimSink) * deadTick, c.z);
    const float pull = (scrap ? kScrapPull : kVictimPull) * fdt;
    Vec3 p = at + (target - at) * pull;
    // `off` points to the centre; turned by 90 degrees it gives the way round. That sideways step
    // has the length `pull` at any distance, and together with the pull inward it makes the
    // spiral.
    Vec3 off(c.x - at.x, 0, c.z - at.z);
    if (glm::dot(off, off) > 1e-12f)  // at the very centre: no way round, only down
      p += AngleAxis(90.0f, {0, 1, 0}) * glm::normalize(off) * pull;
    o.SetPosition(p);
    // The position is set by hand, so speed gathered from gravity or contacts must not build up
    // between steps.
    b->SetVelocity(Vec3(0));
  }
}

}  // namespace ri
