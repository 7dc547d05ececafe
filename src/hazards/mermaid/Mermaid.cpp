/*
 * Runs a mermaid that fires rings of hearts on one timer and dives between two stones on another,
 * and flies the hearts themselves. OnFrame advances a running dive first, and counts the timers
 * only while she is idle in phase rescue. The hearts live in pool_ and are launched again once
 * gone; the separate list of hearts holds those of recent volleys, which a dive withdraws. The
 * stones come from the level data, and without them she doesn't dive.
 */
#include "hazards/mermaid/Mermaid.h"

#include <algorithm>
#include <cmath>

#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "level/records/LevelLimits.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/render/Material.h"
#include "platform/scene/World.h"

namespace ri {

// ---- MermaidHeart -----------------------------------------------------------

void MermaidHeart::Launch(Mermaid& from, const Vec3& origin, const Vec3& direction, float perFrame, float reach) {
  // A pooled heart may still carry the ending, scale and colour of its last flight, so they are
  // reset before it shows. The direction must have length 1 for the speed to mean units per frame.
  ending_ = End::none;
  mermaid = &from;
  originPos = origin;
  dir = direction;
  speed = perFrame;
  maxFlyDis = reach;
  doFly = true;
  if (GameObject* h = heart.Get()) h->SetLocalScale(Vec3(1));
  if (mat) mat->SetColor(color);
  Object().SetPosition(origin);
  Object().SetActive(true);
}

void MermaidHeart::OnFrame() {
  if (ending_ != End::none) {
    // Spent or withdrawn: it swells and fades, or shrinks, then goes.
    endTime_ += GetWorld().GetClock().dt;
    const float span = ending_ == End::hit ? kHitTime : kKillTime;
    const float f = std::min(endTime_ / span, 1.0f);
    // Halfway through, e is 0.75: a heart that hit is at scale 1.75, a withdrawn one at 0.25.
    const float e = f * (2.0f - f);  // easing out
    if (GameObject* h = heart.Get()) h->SetLocalScale(Vec3(ending_ == End::hit ? 1.0f + e : 1.0f - e));
    if (mat && ending_ == End::hit) mat->SetColor(glm::mix(color, Vec4(1, 1, 1, 0), e));
    if (f >= 1.0f) Gone();
    return;
  }
  if (!doFly) return;
  GameObject& o = Object();
  const Vec3 p = o.Position() + dir * speed;  // a fixed step per frame
  o.SetPosition(p);
  if (glm::distance(p, originPos) > maxFlyDis) Gone();
}

void MermaidHeart::Gone() {
  doFly = false;
  ending_ = End::none;
  // Switched off, not destroyed, so that TakeHeart can hand it out again.
  Object().SetActive(false);
}

void MermaidHeart::OnHit() {
  if (IsGone()) return;
  doFly = false;
  ending_ = End::hit;
  endTime_ = 0;
}

void MermaidHeart::Kill() {
  // A hit under way wins over a withdrawal, while OnHit may still take over a heart that is being
  // withdrawn.
  if (IsGone() || ending_ == End::hit) return;
  doFly = false;
  ending_ = End::kill;
  endTime_ = 0;
}

// ---- Mermaid ----------------------------------------------------------------

void Mermaid::OnCreate() {
  Hazard::OnCreate();
  if (!anim) anim = Object().GetComponentInChildren<Animator>(true);
  if (GameObject* s = singObj.Get()) s->SetActive(false);
  state = State::idle;
  hearts.reserve(size_t(kMaxHeartCount));
  pool_.reserve(size_t(kMaxHeartCount));
}

void Mermaid::OnDestroyed() {
  // The stones hang under the gimmick module's parent and the hearts under MinorParent(), so she
  // destroys them herself.
  World& w = GetWorld();
  for (ObjRef* s : {&stone0, &stone1})
    if (GameObject* o = s->Get()) w.Destroy(o);
  for (const Ref<MermaidHeart>& h : pool_)
    if (MermaidHeart* x = h.Get()) w.Destroy(&x->Object());
  pool_.clear();
  hearts.clear();
  Hazard::OnDestroyed();
}

void Mermaid::Restart() {
  // Starts the tick part-way so that the first volley comes after kFirstVolley seconds: with a
  // shoot time of 3 and a first wait of 1 it starts at 2. The shoot time must be set before this
  // runs.
  shootHeartTick = heartShootTime - kFirstVolley;
  swimTick = 0;
}

std::string_view Mermaid::StateName() const {
  switch (state) {
    case State::idle: return "idle";
    case State::sing: return "singing";
    case State::swim: return "swimming";
  }
  return "idle";
}

int Mermaid::HeartsInFlight() const {
  int n = 0;
  for (const Ref<MermaidHeart>& h : hearts)
    if (const MermaidHeart* x = h.Get(); x && x->InFlight()) ++n;
  return n;
}

void Mermaid::ReportFields(Json& entry) const { entry["hearts"] = HeartsInFlight(); }

void Mermaid::CreateWanderStones() {
  GameObject* tpl = stone.Get();
  const GimmickModule* gm = G::gimmick.Get();
  GameObject* parent = gm ? gm->parent.Get() : nullptr;
  World& w = GetWorld();
  const Vec3 at = Object().Position();
  const auto make = [&](ObjRef& slot, const char* name, float dx) {
    // A second call keeps the stones already there; SetJata and FromJson then move them to their
    // recorded places.
    if (slot) return;
    GameObject* c = stonePrefab ? stonePrefab(w, nullptr) : nullptr;
    if (!c) {
      c = w.CreateObject(name);
      c->AddComponent<MermaidStone>();
    }
    c->SetName(name);
    c->SetParent(parent, true);
    c->SetPosition(at + Vec3(dx, 0, 0));
    slot = c;
  };
  make(stone0, "MermaidStone0", -kStoneOffset);
  make(stone1, "MermaidStone1", kStoneOffset);
  if (tpl) tpl->SetActive(false);
}

void Mermaid::ApplyValues(int count, float begin, float dis, float speed, float shootTime, float swim) {
  heartCount = std::min(count, kMaxHeartCount);
  heartBeginAngle = begin;
  heartFlyDis = dis;
  heartFlySpeed = speed;
  heartShootTime = shootTime;
  swimTime = swim;
}

void Mermaid::SetJata(const TrapJata& jata) {
  GameObject& o = Object();
  o.SetPosition(jata.pos.ToVec3());
  o.SetLocalRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  // A negative index means the record has no second place, so this call makes no stones.
  if (jata.posIdx0 >= 0) {
    CreateWanderStones();
    if (GameObject* s = stone0.Get()) s->SetPosition(jata.pos.ToVec3());
    if (GameObject* s = stone1.Get()) s->SetPosition(jata.pos0.ToVec3());
  }
  ApplyValues(jata.heartCount, jata.heartBeginAngle, jata.heartFlyDis, jata.heartFlySpeed, jata.heartShootTime,
              jata.swimTime);
}

JsonRecord Mermaid::ToJson() const {
  GimicJson j = TransformJson();
  MermaidJson m;
  m.heartCount = heartCount;
  m.heartBeginAngle = heartBeginAngle;
  m.heartFlyDis = heartFlyDis;
  m.heartFlySpeed = heartFlySpeed;
  m.heartShootTime = heartShootTime;
  m.swimTime = swimTime;
  j.SetExtends(m);
  if (stone0 && stone1) j.posArr = {Vector3Ser(pos0()), Vector3Ser(pos1())};
  return j;
}

void Mermaid::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  const MermaidJson m = j->GetExtends<MermaidJson>();
  ApplyValues(m.heartCount, m.heartBeginAngle, m.heartFlyDis, m.heartFlySpeed, m.heartShootTime, m.swimTime);
  if (j->posArr.size() >= 2) {
    CreateWanderStones();
    if (GameObject* s = stone0.Get()) s->SetPosition(j->posArr[0].ToVec3());
    if (GameObject* s = stone1.Get()) s->SetPosition(j->posArr[1].ToVec3());
    // Comes after the base call, so she starts on the first stone whatever place that call gave
    // her.
    Object().SetPosition(j->posArr[0].ToVec3());
  }
}

