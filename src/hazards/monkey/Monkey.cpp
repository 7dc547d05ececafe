/*
 * Runs the fruit, the thrown stone and the monkey that reacts to the leader. On each frame the
 * monkey turns its head and, while idle, tests whether the leader is near the target point; that
 * test picks a hug, a jump or a throw, which a coroutine then carries over the following frames.
 * Leaving the idle state is what makes it act once, and Restart brings that state back. OnCreate
 * must have made the target marker before a target point can be stored, and Restart must have
 * taken the leader before anything can trigger.
 */
#include "hazards/monkey/Monkey.h"

#include <cmath>

#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/Stretcher.h"
#include "core/G.h"
#include "hazards/HazardTags.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/anim/Animator.h"
#include "platform/components/Rigidbody.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

constexpr float kFidgetMin = 2.0f, kFidgetMax = 4.0f;
constexpr uint64_t kFidgetSeed = 0x4D4F4E4B4559ull;

// Looks the team up on each call, so callers have to expect null when there is no team or no
// stretcher.
Stretcher* TeamStretcher() {
  const RescueTeam* t = G::team.Get();
  return t ? t->stretcher.Get() : nullptr;
}

const Rescuer* LeaderRescuer() {
  const RescueTeam* t = G::team.Get();
  return t ? t->rescuer0.Get() : nullptr;
}

}  // namespace

// ---- Fruit ------------------------------------------------------------------

void Fruit::SetJata(const TrapJata& jata) { Object().SetPosition(jata.pos.ToVec3()); }

std::string_view Fruit::StateName() const {
  if (!Object().ActiveSelf()) return "taken";
  const Stretcher* s = TeamStretcher();
  if (s && s->carriedObj == ObjRef(&Object())) return "carried";
  return "idle";
}

// ---- MonkeyStone ------------------------------------------------------------

void MonkeyStone::Restart() {
  isFlying = false;
  if (Rigidbody* b = rigid.Get()) {
    // While frozen, the stone is placed by position alone, in the hand and in flight; OnHit
    // unfreezes it so that it can drop.
    b->SetFrozen(true);
    b->ZeroVelocity();
  }
}

void MonkeyStone::OnHit() {
  isFlying = false;
  if (Rigidbody* b = rigid.Get()) b->SetFrozen(false);
}

// Homes in on the leader's current position, one unit above its origin, so a moving leader is
// followed. Without a leader the stone waits where it is, still flying.
void MonkeyStone::OnFrame() {
  if (!isFlying) return;
  const Rescuer* l = LeaderRescuer();
  if (!l) return;
  const Vec3 to = l->Object().Position() + Vec3(0, 1, 0);
  const Vec3 p = Object().Position();
  const Vec3 d = to - p;
  const float len = glm::length(d);
  const float step = stoneSpeed * GetWorld().GetClock().dt;
  // Clamps the last step: at speed 10 and a frame of 0.02 s the step is 0.2, so from 0.15 away it
  // lands on the point instead of passing it. The tiny-length test keeps the division from blowing
  // up.
  Object().SetPosition(len <= step || len < 1e-6f ? to : p + d * (step / len));
}

// ---- Monkey -----------------------------------------------------------------

void Monkey::OnCreate() {
  Hazard::OnCreate();
  if (GameObject* b = banana.Get()) b->SetActive(false);
  if (!anim)
    if (GameObject* m = monkey.Get()) anim = m->GetComponentInChildren<Animator>(true);
  // The marker is created only when none was set. It goes under the gimmick module's parent, or
  // under none without a module, so the target point does not move along with the monkey.
  if (!targetPosObj) {
    const GimmickModule* gm = G::gimmick.Get();
    GameObject* marker = CreateTemplateCopy(GetWorld(), "pin", gm ? gm->parent.Get() : nullptr);
    marker->SetName("MonkeyTargetPos");
    marker->SetPosition(Vec3(0));
    targetPosObj = marker;
  }
  // Overwrites a pattern set before creation, so pattern 0 has to be chosen afterwards. Restart
  // reads the pattern but does not change it.
  pattern = 1;
}

// The marker is not part of the monkey's own tree, so it would stay in the world if it were not
// destroyed here.
void Monkey::OnDestroyed() {
  if (GameObject* m = targetPosObj.Get()) GetWorld().Destroy(m);
  Hazard::OnDestroyed();
}

void Monkey::SetTargetPoint(const Vec3& p) {
  if (GameObject* m = targetPosObj.Get()) m->SetPosition(p);
}

