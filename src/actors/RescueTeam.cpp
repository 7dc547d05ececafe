/*
 * Drives the two rescuers and their stretcher through a level, frame by frame. Move picks one way
 * of walking from the level state, the mermaid and the raft: forward to the goals, back again, or
 * straight towards the mermaid. The navigation module supplies the leader's and the follower's
 * places, and goals reached are reported back to it. Timed steps, the pick-up delay and the charm,
 * run as sequences beside the frame updates and are cut off by Restart. Deaths are collected in
 * the late frame, after this component's own movement.
 */
#include "actors/RescueTeam.h"

#include "actors/GoalModule.h"
#include "actors/Rescuer.h"
#include "actors/Stretcher.h"
#include "actors/Sufferer.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/Hazard.h"
#include "level/records/ActorRecords.h"
#include "level/Prefabs.h"
#include "navigation/NavModule.h"
#include "navigation/TeamGates.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"
#include "navigation/PaintModule.h"

namespace ri {

namespace {

constexpr float kTurnAbout = 180.0f;

float DistSq(const Vec3& a, const Vec3& b) {
  const Vec3 d = a - b;
  return glm::dot(d, d);
}

// Turns `o` about the vertical axis to face `p` taken at its own height;
// a point straight above or below keeps the rotation.
void FaceFlat(GameObject& o, Vec3 p) {
  const Vec3 at = o.Position();
  p.y = at.y;
  if (DistSq(p, at) < 1e-10f) return;
  o.LookAt(p);
}

// Null for a missing rescuer and for a dead one, so movement and walk animation leave the dead
// where they are.
Rescuer* Living(const Ref<Rescuer>& r) {
  Rescuer* x = r.Get();
  return x && !x->isDead ? x : nullptr;
}

}  // namespace

void RescueTeam::OnCreate() { Build(); }

void RescueTeam::Build() {
  World& w = GetWorld();
  // A slot already filled is left alone, so Build can run again without doubling the team. The
  // component is added here when the template copy lacks it.
  auto make = [&](Ref<Rescuer>& slot, const char* name) {
    if (slot) return;
    GameObject* o = CreateTemplateCopy(w, "rescuer", &Object());
    o->SetName(name);
    Rescuer* r = o->GetComponent<Rescuer>();
    slot = r ? r : o->AddComponent<Rescuer>();
  };
  make(rescuer0, "rescuer0");
  make(rescuer1, "rescuer1");
  if (!stretcher) {
    GameObject* o = CreateTemplateCopy(w, "stretcher", &Object());
    o->SetName("Stretcher");
    Stretcher* s = o->GetComponent<Stretcher>();
    stretcher = s ? s : o->AddComponent<Stretcher>();
  }
  if (rescuer0Pos.IsNone()) rescuer0Pos = w.CreateObject("rescuer0Pos", &Object());
  if (rescuer1Pos.IsNone()) rescuer1Pos = w.CreateObject("rescuer1Pos", &Object());
  stretcher->Attach(rescuer0.Get(), rescuer1.Get());
}

GameObject* RescueTeam::Leader() const { return rescuer0 ? &rescuer0->Object() : nullptr; }
GameObject* RescueTeam::Follower() const { return rescuer1 ? &rescuer1->Object() : nullptr; }

ICaveGate* RescueTeam::Cave() const {
  Component* c = cave.Get();
  return c && !c->IsDestroying() ? dynamic_cast<ICaveGate*>(c) : nullptr;
}

IRaftDock* RescueTeam::Raft() const {
  Component* c = raft.Get();
  return c && !c->IsDestroying() ? dynamic_cast<IRaftDock*>(c) : nullptr;
}

JsonRecord RescueTeam::ToJson() const {
  RescuerJson j;
  if (const GameObject* l = Leader()) {
    j.pos0 = Vector3Ser(l->Position());
    j.eulY0 = SavedYaw(l->Rotation());
  }
  if (const GameObject* f = Follower()) j.pos1 = Vector3Ser(f->Position());
  return j;
}

void RescueTeam::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<RescuerJson>(&json);
  if (!j) return;
  Place(j->pos0.ToVec3(), j->eulY0, j->pos1.ToVec3());
}

// The follower gets no rotation of its own: until the first stroke Move turns it to the leader.
void RescueTeam::Place(const Vec3& pos0, float yaw0, const Vec3& pos1) {
  const Quat rot = AngleAxis(yaw0, {0, 1, 0});
  if (GameObject* l = Leader()) l->SetPositionAndRotation(pos0, rot);
  if (GameObject* f = Follower()) f->SetPosition(pos1);
  if (GameObject* m = rescuer0Pos.Get()) m->SetPositionAndRotation(pos0, rot);
  if (GameObject* m = rescuer1Pos.Get()) m->SetPosition(pos1);
}

