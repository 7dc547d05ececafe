/*
 * Runs a hunter that watches for prey, throws its weapon once and can be killed by a beast.
 * OnFrame drives it: CheckTarget casts rays while the level is in rescue, a hit fills targetObj,
 * and the same frame starts the Shoot sequence. Until then an idle hunter turns through four timed
 * headings. hasShoot blocks a second shot until Restart. The weapon is a separate object that
 * OnFrame keeps in the hand until it flies.
 */
#include "hazards/hunter/Hunter.h"

#include <cmath>

#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Tutorial.h"
#include "core/Level.h"
#include "hazards/AttackRange.h"
#include "hazards/HazardTags.h"
#include "hazards/Predator.h"
#include "hazards/hunter/Spear.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/anim/Animator.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// The tutorial moment a hunter's death reports (its pairs: data/Tutorials.json).
constexpr std::string_view kTutorDeath = "hunterDeath";
constexpr float kNear = 1e-4f;
constexpr const char* kShortSightError = "Hunter sight shorter than 0: no ray is cast";

bool InRescue() {
  const Level* lv = G::level.Get();
  return lv && lv->state == LevelState::rescue;
}

Vec3 Level0(Vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

// Any name other than the second one in kWeaponNames, an empty one included, gives the spear.
Hunter::WeaponType Hunter::WeaponOfName(std::string_view name) {
  return name == kWeaponNames[1] ? WeaponType::boomerang : WeaponType::spear;
}

void Hunter::OnCreate() {
  Hazard::OnCreate();
  GameObject& o = Object();
  if (!rigid) rigid = o.GetComponent<Rigidbody>();
  if (!anim) anim = o.GetComponentInChildren<Animator>(true);
  if (GameObject* m = model.Get()) m->SetLocalScale(Vec3(kModelScale));
  // The spear is created under MinorParent rather than under the hunter, which is why OnDestroyed
  // has to remove it.
  if (!spear) {
    if (GameObject* s = CreateTemplateCopy(GetWorld(), "spear", MinorParent())) spear = s->GetComponent<Spear>();
  }
}

void Hunter::OnDestroyed() {
  if (Spear* s = spear.Get(); s && !s->IsDestroying()) GetWorld().Destroy(&s->Object());
  Hazard::OnDestroyed();
}

void Hunter::SetAnimBool(std::string_view name, bool v) {
  if (Animator* a = anim.Get()) a->SetBool(name, v);
}

float Hunter::Yaw() const { return QuatToEuler(Object().LocalRotation()).y; }
void Hunter::SetYaw(float yaw) { Object().SetLocalRotation(AngleAxis(yaw, {0, 1, 0})); }

void Hunter::Restart() {
  hasShoot = false;
  state = State::idle;
  targetObj.Reset();
  SetAnimBool("isShoot", false);
  SetAnimBool("isDead", false);
  // Undoes the unfreezing in Dead.
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(true);
  hasCollideRescuer = false;
  lastRadiusRange = radiusRange;
  lastWeaponType = weaponType;
  // Otherwise a Shoot still in its delay would wake after the restart, mark the hunter as shot and
  // throw.
  StopAllSequences();
  RefreshAttackRange();
}

void Hunter::RefreshAttackRange() {
  AttackRange* r = attackRange.Get();
  if (!r) return;
  // The same threshold as in RayCount, so a hunter drawn with a line also looks along a single
  // ray.
  if (std::abs(angleRange) < kNear) r->SetAsLine(radiusRange);
  else r->SetRange(angleRange, radiusRange);
}

void Hunter::SetJata(const TrapJata& jata) {
  jata_ = jata;
  Object().SetPosition(jata.pos.ToVec3());
  angleRange = jata.angle;
  // A radius of about zero stands for the default here; FromJson takes the stored radius as it is.
  radiusRange = std::abs(jata.radius) < kNear ? kDefaultRadius : jata.radius;
  rotateInterval = {jata.rotateInterval0, jata.rotateInterval1, jata.rotateInterval2, jata.rotateInterval3};
  rotation = {jata.rotation, jata.rotation1, jata.rotation2, jata.rotation3};
  RefreshAttackRange();
  weaponType = WeaponOfName(jata.weapon);
  if (Spear* s = spear.Get()) s->SetWeapon(NameOf(weaponType));
  SetYaw(rotation[0]);
}

JsonRecord Hunter::ToJson() const {
  GimicJson j = TransformJson();
  HunterJson h;
  h.angle = angleRange;
  h.radius = radiusRange;
  h.weaponSkin = int(weaponType);
  h.rotateIntervalArr = rotateInterval;
  h.rotationArr = rotation;
  j.SetExtends(h);
  return j;
}

void Hunter::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  const HunterJson h = j->GetExtends<HunterJson>();
  angleRange = h.angle;
  radiusRange = h.radius;
  weaponType = h.weaponSkin == 1 ? WeaponType::boomerang : WeaponType::spear;
  if (Spear* s = spear.Get()) s->SetWeapon(NameOf(weaponType));
  rotateInterval = h.rotateIntervalArr;
  rotation = h.rotationArr;
  // With a first interval of zero, the heading loaded by the base class stays.
  if (rotateInterval[0] != 0) SetYaw(rotation[0]);
}