void Monkey::Restart() {
  const RescueTeam* t = G::team.Get();
  rescuer = t ? ObjRef(t->Leader()) : ObjRef();
  state = State::idle;
  // Its own seeded rhythm: the same level fidgets the same way every run.
  const Vec3 p = Object().Position();
  // The position enters in whole hundredths (x = 1.5 gives 150), so tiny float differences rarely
  // change the seed. The factors for x and z differ, so that monkeys in different places get
  // different rhythms.
  random.Seed(kFidgetSeed ^ uint64_t(int64_t(std::lround(p.x * 100.0f)) * 73856093) ^
              uint64_t(int64_t(std::lround(p.z * 100.0f)) * 19349663));
  jumpTick = random.Float(kFidgetMin, kFidgetMax);
  if (MonkeyStone* s = stone.Get()) {
    s->Restart();
    // Only a monkey that throws shows a stone.
    s->Object().SetActive(pattern != 1);
  }
  if (GameObject* b = banana.Get()) b->SetActive(false);
  if (GameObject* h = heartIcon.Get()) h->SetActive(false);
  if (Animator* a = anim.Get()) a->SetBool("isHug", false);
}

std::string_view Monkey::StateName() const {
  switch (state) {
    case State::idle: return "idle";
    case State::shooting: return "throwing";
    case State::shooted: return "thrown";
    case State::hug: return "hugging";
    case State::fall: return "jumping";
  }
  return "idle";
}

void Monkey::SetJata(const TrapJata& jata) {
  Hazard::SetJata(jata);
  // Follows the base call so that the monkey ends up at scale 1 whatever the base did with the
  // record's scale.
  Object().SetLocalScale(Vec3(1));
  SetTargetPoint(jata.pos0.ToVec3());
}

JsonRecord Monkey::ToJson() const {
  GimicJson j = TransformJson();
  // The target point travels as the first entry of `posArr`, which is where FromJson looks for it;
  // an empty array there means the origin.
  j.posArr = {Vector3Ser(TargetPoint())};
  return j;
}

void Monkey::FromJson(const JsonRecord& json) {
  // A record of another type leaves the monkey unchanged.
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  SetTargetPoint(j->posArr.empty() ? Vec3(0) : j->posArr[0].ToVec3());
}

void Monkey::OnFrame() {
  RefreshRotateHead();
  if (state != State::idle) return;
  CheckIsInArea();
  // The area test may just have started an act. Going on would put the stone back in the hand and
  // could switch on the fidget again in that same frame.
  if (state != State::idle) return;
  if (MonkeyStone* s = stone.Get())
    if (const GameObject* h = monkeyHand.Get()) s->Object().SetPosition(h->Position());
  // Each time the tick runs out the fidget flips on or off, then holds for another 2 to 4 s.
  jumpTick -= GetWorld().GetClock().dt;
  if (jumpTick <= 0) {
    jumpTick = random.Float(kFidgetMin, kFidgetMax);
    isJump = !isJump;
    if (Animator* a = anim.Get()) a->SetBool("isJump", isJump);
  }
}

void Monkey::OnLateFrame() {
  GameObject* d = areaDisc.Get();
  if (!d) return;
  const bool shown = state == State::idle && areaRadius > 0;
  if (d->ActiveSelf() != shown) d->SetActive(shown);
  if (!shown) return;
  const Vec3 t = TargetPoint();
  d->SetPositionAndRotation({t.x, t.y + 0.03f, t.z}, Quat(1, 0, 0, 0));
  // Divides by the monkey's world scale to keep the disc's size in world units: radius 2 under a
  // monkey of scale 2 gives a local width of 4 / 2 = 2. This holds for a disc placed directly
  // under the monkey's object.
  d->SetLocalScale(Vec3(areaRadius * 2, 0.005f, areaRadius * 2) / Object().LossyScale());
}

void Monkey::RefreshRotateHead() {
  GameObject* m = monkey.Get();
  const GameObject* r = rescuer.Get();
  if (!m || !r) return;  // no leader: nothing to watch
  // The body faces the target point, not the leader, and keeps its heading during the jump. Height
  // is dropped so the model stays upright, and a target straight above or below gives no direction
  // to turn to.
  if (state != State::fall) {
    const Vec3 t = TargetPoint();
    const Vec3 me = m->Position();
    const Vec3 flat(t.x - me.x, 0, t.z - me.z);
    if (glm::dot(flat, flat) > 1e-10f) m->SetForward(glm::normalize(flat));
  }
  GameObject* head = monkeyHead.Get();
  if (!head) return;
  const Vec3 bf = m->Forward();
  const Vec3 rf = r->Position() - head->Position();
  if (glm::dot(bf, bf) < 1e-10f || glm::dot(rf, rf) < 1e-10f) return;  // keep the head as it is
  const Vec3 b = glm::normalize(bf);
  const Vec3 rr = glm::normalize(rf);
  // A positive dot product means the leader is in the half space ahead of the body. Behind it the
  // head eases back to straight ahead, except during a throw, when it looks at the leader
  // regardless.
  const bool looks = glm::dot(b, rr) > 0.0f || state == State::shooting || state == State::shooted;
  const Vec3 want = looks ? b * 0.5f + rr * 0.5f : b;
  // Covers a fifth of the remaining way per frame: after three frames about half (0.8 cubed, 0.51)
  // is left. The pace therefore depends on the frame rate.
  const Vec3 f = glm::mix(head->Forward(), want, kHeadBlend);
  if (glm::dot(f, f) > 1e-10f) head->SetForward(glm::normalize(f));
}