void Mermaid::OnFrame() {
  // A dive, once begun, goes on whatever the phase (a song may have begun meanwhile).
  if (state == State::swim || (diveTime_ > 0 && diveTime_ < kDiveTime)) {
    AdvanceSwim(GetWorld().GetClock().dt);
    return;
  }
  const Level* lv = G::level.Get();
  // Neither timer counts during a dive or a song, so each wait goes on from where it stood.
  if (!lv || lv->state != LevelState::rescue || lv->delayStart || state != State::idle) return;
  const float dt = GetWorld().GetClock().dt;
  if (heartShootTime > 0) {
    shootHeartTick += dt;
    if (shootHeartTick >= heartShootTime) {
      // Set to 0 instead of lowered by the period: after a long frame she fires one volley and the
      // extra time is dropped.
      shootHeartTick = 0;
      ShootHears();
    }
  } else if (!badPeriodLogged_) {
    // A period of 0 or less would send a volley every frame: send none.
    badPeriodLogged_ = true;
    log::Error(kBadPeriodLog);
  }
  if (stone1) {
    swimTick += dt;
    if (swimTick >= swimTime) {
      swimTick = 0;
      // When it falls due on the same frame as a volley, the dive withdraws the hearts just
      // launched.
      Swim();
    }
  }
}