void RescueTeam::SetSkin(int skinIdx) {
  currSkinIdx = skinIdx;
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = r.Get()) x->SetSkin(skinIdx);
}

void RescueTeam::ApplyInitPos() {
  if (const GameObject* l = Leader())
    if (GameObject* m = rescuer0Pos.Get()) m->SetPositionAndRotation(l->Position(), l->Rotation());
  if (const GameObject* f = Follower())
    if (GameObject* m = rescuer1Pos.Get()) m->SetPosition(f->Position());
}

// Puts the team back to its starting condition but moves nobody; Place and the start markers deal
// with positions.
void RescueTeam::Restart(bool startAsNew) {
  isCharmed = false;
  mermaid.Reset();
  reachGoalIdx = INT_MAX;
  // A pick-up or charm still waiting from the last attempt would otherwise act in the new one.
  StopAllSequences();
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1}) {
    if (Rescuer* x = r.Get()) {
      x->Object().SetActive(true);
      x->Restart();
    }
  }
  if (Stretcher* s = stretcher.Get()) {
    s->Object().SetActive(true);
    s->Restart();
  }
  noted_[0] = noted_[1] = false;
  // A retry keeps the earlier deaths; noted_ above is cleared either way, so the new attempt's
  // deaths are recorded too.
  if (startAsNew) deaths.clear();
  // Comes after the rescuers' own Restart because SetMoveAnimSpeed skips dead ones.
  SetMoveAnimSpeed(0);
}

void RescueTeam::SetMoveAnimSpeed(float speed) {
  animWalkSpeed = speed;
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = Living(r)) x->SetMoveAnimSpeed(speed);
}

// The carrying flag is set even if a rescuer is missing; the swap needs both.
void RescueTeam::OnPickUpSufferer() {
  if (Stretcher* s = stretcher.Get()) s->isCarrySufferer = true;
  GameObject* l = Leader();
  GameObject* f = Follower();
  if (!l || !f) return;
  // Both places are read before either rescuer moves, as the first write would overwrite the
  // leader's. With the leader at x = 2 and the follower at x = 1 they end at 1 and 2, each turned
  // 180 degrees from its own heading.
  const Vec3 pl = l->Position();
  const Vec3 pf = f->Position();
  const Quat turn = AngleAxis(kTurnAbout, {0, 1, 0});
  l->SetPositionAndRotation(pf, l->Rotation() * turn);
  f->SetPositionAndRotation(pl, f->Rotation() * turn);
}

void RescueTeam::Kill(bool stretcherDead, float finalWalkSpeed) {
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = r.Get()) x->Dead(finalWalkSpeed);
  if (stretcherDead)
    if (Stretcher* s = stretcher.Get()) s->Dead();
}

void RescueTeam::Hide() {
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = r.Get()) x->Object().SetActive(false);
  if (Stretcher* s = stretcher.Get()) {
    // The sufferer is hidden only while carried; one still lying on the island stays visible.
    if (Sufferer* suff = s->sufferer.Get(); suff && s->isCarrySufferer) suff->Object().SetActive(false);
    s->Object().SetActive(false);
  }
}

// The mermaid is set before the sequence starts: that blocks a second charm and makes Move hold
// the team still until isCharmed turns true.
void RescueTeam::CharmTowards(GameObject& target, std::function<void()> sing) {
  if (!mermaid.IsNone()) return;
  mermaid = &target;
  StartSequence(Charm(mermaid, std::move(sing)));
}

Task RescueTeam::Charm(ObjRef target, std::function<void()> sing) {
  SetMoveAnimSpeed(0);
  GameObject* l = Leader();
  if (l && target.Get()) {
    const Quat from = l->Rotation();
    Vec3 p = target->Position();
    p.y = l->Position().y;
    const Vec3 d = p - l->Position();
    // Looking along a vanishing direction is undefined, so a leader standing on the target keeps
    // its rotation.
    const Quat to = glm::dot(d, d) > 1e-10f ? LookRotation(d) : from;
    for (float t = 0; t < kCharmTurnTime;) {
      t += GetWorld().GetClock().dt;
      // The leader is fetched anew because it may go away between frames. With dt = 0.1 the turn
      // is half done in the first pass (0.1 / 0.2) and complete in the second; the cap at 1 stops
      // a long frame from turning too far.
      if (GameObject* x = Leader()) x->SetRotation(glm::slerp(from, to, std::min(t / kCharmTurnTime, 1.0f)));
      co_await WaitFrame{};
    }
  }
  if (sing) sing();
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = r.Get())
      if (GameObject* c = x->charm.Get()) c->SetActive(true);
  co_await WaitSeconds{kCharmSingTime};
  for (const Ref<Rescuer>& r : {rescuer0, rescuer1})
    if (Rescuer* x = r.Get())
      if (GameObject* c = x->charm.Get()) c->SetActive(false);
  isCharmed = true;
  SetMoveAnimSpeed(0.5f);
}

