/*
 * Swims a shark along its pattern, watches the line ahead and carries out the leap. SetJata or
 * FromJson fills the settings and places marker objects for the jump point and the swim points,
 * which the movement code reads every time. Each frame OnFrame runs CheckTarget and then
 * RefreshMove. Once targetObj is set, both return early and the Jump coroutine alone moves the
 * shark. Restart clears that state and puts it back to swimming.
 */
#include "hazards/shark/Shark.h"

#include <cmath>

#include "core/G.h"
#include "core/Level.h"
#include "hazards/AttackRange.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

constexpr const char* kShortSightError = "Shark view distance not above 0: it sees nothing";
constexpr float kTwoPi = 6.28318530718f;

// Drops the height difference, so that a staying shark turns toward its jump point without
// tilting.
Vec3 Flat(Vec3 v) {
  v.y = 0;
  return v;
}

}  // namespace

void Shark::OnCreate() {
  Hazard::OnCreate();
  if (!anim) anim = Object().GetComponentInChildren<Animator>(true);
  if (Animator* a = anim.Get()) a->speed = kAnimSpeed;
  EnsureJumpPos();
}

// A level built in one batch places the shark before its creation callback
// runs, so placing asks for the marker too.
void Shark::EnsureJumpPos() {
  if (!jumpPosObj) jumpPosObj = Marker("SharkJumpPos", Vec3(0));
}

void Shark::OnDestroyed() {
  // The markers hang under the gimmick module's parent, not under the shark, so they would outlive
  // it. Those already being destroyed are left alone.
  for (ObjRef* m : {&jumpPosObj, &targetPosObj0, &targetPosObj1})
    if (GameObject* o = m->Get(); o && !o->IsDestroying()) GetWorld().Destroy(o);
  Hazard::OnDestroyed();
}

GameObject* Shark::Marker(const char* name, const Vec3& at) {
  const GimmickModule* gm = G::gimmick.Get();
  // Without a gimmick module the marker has no parent. The result is null if no copy could be
  // made, and the position getters then fall back.
  GameObject* o = CreateTemplateCopy(GetWorld(), "pin", gm ? gm->parent.Get() : nullptr);
  if (!o) return nullptr;
  o->SetName(name);
  o->SetPosition(at);
  return o;
}

Vec3 Shark::jumpPos() const {
  const GameObject* o = jumpPosObj.Get();
  return o ? o->Position() : Vec3(0);
}
Vec3 Shark::targetPos0() const {
  const GameObject* o = targetPosObj0.Get();
  return o ? o->Position() : Vec3(0);
}
Vec3 Shark::targetPos1() const {
  const GameObject* o = targetPosObj1.Get();
  // A missing second point falls back to the first, and that one to the origin.
  return o ? o->Position() : targetPos0();
}

void Shark::CreateTargetPos0() {
  // An existing marker is kept where it is. The offset is just a starting place, since SetJata and
  // FromJson move the marker right after.
  if (!targetPosObj0) targetPosObj0 = Marker("SharkTargetPos0", Object().Position() + Vec3(-1, 0, 0));
}
void Shark::CreateTargetPos1() {
  if (!targetPosObj1) targetPosObj1 = Marker("SharkTargetPos1", Object().Position() + Vec3(1, 0, 0));
}

void Shark::RefreshAttackRange() {
  if (AttackRange* r = attackRange.Get()) r->SetRange(kSightAngle, viewDistance);
  // Remembered so that OnFrame can notice when viewDistance is changed from outside and resize the
  // sector.
  lastViewDist = viewDistance;
}

// In trap data, radius is the view distance, pos0 the jump point and pos1 the second swim point.
// The first swim point, or the circle's centre, is the shark's own position.
void Shark::SetJata(const TrapJata& jata) {
  jata_ = jata;
  Object().SetPosition(jata.pos.ToVec3());
  pattern = Pattern(std::clamp(jata.pattern, 0, 2));
  swimRadius = jata.swimRadius;
  speed = jata.speed;
  viewDistance = jata.radius;
  // Done before the markers are made, so a shark without speed gets no swim points and merely
  // faces its jump point.
  if (speed <= 0) pattern = Pattern::stay;
  EnsureJumpPos();
  if (GameObject* j = jumpPosObj.Get()) j->SetPosition(jata.pos0.ToVec3());
  if (pattern == Pattern::linear) {
    CreateTargetPos0();
    CreateTargetPos1();
    targetPosObj0->SetPosition(jata.pos.ToVec3());
    targetPosObj1->SetPosition(jata.pos1.ToVec3());
  } else if (pattern == Pattern::circle) {
    CreateTargetPos0();
    targetPosObj0->SetPosition(jata.pos.ToVec3());
  }
}