std::string_view Hunter::StateName() const {
  switch (state) {
    case State::idle: return "idle";
    case State::shooting: return "shooting";
    case State::shooted: return "shot";
    case State::dead: return "dead";
  }
  return "idle";
}

void Hunter::ReportFields(Json& entry) const {
  const Spear* s = spear.Get();
  entry["weapon"] = std::string(s ? s->StateName() : "gone");
}

int Hunter::RayCount() const { return std::abs(angleRange) < kNear ? 1 : kSectorRays; }

Vec3 Hunter::RayDirection(int i) const {
  Vec3 f = Level0(Object().Forward());
  // A hunter facing straight up or down has no level direction left, so +z stands in for it.
  if (glm::dot(f, f) < 1e-10f) f = {0, 0, 1};
  f = glm::normalize(f);
  if (RayCount() == 1) return f;
  // Spreads the rays evenly over the sector, edges included: at 90 degrees the first ray is at -45
  // and the last at +45.
  const float off = (float(i) / float(kSectorRays - 1) - 0.5f) * angleRange;
  return AngleAxis(off, {0, 1, 0}) * f;
}

GameObject* Hunter::RayCastEnemy(const Vec3& origin, const Vec3& dir, float radius) {
  const float length = radius - kSightShort;
  // Written as a negation so that a NaN length is refused too. The flag keeps the error from being
  // logged on every frame.
  if (!(length > 0.0f)) {
    if (!loggedShortSight_) log::Error(kShortSightError);
    loggedShortSight_ = true;
    return nullptr;
  }
  return sight_.FirstPrey(GetWorld(), origin, dir, length);
}

// Keeps a target once it has one. In a sector the rays go from one edge to the other and the first
// hit wins, so the prey chosen need not be the nearest.
void Hunter::CheckTarget() {
  if (!InRescue() || targetObj) return;
  const Vec3 p = Object().Position();
  const Vec3 origin(p.x, kSightHeight, p.z);
  const int n = RayCount();
  if (n > 1 && !sight_.AnyPreyWithin(GetWorld(), origin, radiusRange - kSightShort)) return;
  for (int i = 0; i < n; ++i) {
    const Vec3 dir = RayDirection(i);
    // A ray that passes by every prey near enough finds nothing: not cast.
    if (n > 1 && !sight_.MayMeet(origin, dir, radiusRange - kSightShort)) continue;
    if (GameObject* t = RayCastEnemy(origin, dir, radiusRange)) {
      targetObj = t;
      return;
    }
  }
}

void Hunter::RefreshRotate(float dt) {
  // Running sums mark the end of each heading: intervals 2, 1, 2, 1 give 2, 3, 5, 6, so at 2.5
  // seconds the hunter turns toward rotation[1]. If they sum to zero it doesn't turn.
  const float s1 = rotateInterval[0], s2 = s1 + rotateInterval[1], s3 = s2 + rotateInterval[2],
              s4 = s3 + rotateInterval[3];
  if (s4 <= 0) return;
  const float t = rotateTick;
  rotateTick += dt;
  const float heading = t < s1 ? rotation[0] : t < s2 ? rotation[1] : t < s3 ? rotation[2] : t < s4 ? rotation[3] : rotation[0];
  SetYaw(LerpAngle(Yaw(), heading, kTurnRate * dt));
  // True only in the frame that steps over the mark, so each turn starts its animation once.
  const auto crossed = [&](float s) { return t < s && rotateTick >= s; };
  if (crossed(s1) || crossed(s2) || crossed(s3)) {
    PlayRotateAnim();
  } else if (rotateTick >= s4) {
    PlayRotateAnim();
    // Subtracting keeps the overshoot: with a cycle of 6, a tick of 6.02 goes on from 0.02. If the
    // last interval is zero, the branch above takes the crossing and the wrap comes a frame later.
    rotateTick -= s4;
  }
}

void Hunter::PlayRotateAnim() { StartSequence(RotateAnim()); }

Task Hunter::RotateAnim() {
  SetAnimBool("isRotate", true);
  co_await WaitSeconds{kRotateAnimTime};
  SetAnimBool("isRotate", false);
}