MermaidHeart* Mermaid::TakeHeart() {
  for (const Ref<MermaidHeart>& h : pool_)
    if (MermaidHeart* x = h.Get(); x && x->IsGone()) return x;
  // The pool stops growing at four full volleys; past that null comes back and ShootHears cuts the
  // volley short.
  if (!mermaidHeartPrefab || pool_.size() >= size_t(kMaxHeartCount) * 4) return nullptr;
  GameObject* o = mermaidHeartPrefab(GetWorld(), MinorParent());
  MermaidHeart* x = o ? o->GetComponent<MermaidHeart>() : nullptr;
  if (!x) return nullptr;
  pool_.push_back(x);
  return x;
}

void Mermaid::ShootHears() {
  // Also keeps the division by heartCount below from meeting zero.
  if (heartCount <= 0) return;
  // Hearts that are gone leave the list, so it holds no more than what flies.
  std::erase_if(hearts, [](const Ref<MermaidHeart>& h) {
    const MermaidHeart* x = h.Get();
    return !x || x->IsGone();
  });
  const Vec3 me = Object().Position();
  const Vec3 origin(me.x, kHeartHeight, me.z);
  for (int i = 0; i < heartCount; ++i) {
    MermaidHeart* h = TakeHeart();
    if (!h) break;
    // With 8 hearts and a begin angle of 10 the yaws are 10, 55, 100 and so on up to 325.
    const float yaw = 360.0f / float(heartCount) * float(i) + heartBeginAngle;
    h->Launch(*this, origin, AngleAxis(yaw, {0, 1, 0}) * Vec3(0, 0, 1), heartFlySpeed, heartFlyDis);
    hearts.push_back(h);
  }
}

Vec3 Mermaid::GetSwimPos(const Vec3& from, const Vec3& to, float f) const {
  // Clamps the ground position only; the curve gets the raw f, which goes past 1 when AdvanceSwim
  // looks ahead near the end. A curve value of 0 gives height -2, 0.4 gives 0 and 1 gives 3.
  const float c = std::clamp(f, 0.0f, 1.0f);
  const Vec3 p = glm::mix(from, to, c);
  return {p.x, swimCurve.Evaluate(f) * 5.0f - 2.0f, p.z};
}

void Mermaid::Swim() {
  if (!stone0 || !stone1) return;
  // The hearts leave the list at once but stay in pool_, where they finish shrinking and can be
  // launched again.
  for (const Ref<MermaidHeart>& h : hearts)
    if (MermaidHeart* x = h.Get()) x->Kill();
  hearts.clear();
  state = State::swim;
  // currPosIdx names the stone she sits on and flips only on landing, so it still gives the start
  // here.
  diveFrom_ = currPosIdx == 0 ? pos0() : pos1();
  diveTo_ = currPosIdx == 0 ? pos1() : pos0();
  // Kept because the dive turns her along its path; landing restores it.
  diveRotation_ = Object().Rotation();
  diveTime_ = 0;
  diveFrames_ = 0;
}

// One frame of a dive along the swim curve, then the 0.2 s on the far stone.
void Mermaid::AdvanceSwim(float dt) {
  GameObject& o = Object();
  if (diveTime_ < kDiveTime) {
    diveTime_ += dt;
    o.SetPosition(GetSwimPos(diveFrom_, diveTo_, diveTime_ / kDiveTime));
    // Looks a tenth of the dive ahead to face along the curve; the length test below keeps
    // normalize from a zero vector.
    const Vec3 ahead = GetSwimPos(diveFrom_, diveTo_, diveTime_ / kDiveTime + 0.1f) - o.Position();
    if (glm::dot(ahead, ahead) > 1e-10f) o.SetForward(glm::normalize(ahead));
    if (Animator* a = anim.Get(); a && diveFrames_ > 0) a->SetBool("isSwimming", true);
    ++diveFrames_;
    if (diveTime_ < kDiveTime) return;
    if (Animator* a = anim.Get()) a->SetBool("isSwimming", false);
    // The last frame puts her on the stone itself, as the curve's height need not end there.
    o.SetPositionAndRotation(diveTo_, diveRotation_);
    currPosIdx = currPosIdx == 0 ? 1 : 0;
    surfaceTime_ = 0;
    return;
  }
  surfaceTime_ += dt;
  // A song begun during the dive has already set the state to sing, and this test leaves it so.
  if (surfaceTime_ >= kSurfaceTime && state == State::swim) state = State::idle;
}

// Holds back volleys and new dives, since OnFrame wants the idle state for both, but lets a dive
// under way finish.
void Mermaid::Sing() {
  if (Animator* a = anim.Get()) a->SetBool("isSinging", true);
  if (GameObject* s = singObj.Get()) s->SetActive(true);
  state = State::sing;
}

}  // namespace ri