JsonRecord Shark::ToJson() const {
  GimicJson j = TransformJson();
  SharkJson s;
  s.pattern = int(pattern);
  s.swimRadius = swimRadius;
  s.speed = speed;
  s.viewDistance = viewDistance;
  s.jumpPos = Vector3Ser(jumpPos());
  j.SetExtends(s);
  // The number of points follows the markers that exist, not the pattern: two after a line, one
  // after a circle. FromJson relies on this order.
  if (targetPosObj0 && targetPosObj1) j.posArr = {Vector3Ser(targetPos0()), Vector3Ser(targetPos1())};
  else if (targetPosObj0) j.posArr = {Vector3Ser(targetPos0())};
  return j;
}

void Shark::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  const SharkJson s = j->GetExtends<SharkJson>();
  pattern = Pattern(std::clamp(s.pattern, 0, 2));
  swimRadius = s.swimRadius;
  speed = s.speed;
  viewDistance = s.viewDistance;
  EnsureJumpPos();
  if (GameObject* m = jumpPosObj.Get()) m->SetPosition(s.jumpPos.ToVec3());
  if (pattern == Pattern::linear) {
    // A line needs both points. With fewer than two stored, both become the origin, and
    // RefreshMove finds them in one place and leaves the shark still.
    const Vec3 p0 = j->posArr.size() >= 2 ? j->posArr[0].ToVec3() : Vec3(0);
    const Vec3 p1 = j->posArr.size() >= 2 ? j->posArr[1].ToVec3() : Vec3(0);
    Object().SetPosition(p0);
    CreateTargetPos0();
    CreateTargetPos1();
    targetPosObj0->SetPosition(p0);
    targetPosObj1->SetPosition(p1);
  } else if (pattern == Pattern::circle) {
    const Vec3 p0 = j->posArr.empty() ? Vec3(0) : j->posArr[0].ToVec3();
    CreateTargetPos0();
    targetPosObj0->SetPosition(p0);
  }
}

void Shark::Restart() {
  isDanger = false;
  // Must come before RefreshMove, which does nothing while a target is set.
  targetObj.Reset();
  phase = Phase::swimming;
  RefreshAttackRange();
  // A zero time step sets the facing, and a circling shark's place on its ring, without advancing
  // the swim.
  RefreshMove(0);
}

std::string_view Shark::StateName() const {
  switch (phase) {
    case Phase::swimming: return "swimming";
    case Phase::leaping: return "leaping";
    case Phase::landed: return "landed";
  }
  return "swimming";
}

void Shark::Face(const Vec3& dir) {
  if (glm::dot(dir, dir) > 1e-10f) Object().SetForward(glm::normalize(dir));  // no direction: keep the rotation
}

void Shark::RefreshMove(float dt) {
  if (targetObj) return;
  GameObject& o = Object();
  switch (pattern) {
    case Pattern::linear: {
      const Vec3 p0 = targetPos0(), p1 = targetPos1();
      if (glm::distance(p0, p1) < 1e-4f) return;  // both points in one place: it stays
      // The starting value 0 counts as heading for the second point. Later swimDir is 1 or -1.
      const bool toZero = swimDir < 0;
      const Vec3 to = toZero ? p0 : p1;
      // Faces along the line between the points, not toward the goal from here, so the direction
      // holds steady right up to the turn.
      Face(toZero ? p0 - p1 : p1 - p0);
      const Vec3 at = o.Position();
      const Vec3 d = to - at;
      const float len = glm::length(d);
      const float step = speed * dt;
      // Lands exactly on the point when the step would pass it: with 0.02 left and a step of 0.03
      // it takes the point itself. The tiny-length test keeps the division from dividing by zero.
      o.SetPosition(len <= step || len < 1e-6f ? to : at + d / len * step);
      if (glm::distance(o.Position(), to) < kArrive) swimDir = toZero ? 1 : -1;
      break;
    }
    case Pattern::circle: {
      if (swimRadius <= 0) return;
      // Speed over circumference is turns per second, then made into degrees. Speed 2 on radius
      // 1.5 gives 2 / 9.42 = 0.212 turns, about 76 degrees a second.
      angle += speed / (kTwoPi * swimRadius) * 360.0f * dt;
      o.SetPosition(targetPos0() + AngleAxis(angle, {0, 1, 0}) * Vec3(0, 0, 1) * swimRadius);
      // A quarter turn ahead of the position angle is the tangent, so the nose points along the
      // swim.
      o.SetForward(AngleAxis(angle + 90.0f, {0, 1, 0}) * Vec3(0, 0, 1));
      break;
    }
    case Pattern::stay: Face(Flat(jumpPos() - o.Position())); break;
  }
}