Task Hunter::Shoot(bool throwOut) {
  // The weapon is dangerous from the start of the delay, even when it is not going to be thrown.
  if (Spear* s = spear.Get()) s->isDanger = true;
  state = State::shooting;
  SetAnimBool("isShoot", true);
  co_await WaitSeconds{kShootDelay};
  state = State::shooted;
  // Fetched again after the wait, because the spear may have been destroyed meanwhile. Without
  // throwOut it stays in the hand.
  if (Spear* s = spear.Get(); s && throwOut) {
    GameObject* h = hand.Get();
    s->Fly(h ? h : &Object(), radiusRange);
  }
  if (AttackRange* r = attackRange.Get()) r->Object().SetActive(false);
}

void Hunter::OnFrame() {
  // Catches ranges set without a redraw, as FromJson does.
  if (radiusRange != lastRadiusRange || angleRange != lastAngleRange) {
    RefreshAttackRange();
    lastRadiusRange = radiusRange;
    lastAngleRange = angleRange;
  }
  Spear* s = spear.Get();
  if (weaponType != lastWeaponType) {
    if (s) s->SetWeapon(NameOf(weaponType));
    lastWeaponType = weaponType;
  }
  // A hunter without its weapon neither looks for prey nor turns.
  if (isDead() || !s || s->IsDestroying()) return;
  CheckTarget();
  const GameObject& o = Object();
  const GameObject* target = targetObj.Get();
  if (state == State::shooting && target) {
    if (GameObject* layer = rotateLayer.Get()) {
      const Vec3 look = Vec3(target->Position().x, layer->Position().y, target->Position().z) - o.Position();
      if (glm::dot(look, look) > 1e-8f) layer->SetForward(look);  // straight above: keep the turn
    }
  }
  if (!s->isFlying) {
    GameObject& w = s->Object();
    if (const GameObject* h = hand.Get()) {
      w.SetPosition(h->Position());
      if (s->isDead) w.SetForward(AngleAxis(90, {0, 1, 0}) * -h->Forward());
      else w.SetForward(o.Forward());
    }
  }
  if (target && !hasShoot) {
    hasShoot = true;
    s->target = targetObj;
    // The distance at this moment decides the throw: a target within kThrowDistance is met with
    // the weapon in hand.
    StartSequence(Shoot(glm::distance(o.Position(), target->Position()) > kThrowDistance));
  }
  if (state == State::idle) RefreshRotate(GetWorld().GetClock().dt);
}

// Counts the hunters listed before this one, from zero: in a list of beast, hunter, this hunter,
// the label is "hunter 1". Without a gimmick module it is "hunter 0".
std::string Hunter::Label() const {
  int idx = 0;
  if (const GimmickModule* gm = G::gimmick.Get()) {
    for (const Ref<Gimic>& r : gm->list) {
      const Gimic* h = r.Get();
      if (h == this) break;
      if (h && h->Type() == GimicType::hunter) ++idx;
    }
  }
  return "hunter " + std::to_string(idx);
}

void Hunter::Dead(std::string_view killer) {
  if (!BeginDeath()) return;
  state = State::dead;
  // Must run before DeathSequence is started, or it would stop that too. It also cancels a throw
  // still waiting in Shoot.
  StopAllSequences();
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(false);
  if (Spear* s = spear.Get()) s->OnHit(nullptr);
  SetAnimBool("isDead", true);
  DeathLog::Add(Label(), killer.empty() ? std::string("unknown") : std::string(killer));
  deathSeq_ = StartSequence(DeathSequence());
  if (AttackRange* r = attackRange.Get()) r->Object().SetActive(false);
  ShowTutorMoment(kTutorDeath);
}

Task Hunter::DeathSequence() { co_await WaitSequence{StartSequence(ShrinkAway(model, kShrinkDelay))}; }

void Hunter::OnCollisionEnter(const Contact& c) {
  if (isDead() || !c.other || !ContactsLive()) return;
  GameObject& o = *c.other;
  if (o.CompareTag(tags::Beast)) {
    IPredator* p = o.GetComponent<IPredator>();
    if (!p || !p->CanStrike()) return;
    p->Bite();
    SpawnBiteSmoke(GetWorld(), Object().Position(), o.Position());
    Dead(p->Label());
    // Follows Dead because the body is frozen until then and the push would not move it.
    ApplyKnockBack(rigid.Get(), Object().Position(), o.Position(), kBlowPush);
  } else if (o.CompareTag(tags::Rescuer)) {
    // Touching a rescuer makes it the target without any ray, unless there is a target already.
    // The next OnFrame then shoots if no shot has been made.
    if (targetObj || hasCollideRescuer) return;
    targetObj = &o;
    hasCollideRescuer = true;
  }
}

}  // namespace ri