// Goals are reported in falling order: after 3, another 3 is ignored and 2 passes. This matters
// because a leader standing at a goal calls here every frame. Once 0 is in, nothing passes until
// reachGoalIdx is raised again. Goal 0 also starts the delayed pick-up.
void RescueTeam::OnReachGoal(int i) {
  if (i >= reachGoalIdx) return;
  reachGoalIdx = i;
  if (NavModule* n = G::nav.Get()) n->OnReachGoal(i);
  if (i == 0) StartSequence(PickUpAfterDelay());
}

void RescueTeam::OnReachGoalBack(int i) {
  if (i >= reachGoalIdx) return;
  reachGoalIdx = i;
  if (NavModule* n = G::nav.Get()) n->OnReachGoalBack(i);
}

Task RescueTeam::PickUpAfterDelay() {
  co_await WaitSeconds{kPickUpDelay};
  // The level is looked up after the wait, since it may have gone in the meantime.
  if (Level* l = G::level.Get()) l->PickUpSufferer();
}

void RescueTeam::OnFrame() { Move(); }

void RescueTeam::OnLateFrame() { NoteDeaths(); }

// noted_ lets a dead rescuer through once per attempt. The team's own list stops growing at
// kMaxDeaths, while the shared log is still checked and written.
void RescueTeam::NoteDeaths() {
  const double now = GetWorld().GetClock().time;
  const Ref<Rescuer>* both[2] = {&rescuer0, &rescuer1};
  for (int i = 0; i < 2; ++i) {
    const Rescuer* r = both[i]->Get();
    if (!r || !r->isDead || noted_[i]) continue;
    noted_[i] = true;
    const std::string cause = r->deathCause.empty() ? std::string("lost") : std::string(r->deathCause);
    if (deaths.size() < kMaxDeaths) deaths.push_back({i, cause, now});
    // The run's one list of deaths: a killer that logged this death already
    // (a beast's bite names the beast) is kept; a fall or a drowning is added.
    const std::string who(r->Object().Name());
    const Level* lv = G::level.Get();
    const int attempt = lv ? lv->retryCount : 0;
    bool logged = false;
    // The same name in an earlier attempt doesn't count as logged, so a rescuer can appear once
    // for each retry.
    for (const DeathEntry& e : DeathLog::Entries()) logged = logged || (e.who == who && e.attempt == attempt);
    if (!logged) DeathLog::Add(who, cause);
  }
}

// The order of the checks decides who wins: a delayed start stops everything, waiting for the
// first stroke comes next, and while rescuing a mermaid takes precedence over a sailing raft.
// Without a level the state is taken as rescue.
void RescueTeam::Move() {
  const Level* level = G::level.Get();
  if (level && level->delayStart) return;
  NavModule* nav = G::nav.Get();
  // Done ahead of the first-stroke check, so the stretcher has its distances before painting
  // begins.
  if (Stretcher* s = stretcher.Get(); s && nav) s->SetRescuerDistances(nav->twoRescuerDis, nav->originTwoRescuerDis);
  if (const PaintModule* p = G::paint.Get(); p && !p->firstStartPaint) {
    // Before the first stroke the follower only turns to the leader.
    if (Rescuer* f = Living(rescuer1))
      if (const GameObject* l = Leader()) FaceFlat(f->Object(), l->Position());
    return;
  }
  const LevelState state = level ? level->state : LevelState::rescue;
  const IRaftDock* onRaft = Raft();
  const bool sailing = onRaft && onRaft->RaftState() == IRaftDock::State::sailing;
  if (state == LevelState::rescue) {
    if (!mermaid.IsNone()) {
      if (isCharmed) MoveCharmed();
      return;
    }
    if (sailing) {
      // The sail carries the team, so neither the path nor the trail may place it meanwhile.
      SetMoveAnimSpeed(0);
      return;
    }
    MoveForward();
  } else if (state == LevelState::back) {
    if (sailing) {
      SetMoveAnimSpeed(0);
      return;
    }
    MoveBack();
  }
}

