/*
 * Runs a creature that guards circles of ground, one around itself and others pinned by marker
 * objects. While idle it keeps its back to the middle of the marked areas and looks for a target
 * inside a circle; StrikeAt then starts a strike that AdvanceStrike carries on frame by frame
 * through turn, lash and turn back. OnLateFrame lays the discs that show the circles, and they
 * share one material so that Dead can fade them together. Ground painted close to it kills it, and
 * from then on OnFrame does nothing.
 */
#include "hazards/tako/Tako.h"

#include <algorithm>
#include <memory>

#include "actors/RescueTeam.h"
#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"

namespace ri {

namespace {

constexpr float kDiscLift = 0.03f;        // the discs above the ground
constexpr float kDiscThickness = 0.005f;  // half the drawn disc's height (a cylinder is 2 high)

GameObject* LeaderObject() {
  const RescueTeam* t = G::team.Get();
  return t ? t->Leader() : nullptr;
}

GameObject* MarkerParent() {
  const GimmickModule* gm = G::gimmick.Get();
  return gm ? gm->parent.Get() : nullptr;
}

}  // namespace

Vec3 Tako::TakoArea::pos() const {
  // A marker that is gone reads as the world origin, so callers that need a real place have to
  // check `obj` first.
  const GameObject* o = obj.Get();
  return o ? o->Position() : Vec3(0);
}

void Tako::OnCreate() {
  Hazard::OnCreate();
  GameObject& o = Object();
  if (!anim) anim = o.GetComponentInChildren<Animator>(true);
  if (GameObject* fx = deadFX.Get()) fx->SetActive(false);
  // The material is a copy of the one on the quad, so fading it at death leaves other users of the
  // shared one alone. With nothing to copy, a new transparent material is made.
  if (!areaQuadMat) {
    const MeshRenderer* r = areaQuad ? areaQuad->GetComponentInChildren<MeshRenderer>(true) : nullptr;
    const Material* shared = r ? r->GetMaterial() : nullptr;
    areaQuadMat = std::make_shared<Material>(shared ? *shared : Material("takoArea", ShaderKind::transparent));
  }
  if (GameObject* d = ownDisc.Get())
    if (auto* r = d->GetComponent<MeshRenderer>()) r->SetMaterial(areaQuadMat);
  doLookAtRange = true;
  state = State::idle;
}

void Tako::OnDestroyed() {
  World& w = GetWorld();
  // The markers are made under the gimmick module's parent and not under this object, so they are
  // removed by hand.
  for (TakoArea& a : areaList)
    if (GameObject* m = a.obj.Get()) w.Destroy(m);
  areaList.clear();
  Hazard::OnDestroyed();
}

void Tako::Restart() {
  RefreshSkin();
  PlaceDiscs();
}

std::string_view Tako::StateName() const {
  switch (state) {
    case State::idle: return "idle";
    case State::ready: return "ready";
    case State::attack: return "attacking";
    case State::dead: return "dead";
  }
  return "idle";
}

void Tako::RefreshSkin() {
  const Vec4& c = skin == Skin::white ? whiteColor : normalColor;
  for (const Ref<MeshRenderer>& r : renderer)
    if (MeshRenderer* m = r.Get()) m->OwnMaterial().SetColor(c);
  lastSkin = int(skin);
}

// Pins an area with a marker object, whose position is the area's centre from then on, and gives
// it a disc if there is a holder for it. Use the returned reference at once: a later add or
// removal may move the entries.
Tako::TakoArea& Tako::AddArea(const Vec3& centre, float radius) {
  World& w = GetWorld();
  GameObject* marker = CreateTemplateCopy(w, "pin", MarkerParent());
  marker->SetName("TakoTargetPos");
  marker->SetPosition(centre);
  TakoArea a;
  a.obj = marker;
  a.radius = radius;
  if (GameObject* holder = areaQuad.Get()) {
    GameObject* d = CreatePrimitive(w, PrimitiveShape::cylinder, "areaDisc", holder, Vec4(1));
    if (auto* r = d->GetComponent<MeshRenderer>()) r->SetMaterial(areaQuadMat);
    a.disc = d;
  }
  areaList.push_back(a);
  PlaceDiscs();
  return areaList.back();
}

Tako::TakoArea& Tako::CreateTakoArea() {
  const Vec3 p = Object().Position();
  return AddArea({p.x + 2.0f, 0.0f, p.z}, kDefaultAreaRadius);
}

void Tako::RemoveNullTakoArea() {
  // Walking from the end keeps the indexes still to be visited valid after an erase. The disc
  // hangs under the holder and not under the marker, so it outlives the marker and is destroyed
  // here.
  for (size_t i = areaList.size(); i-- > 0;) {
    if (!areaList[i].obj.Get()) {
      if (GameObject* d = areaList[i].disc.Get()) GetWorld().Destroy(d);
      areaList.erase(areaList.begin() + std::ptrdiff_t(i));
    }
  }
}

// The plain mean of the centres, whatever their radii: areas at x 2 and x 6 give 4. With no areas
// it returns false and leaves `out` alone.
bool Tako::GetAllAreaCenter(Vec3& out) const {
  if (areaList.empty()) return false;
  Vec3 sum(0);
  for (const TakoArea& a : areaList) sum += a.pos();
  out = sum / float(areaList.size());
  return true;
}

bool Tako::IsInAttackRange(const Vec3& pos) const {
  const Vec3 d = Object().Position() - pos;
  // Squares are compared to spare the root, and height counts: with a radius of 2, a point 1.5
  // away gives 2.25 < 4 and is inside. A radius of 0 matches nothing.
  if (glm::dot(d, d) < areaRadius * areaRadius) return true;
  for (const TakoArea& a : areaList) {
    if (!a.obj.Get() || a.radius == 0.0f) continue;
    const Vec3 e = a.pos() - pos;
    if (glm::dot(e, e) < a.radius * a.radius) return true;
  }
  return false;
}

// The level direction from the point to this object. Within 0.00001 of it there is no direction to
// normalize, so it returns false and `out` keeps its value, which the turn back relies on.
bool Tako::AwayFrom(const Vec3& point, Vec3& out) const {
  Vec3 d = Object().Position() - point;
  d.y = 0;
  if (glm::dot(d, d) < 1e-10f) return false;
  out = glm::normalize(d);
  return true;
}

bool Tako::FaceAwayFrom(const Vec3& point) {
  Vec3 f;
  if (!AwayFrom(point, f)) return false;  // its own spot: keep the rotation
  Object().SetForward(f);
  return true;
}

void Tako::OnFrame() {
  if (state == State::dead) return;
  if (doLookAtRange) {
    Vec3 c;
    if (GetAllAreaCenter(c)) FaceAwayFrom(c);  // no areas: the placed rotation stays
  }
  // A strike under way runs to its end before another target is looked for.
  if (state != State::idle) {
    AdvanceStrike(GetWorld().GetClock().dt);
    return;
  }
  GameObject* target = nullptr;
  // The leader goes first; beasts are looked at only when he is out of range, and the first one in
  // list order is taken, not the nearest.
  if (GameObject* l = LeaderObject(); l && IsInAttackRange(l->Position())) target = l;
  if (!target)
    if (const GimmickModule* gm = G::gimmick.Get())
      for (const Ref<Gimic>& r : gm->list) {
        const Gimic* h = r.Get();
        if (h && h->Type() == GimicType::beast && !h->IsDestroying() && IsInAttackRange(h->Object().Position())) {
          target = &h->Object();
          break;
        }
      }
  if (target) StrikeAt(*target);
}

void Tako::StrikeAt(GameObject& target) {
  if (state != State::idle) return;
  currTarget = &target;
  state = State::ready;
  // Left on, this would turn the creature back to its areas every frame, against the turn to the
  // target.
  doLookAtRange = false;
  phase_ = Phase::turn;
  phaseTime_ = 0;
  turnFrom_ = Object().Forward();
  risen_ = false;
}

void Tako::OnLateFrame() { PlaceDiscs(); }

void Tako::PlaceDiscs() {
  const Vec3 self = Object().Position();
  if (GameObject* d = ownDisc.Get()) {
    d->SetPosition({self.x, self.y + kDiscLift, self.z});
    // The discs are turned with their parent, so the world rotation is reset to keep them flat.
    d->SetRotation(Quat(1, 0, 0, 0));
    // Dividing by the object's world scale keeps the disc true to the radius: radius 3 at scale 2
    // gives a local width of 3, drawn 6 wide.
    d->SetLocalScale(Vec3(areaRadius * 2.0f, kDiscThickness, areaRadius * 2.0f) / Object().LossyScale());
    d->SetActive(areaRadius > 0.0f);
  }
  for (const TakoArea& a : areaList) {
    GameObject* d = a.disc.Get();
    if (!d) continue;
    const Vec3 c = a.pos();
    d->SetPosition({c.x, c.y + kDiscLift, c.z});
    d->SetRotation(Quat(1, 0, 0, 0));
    d->SetLocalScale(Vec3(a.radius * 2.0f, kDiscThickness, a.radius * 2.0f) / Object().LossyScale());
    d->SetActive(a.obj.Get() && a.radius > 0.0f);
  }
}

// Needs a living target, which AdvanceStrike checks before each call. It follows a moving target
// by turning and setting the reach anew: 3 units away at scale 1.5 is a reach of 2.
void Tako::StrikeStep() {
  GameObject& o = Object();
  const Vec3 at = currTarget->Position();
  FaceAwayFrom(at);
  // The arms reach out to the target (in the model's own units).
  if (Animator* a = anim.Get()) {
    Vec3 d = at - o.Position();
    d.y = 0;
    const float scale = o.LossyScale().x;
    a->SetFloat("reach", glm::length(d) / (scale > 1e-4f ? scale : 1.0f));
  }
}

void Tako::BlendForward(const Vec3& from, const Vec3& to, float f) {
  // Mixing opposite directions passes through zero half way, where there is nothing to normalize;
  // the rotation of the frame before then stays.
  Vec3 blend = glm::mix(from, to, f);
  blend.y = 0;
  if (glm::dot(blend, blend) > 1e-10f) Object().SetForward(glm::normalize(blend));
}

// The strike, one frame at a time: the turn to the target (rising half way),
// the second of lashing at it, the turn back to the areas. A target gone
// during the turn or the lash sends it back to idle at once.
void Tako::AdvanceStrike(float dt) {
  if (phase_ == Phase::none) return;
  if ((phase_ == Phase::turn || phase_ == Phase::strike) && !currTarget.Get()) {
    phase_ = Phase::none;
    state = State::idle;
    doLookAtRange = true;
    return;
  }
  phaseTime_ += dt;
  switch (phase_) {
    case Phase::turn: {
      const float f = std::min(phaseTime_ / kTurnTime, 1.0f);
      Vec3 to;
      // The goal is worked out anew each frame while the start stays fixed, so the turn ends on
      // the target even if it moves.
      if (AwayFrom(currTarget->Position(), to)) BlendForward(turnFrom_, to, f);
      // `risen_` makes sure the trigger is sent once, though f stays above one half for the rest
      // of the turn.
      if (!risen_ && f >= 0.5f) {
        risen_ = true;
        if (Animator* a = anim.Get()) a->SetTrigger("Ready");
      }
      if (phaseTime_ < kTurnTime) return;
      phase_ = Phase::strike;
      phaseTime_ = 0;
      state = State::attack;
      if (Animator* a = anim.Get()) a->SetTrigger("Attack");
      // Aims in the same frame as the trigger, so the lash does not begin with an old reach.
      StrikeStep();
      return;
    }
    case Phase::strike: {
      if (phaseTime_ < kStrikeTime) {
        StrikeStep();
        return;
      }
      // The state stays `attack` during the turn back, so no new strike can begin, and the target
      // is no longer needed.
      phase_ = Phase::back;
      phaseTime_ = 0;
      turnFrom_ = Object().Forward();
      // Starting from the present direction means no turn at all when there are no areas or their
      // middle is its own spot.
      turnTo_ = turnFrom_;
      Vec3 centre;
      if (GetAllAreaCenter(centre)) AwayFrom(centre, turnTo_);
      return;
    }
    case Phase::back:
      BlendForward(turnFrom_, turnTo_, std::min(phaseTime_ / kTurnBackTime, 1.0f));
      if (phaseTime_ < kTurnBackTime) return;
      phase_ = Phase::none;
      doLookAtRange = true;
      state = State::idle;
      return;
    case Phase::none: return;
  }
}

void Tako::OnPaintUpdate(const Vec3& mouseWorldPos) {
  if (isDead()) return;
  const Level* lv = G::level.Get();
  FarmGroup* floor = lv ? lv->farmGroup.Get() : nullptr;
  const Vec3 self = Object().Position();
  if (!floor || !floor->IsOnFloor(self)) return;
  // The painted point is taken at the creature's own height, so only the distance along the ground
  // counts.
  const Vec3 painted(mouseWorldPos.x, self.y, mouseWorldPos.z);
  if (glm::distance(self, painted) < kPaintReach) Dead();
}

void Tako::Dead() {
  if (isDead()) return;
  BeginDeath();
  state = State::dead;
  phase_ = Phase::none;
  currTarget.Reset();
  // The arms kill no more, and no collider is left to shrink to nothing.
  for (const Ref<Collider>& c : armColliders)
    if (Collider* x = c.Get()) x->SetEnabled(false);
  if (GameObject* fx = deadFX.Get()) fx->SetActive(true);
  TweenRunner& tw = GetWorld().Tweens();
  if (GameObject* m = model.Get()) tw.Scale(m, Vec3(0), kDeathTime, Ease::inBack);
  if (areaQuadMat) {
    // The tween holds its own share of the material, so the fade can go on even if this object is
    // destroyed first.
    std::shared_ptr<Material> mat = areaQuadMat;
    tw.Float(mat->Alpha(), 0.0f, kDeathTime, [mat](float a) { mat->SetAlpha(a); }, Ease::linear);
  }
}

void Tako::SetJata(const TrapJata& jata) {
  Hazard::SetJata(jata);
  for (int k = 0; k < kMaxTrapAreas; ++k) {
    // A negative index marks an unused slot. A negative radius falls back to the common one: with
    // 2 in common, slots of -1 and 3 give areas of 2 and 3.
    if (jata.PosIdx(k) < 0) continue;
    const float r = jata.RadiusN(k);
    AddArea(jata.PosN(k).ToVec3(), r < 0 ? jata.radius : r);
  }
  areaRadius = jata.radius;
  skin = jata.skin == 1 ? Skin::white : Skin::red;
  RefreshSkin();
  // AddArea has laid the discs already, but before areaRadius was set, so the creature's own disc
  // needs this second pass.
  PlaceDiscs();
}

JsonRecord Tako::ToJson() const {
  GimicJson j = TransformJson();
  j.skin = int(skin);
  TakoJson extra;
  extra.selfRadius = areaRadius;
  // Positions and radii go into two lists in the same order, because FromJson pairs them by index.
  for (const TakoArea& a : areaList) {
    j.posArr.push_back(Vector3Ser(a.pos()));
    extra.radiusArr.push_back(a.radius);
  }
  j.SetExtends(extra);
  return j;
}

void Tako::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  const TakoJson extra = j->GetExtends<TakoJson>();
  // Only complete pairs are used: three positions with two radii make two areas.
  const size_t n = std::min(j->posArr.size(), extra.radiusArr.size());
  for (size_t i = 0; i < n; ++i) AddArea(j->posArr[i].ToVec3(), extra.radiusArr[i]);
  areaRadius = extra.selfRadius;
  skin = j->skin == 1 ? Skin::white : Skin::red;
  RefreshSkin();
  PlaceDiscs();
}

}  // namespace ri