void Monkey::CheckIsInArea() {
  const GameObject* r = rescuer.Get();
  if (!r) return;
  const Vec3 t = TargetPoint();
  const Vec3 p = r->Position();
  const float dx = p.x - t.x, dz = p.z - t.z;
  // Compares squares to spare the root. With radius 2, an offset of (1, 1.5) gives 3.25 < 4 and
  // triggers; standing exactly on the edge does not, and radius 0 never does.
  if (dx * dx + dz * dz >= areaRadius * areaRadius) return;
  Stretcher* s = TeamStretcher();
  GameObject* carried = s ? s->carriedObj.Get() : nullptr;
  // What is carried must be visible, tagged as fruit and have the component; otherwise the monkey
  // attacks as if the stretcher were empty.
  if (carried && carried->ActiveSelf() && carried->CompareTag(tags::Fruit))
    if (Fruit* f = carried->GetComponent<Fruit>()) {
      // Taken off the stretcher first, because from here on HugFruit sets the fruit's position.
      s->carriedObj.Reset();
      Hug(*f);
      return;
    }
  if (pattern == 1) JumpDown();
  else Shoot();
}

void Monkey::Hug(Fruit& fruit) {
  state = State::hug;
  act_ = StartSequence(HugFruit(&fruit));
  if (Animator* a = anim.Get()) a->SetBool("isHug", true);
}

// Holds a Ref and asks it again after each wait, since the fruit may be destroyed between frames.
Task Monkey::HugFruit(Ref<Fruit> fruit) {
  World& w = GetWorld();
  Fruit* f = fruit.Get();
  const Vec3 from = f ? f->Object().Position() : Vec3(0);
  for (float t = 0; t < kHugFlightTime;) {
    // Time advances before the move, so the first frame already moves the fruit and the clamp ends
    // it exactly on the goal: with frames of 0.06 s, k runs 0.3, 0.6, 0.9, 1.
    t += w.GetClock().dt;
    const float k = std::min(t / kHugFlightTime, 1.0f);
    const Vec3 to = banana ? banana->Position() : Object().Position();
    if (Fruit* x = fruit.Get()) x->Object().SetPosition(glm::mix(from, to, k) + Vec3(0, jumpDownCurve.Evaluate(k), 0));
    co_await WaitFrame{};
  }
  if (Fruit* x = fruit.Get()) x->Hide();
  // The fruit in the arms replaces the real one in the same frame, so the swap does not show as a
  // gap.
  if (GameObject* b = banana.Get()) b->SetActive(true);
  if (MonkeyStone* s = stone.Get()) s->Object().SetActive(false);
  if (GameObject* h = heartIcon.Get()) h->SetActive(true);
  co_await WaitSeconds{kHeartTime};
  if (GameObject* h = heartIcon.Get()) h->SetActive(false);
}

void Monkey::JumpDown() {
  if (state != State::idle) return;
  state = State::fall;
  // Ends the fidget by hand, as OnFrame no longer touches it once the state is not idle.
  isJump = false;
  if (Animator* a = anim.Get()) a->SetBool("isJump", false);
  act_ = StartSequence(JumpSequence());
}

Task Monkey::JumpSequence() {
  World& w = GetWorld();
  GameObject* m = monkey.Get();
  if (!m) co_return;
  const Vec3 from = m->Position();
  Vec3 end = from;
  if (const GameObject* r = rescuer.Get()) end = {r->Position().x, 0, r->Position().z};
  for (float t = 0; t < kJumpTime;) {
    t += w.GetClock().dt;
    // The landing follows the leader while it lives; a dead one's last spot stays.
    const GameObject* r = rescuer.Get();
    const Rescuer* rc = r ? r->GetComponent<Rescuer>() : nullptr;
    // The landing is at height 0 below the leader's current position. An object without a Rescuer
    // component counts as alive and is followed too.
    if (r && !(rc && rc->isDead)) end = {r->Position().x, 0, r->Position().z};
    const float k = std::min(t / kJumpTime, 1.0f);
    // The curve adds height on top of the straight line: nothing at the start and end, and by
    // default one unit at k = 0.3.
    if (GameObject* x = monkey.Get()) x->SetPosition(glm::mix(from, end, k) + Vec3(0, jumpDownCurve.Evaluate(k), 0));
    co_await WaitFrame{};
  }
}

void Monkey::Shoot() {
  if (state != State::idle) return;
  act_ = StartSequence(ThrowSequence());
}

Task Monkey::ThrowSequence() {
  state = State::shooting;
  if (Animator* a = anim.Get()) a->SetTrigger("Throw");
  co_await WaitSeconds{kThrowDelay};
  state = State::shooted;
  // The stone stopped following the hand when the state left idle, so it takes off from the last
  // hand position. It is shown first because Restart may have hidden it under another pattern.
  if (MonkeyStone* s = stone.Get()) {
    s->Object().SetActive(true);
    s->Fly();
  }
}

}  // namespace ri