// In shortest mode the leader heads for findGoalIdx and reports it on arrival; in finger mode it
// just takes the place navigation gives. The follower is placed last, so it faces where the leader
// stands now. A dead leader doesn't stop the follower from being placed.
void RescueTeam::MoveForward() {
  NavModule* nav = G::nav.Get();
  GoalModule* goals = G::goals.Get();
  if (!nav || !goals) return;
  if (Rescuer* l = Living(rescuer0)) {
    GameObject& o = l->Object();
    Vec3 pos, look;
    if (nav->WalkMode() == NavModule::Mode::shortest) {
      if (nav->findGoalIdx >= 0) {
        const IGoal* g = (*goals)[nav->findGoalIdx];
        if (!g) return;
        // Arrival is either being within 0.2 units of the goal or standing at the end of the path
        // to it, so a path ending short of the goal point still counts.
        if (DistSq(o.Position(), g->pos()) > kReachDistSq && !nav->AtEndOfPathTo(nav->findGoalIdx)) {
          if (nav->GetPos(pos, look, NavModule::Mode::shortest)) {
            o.SetPosition(pos);
            FaceFlat(o, look);
            SetMoveAnimSpeed(1);
          } else {
            SetMoveAnimSpeed(0);  // no complete path held: stand where it is
          }
        } else {
          SetMoveAnimSpeed(0);
          OnReachGoal(nav->findGoalIdx);
        }
      }
    } else if (nav->GetPos(pos, look, NavModule::Mode::followFinger)) {
      o.SetPosition(pos);
      FaceFlat(o, look);
      // The legs move only when the walked distance changed since the last value, so a finger held
      // still leaves the team standing.
      SetMoveAnimSpeed(nav->moveDis != nav->lastMoveDis ? 1.0f : 0.0f);
    }
  }
  PlaceFollower(true);
}

void RescueTeam::MoveBack() {
  NavModule* nav = G::nav.Get();
  GoalModule* goals = G::goals.Get();
  if (!nav || !goals) return;
  if (Rescuer* l = Living(rescuer0); l && nav->findGoalIdx >= 0) {
    GameObject& o = l->Object();
    // On the way back findGoalIdx counts from the end of the list: with 5 goals, 0 means entry 4
    // and 1 means entry 3. The report below passes on the uncounted-back index, not the list
    // entry.
    const IGoal* g = (*goals)[goals->Length() - 1 - nav->findGoalIdx];
    if (!g) return;
    if (DistSq(o.Position(), g->pos()) > kReachDistSq && !nav->AtEndOfPathTo(nav->findGoalIdx)) {
      Vec3 pos, look;
      if (nav->GetPos(pos, look, NavModule::Mode::shortest)) {
        o.SetPosition(pos);
        FaceFlat(o, look);
        SetMoveAnimSpeed(2);
      } else {
        SetMoveAnimSpeed(0);
      }
    } else {
      SetMoveAnimSpeed(0);
      OnReachGoalBack(nav->findGoalIdx);
    }
  }
  PlaceFollower(false);
}

void RescueTeam::PlaceFollower(bool copyRotationWhenClose) {
  NavModule* nav = G::nav.Get();
  Rescuer* f = Living(rescuer1);
  const GameObject* l = Leader();
  if (!nav || !f || !l) return;
  GameObject& o = f->Object();
  const Vec3 p = nav->GetRecorderPos();
  // A zero vector is taken as no recorded place, and the follower stays where it is.
  if (p != Vec3(0)) o.SetPosition(p);
  // Closer than 0.1 units the direction to the leader says little, so the follower copies its
  // heading. On the way back it faces the leader at every distance.
  if (copyRotationWhenClose && DistSq(o.Position(), l->Position()) < 0.01f) {
    o.SetRotation(l->Rotation());
  } else {
    FaceFlat(o, l->Position());
  }
}

// Walks both rescuers in a straight line, without the navigation's path, so they can step off the
// floor. At moveSpeed 10 and dt = 0.02 a step is 10 * 0.5 * 0.02 = 0.1 units.
void RescueTeam::MoveCharmed() {
  GameObject* target = mermaid.Get();
  if (!target) return;
  const float step = moveSpeed * kCharmSpeedFactor * GetWorld().GetClock().dt;
  const Level* level = G::level.Get();
  FarmGroup* floor = level ? level->farmGroup.Get() : nullptr;
  const Ref<Rescuer>* both[2] = {&rescuer0, &rescuer1};
  for (int i = 0; i < 2; ++i) {
    Rescuer* r = Living(*both[i]);
    if (!r) continue;
    GameObject& o = r->Object();
    Vec3 to = target->Position() - o.Position();
    to.y = 0;
    const float d = glm::length(to);
    // The step is cut to the distance left, so nobody overshoots; the check on d also avoids
    // dividing by zero. Height stays as it was because to.y is 0.
    if (d > 1e-5f) o.SetPosition(o.Position() + to * (std::min(step, d) / d));
    // Tested at the new place, after the step. Without a farm group there is no floor to leave and
    // nobody falls.
    if (floor && !floor->IsOnFloor(o.Position())) {
      r->Dead(Rescuer::kKillWalkSpeed, "fall");
      // A fallen leader leaves the level to go on; the follower's fall ends it.
      if (i == 1)
        if (Level* lv = G::level.Get()) lv->GameLose(false);
    }
  }
}

}  // namespace ri