void Shark::CheckTarget() {
  const Level* lv = G::level.Get();
  // Prey is looked for only during the rescue, and not again once found.
  if (!lv || lv->state != LevelState::rescue || targetObj) return;
  if (!(viewDistance > 0)) {
    // Logged once per shark, since this check runs every frame.
    if (!loggedShortSight_) log::Error(kShortSightError);
    loggedShortSight_ = true;
    return;
  }
  const GameObject& o = Object();
  Vec3 f = o.Forward();
  if (glm::dot(f, f) < 1e-10f) return;
  f = glm::normalize(f);
  const Vec3 start = o.Position() + f * kSightAhead;
  // The view distance counts from the start point, so a distance of 3 reaches 4.5 from the shark's
  // centre when it faces level.
  const Vec3 end = start + f * viewDistance;
  // Both ends are put at one height, which keeps the ray level even if the shark is tilted.
  const Vec3 a(start.x, kSightHeight, start.z), b(end.x, kSightHeight, end.z);
  GameObject* t = sight_.FirstPrey(GetWorld(), a, b - a, glm::distance(a, b));
  if (!t) return;
  // Setting the target stops both the swim and further sight checks, so the leap is started once
  // for this prey.
  targetObj = t;
  isDanger = true;
  StartLeap();
}

void Shark::StartLeap() { StartSequence(Jump()); }

Vec3 Shark::GetJumpPos(float f) const {
  // Not clamped: at f = 1.5 the point lies half the distance beyond the jump point.
  const Vec3 p = startJumpPos + (jumpPos() - startJumpPos) * f;
  return p + Vec3(0, kCurveLift * jumpCurve.Evaluate(f), 0);
}

Task Shark::Jump() {
  phase = Phase::leaping;
  GameObject& o = Object();
  // Taken before the shark moves, because GetJumpPos measures the whole arc from here.
  startJumpPos = o.Position();
  float t = 0;
  // Turns toward a point a tenth of the way along the arc. With no direction to turn to, it waits
  // just as long, so the timing stays equal.
  const Vec3 look = GetJumpPos(0.1f) - o.Position();
  if (glm::dot(look, look) > 1e-10f)
    co_await WaitTween{GetWorld().Tweens().Rotate(&o, LookRotation(glm::normalize(look)), kTurnTime, Ease::linear)};
  else
    co_await WaitSeconds{kTurnTime};
  while (t < kLeapTime) {
    t += GetWorld().GetClock().dt;
    // At 0.6 s f is 1, the jump point, and at 0.9 s it is 1.5. Time is added before placing, so
    // the last step may go slightly past that.
    o.SetPosition(GetJumpPos(t / kLeapToJumpPoint));
    // Looking a little further along the arc makes the nose rise and dip with it.
    Face(GetJumpPos(t / kLeapToJumpPoint + kLeapLook) - o.Position());
    co_await WaitFrame{};
  }
  // The drawn sector has no more use after landing. isDanger is left true, so the landed shark
  // still kills.
  if (AttackRange* r = attackRange.Get()) r->Object().SetActive(false);
  phase = Phase::landed;
}

void Shark::OnFrame() {
  if (viewDistance != lastViewDist) RefreshAttackRange();
  const Level* lv = G::level.Get();
  if (lv && lv->delayStart) return;
  // Looking comes before moving, so a shark that sees prey takes no swim step in that frame.
  CheckTarget();
  RefreshMove(GetWorld().GetClock().dt);
}

}  // namespace ri
