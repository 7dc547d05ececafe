/*
 * Runs a raft that shuttles between two piers and also serves as a goal for the rescue team.
 * OnBoard moves the goal point to the far end and makes the raft ready, Sail starts the crossing
 * as a sequence, and landing returns it to idle at the other pier. After a team crossing, landing_
 * stays set until a way onward is found, and it blocks both boarding and sailing although the
 * state is already idle. currPosIdx tells which pier the raft is at and so decides the direction.
 * Apart from this, a periodic check refreshes what can be reached from each side.
 */
#include "actors/Raft.h"

#include <climits>

#include <fmt/format.h>

#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "core/G.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "navigation/NavModule.h"
#include "navigation/PathFinder.h"
#include "platform/components/NavMeshSource.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

GameObject* ContainerParent() {
  const GimmickModule* gm = G::gimmick.Get();
  return gm ? gm->parent.Get() : nullptr;
}

Vec3 PosOf(const ObjRef& o, const Vec3& fallback) {
  const GameObject* g = o.Get();
  return g ? g->Position() : fallback;
}

// Without a level the raft acts as in the rescue phase.
LevelState CurrentState() {
  const Level* lv = G::level.Get();
  return lv ? lv->state : LevelState::rescue;
}

bool Delayed() {
  const Level* lv = G::level.Get();
  return lv && lv->delayStart;
}

}  // namespace

void Raft::TakeAnchors() {
  GameObject& o = Object();
  const auto take = [&](ObjRef& slot, const char* name) {
    // Only empty slots are filled, so anchors already assigned are kept and repeated calls change
    // nothing.
    if (slot.IsNone())
      if (GameObject* c = o.FindChild(name)) slot = c;
  };
  take(forward, "forward");
  take(back, "back");
  take(seat0, "seat0");
  take(seat1, "seat1");
  take(currGoalPos, "currGoalPos");
  take(deck, "deck");
}

// Called on creation and before either way of loading, so it makes only what is still lacking. The
// path finder and piers go under the gimmick container, not under the raft, because the piers must
// stay put while the raft moves.
void Raft::EnsureParts() {
  TakeAnchors();
  World& w = GetWorld();
  GameObject* parent = ContainerParent();
  if (!pathFinder) pathFinder = CreatePathFinder(w, "RaftPathFinder", parent);
  const auto pier = [&](ObjRef& slot, const char* name, const Vec3& at) {
    if (!slot.IsNone()) return;
    GameObject* p = CreateTemplateCopy(w, "pin", parent);
    p->SetName(name);
    p->SetPosition(at);
    slot = p;
  };
  pier(pier0, "Pier0", {0, 0, 1});
  pier(pier1, "Pier1", {0, 0, 0});
}

void Raft::OnCreate() {
  Hazard::OnCreate();
  EnsureParts();
  if (GoalModule* g = G::goals.Get()) g->AddDynamicGoal(this);
  state = State::idle;
}

void Raft::OnDestroyed() {
  Hazard::OnDestroyed();
  World& w = GetWorld();
  // These are not children of the raft, so they have to be destroyed along with it here.
  for (const ObjRef& o : {ObjRef(pathFinder ? &pathFinder->Object() : nullptr), pier0, pier1})
    if (GameObject* g = o.Get()) w.Destroy(g);
  if (GoalModule* g = G::goals.Get()) g->RemoveDynamicGoal(this);
}

std::string_view Raft::StateName() const {
  switch (state) {
    case State::idle: return "idle";
    case State::ready: return "ready";
    case State::sailing: return "sailing";
  }
  return "idle";
}

Vec3 Raft::PierPos0() const { return PosOf(pier0, Vec3(0)); }
Vec3 Raft::PierPos1() const { return PosOf(pier1, Vec3(0)); }

Vec3 Raft::pos() const { return PosOf(currGoalPos, Object().Position()); }

// The goal nearest the pier stands for that shore; without one, the pier itself does.
Vec3 Raft::Goal0Pos() const {
  const Goal* g = goal0.Get();
  return g ? g->pos() : PierPos0();
}

Vec3 Raft::Goal1Pos() const {
  const Goal* g = goal1.Get();
  return g ? g->pos() : PierPos1();
}

void Raft::PlaceGoalPoint(const ObjRef& anchor) {
  GameObject* p = currGoalPos.Get();
  const GameObject* a = anchor.Get();
  if (p && a) p->SetPosition(a->Position());
}

void Raft::RefreshPriorityName() {
  if (GameObject* p = currGoalPos.Get()) p->SetName(fmt::format("raft[{}]", FormatTrimmed(priorityValue)));
}

void Raft::RefreshGoals() {
  const GoalModule* g = G::goals.Get();
  goal0 = g ? g->GetNearestGoal(PierPos0()) : nullptr;
  goal1 = g ? g->GetNearestGoal(PierPos1()) : nullptr;
}

void Raft::SetJata(const TrapJata& jata) {
  EnsureParts();
  Hazard::SetJata(jata);
  if (GameObject* p = pier0.Get()) p->SetPosition(jata.pos.ToVec3());
  if (GameObject* p = pier1.Get()) p->SetPosition(jata.pos0.ToVec3());
  currPosIdx = 0;
  RefreshGoals();
  const Goal* g0 = goal0.Get();
  const Goal* g1 = goal1.Get();
  // The mean sorts the raft between its two shores: goals of priority 1 and 2 give 1.5. If either
  // goal is missing, the priority stays as it was.
  if (g0 && g1) priorityValue = (g0->priority() + g1->priority()) / 2.0f;
  PlaceGoalPoint(back);
  RefreshPriorityName();
  RefreshGoals();
}

JsonRecord Raft::ToJson() const {
  GimicJson j = TransformJson();
  j.posArr = {Vector3Ser(PierPos0()), Vector3Ser(PierPos1())};
  j.SetExtends(PortalJson{priorityValue});
  return j;
}

void Raft::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  EnsureParts();
  Hazard::FromJson(json);
  const PortalJson portal = j->GetExtends<PortalJson>();
  // With fewer than two stored points both piers go to the origin, and a crossing then has zero
  // length.
  const bool both = j->posArr.size() >= 2;
  if (GameObject* p = pier0.Get()) p->SetPosition(both ? j->posArr[0].ToVec3() : Vec3(0));
  if (GameObject* p = pier1.Get()) p->SetPosition(both ? j->posArr[1].ToVec3() : Vec3(0));
  Object().SetPosition(PierPos0());
  currPosIdx = 0;
  priorityValue = portal.priority;
  PlaceGoalPoint(back);
  RefreshPriorityName();
  RefreshGoals();
}

void Raft::OnFrame() {
  // The countdown stands still during a delayed start, so the first search comes on the first
  // frame after it.
  if (Delayed()) return;
  if (tick_.Step(GetWorld().GetClock().dt, kFindPathPeriod)) RefreshPortalFind();
}

void Raft::RefreshPortalFind() {
  PathFinder* f = pathFinder.Get();
  if (!f) return;
  const Goal* g0 = goal0.Get();
  const Goal* g1 = goal1.Get();
  // Searched from the goal beside the pier; a side with no such goal reports nothing reachable.
  portalFind0 = g0 ? reach_.Find(*f, g0->pos()) : portalNone;
  portalFind1 = g1 ? reach_.Find(*f, g1->pos()) : portalNone;
}

void Raft::OnBoard() {
  // A landed raft keeps the team seated; it is not boarded again meanwhile.
  if (state != State::idle || landing_) return;
  // At pier 0 the back end touches the shore, so the goal point moves to the front, and the other
  // way round at pier 1.
  PlaceGoalPoint(currPosIdx == 0 ? forward : back);
  state = State::ready;
  // INT_MAX is left alone, as adding 1 would overflow.
  if (RescueTeam* t = G::team.Get(); t && t->reachGoalIdx < INT_MAX) t->reachGoalIdx += 1;
  if (NavModule* nav = G::nav.Get()) {
    if (CurrentState() == LevelState::rescue) {
      nav->RefreshPath();
    } else {
      nav->RefreshPathBack();
    }
  }
}

void Raft::Sail(RescueTeam& team) {
  if (state == State::sailing || landing_) return;
  // The seats are moved to where the two stand, so they do not jump when SeatTeam starts placing
  // them on the seats.
  if (GameObject* s = seat0.Get(); s && team.Leader()) s->SetPosition(team.Leader()->Position());
  if (GameObject* s = seat1.Get(); s && team.Follower()) s->SetPosition(team.Follower()->Position());
  StartSail(&team.Object(), true);
}

void Raft::Sail(GameObject& guest) {
  if (state == State::sailing || landing_) return;
  StartSail(&guest, false);
}

void Raft::SetDeckWalkable(bool on) {
  if (GameObject* d = deck.Get())
    if (NavMeshSource* s = d->GetComponent<NavMeshSource>()) s->SetEnabled(on);
}

void Raft::StartSail(ObjRef guest, bool isTeam) {
  // Set before the sequence starts, so a further Sail call returns at once.
  state = State::sailing;
  // No rebake on every frame of the crossing: the deck is walkable again on landing.
  SetDeckWalkable(false);
  const int dir = currPosIdx == 0 ? 1 : -1;
  sailSeq_ = StartSequence(SailSeq(guest, isTeam, dir));
}

void Raft::SeatTeam() {
  const RescueTeam* t = G::team.Get();
  if (!t) return;
  if (GameObject* l = t->Leader(); l && seat0) l->SetPosition(seat0->Position());
  if (GameObject* f = t->Follower(); f && seat1) f->SetPosition(seat1->Position());
}

Task Raft::SailSeq(ObjRef guest, bool isTeam, int dir) {
  // Kept for the whole crossing: speed and landing behaviour follow the phase at departure, even
  // if the level changes on the way.
  const LevelState phase = CurrentState();
  float speed = phase == LevelState::back ? backSpeed : kSailSpeed;
  // Written as a negated test so that NaN is replaced too, along with zero and negative values.
  if (!(speed > 0.0f)) speed = kSailSpeed;  // a bad editor value never stalls the crossing
  const Vec3 from = dir > 0 ? PierPos0() : PierPos1();
  const Vec3 to = dir > 0 ? PierPos1() : PierPos0();
  const float duration = glm::distance(from, to) / speed;
  const GameObject* g0 = guest.Get();
  const Quat rot = g0 ? g0->Rotation() : Quat(1, 0, 0, 0);
  float elapsed = 0.0f;
  while (elapsed < duration) {
    if (!isTeam) {
      // Looked up again each frame, since the guest may be destroyed on the way; the raft then
      // sails on empty.
      if (GameObject* g = guest.Get()) {
        const Vec3 mid = (PosOf(seat0, Object().Position()) + PosOf(seat1, Object().Position())) * 0.5f;
        g->SetPositionAndRotation(mid, rot);
      }
    } else if (!Delayed()) {
      SeatTeam();
    }
    elapsed += GetWorld().GetClock().dt;
    // The cap stops a long last frame from overshooting: 2.03 s of a 2 s crossing counts as 1.
    Object().SetPosition(glm::mix(from, to, std::min(elapsed / duration, 1.0f)));
    co_await WaitFrame{};
  }
  // Piers at one point have nothing to cross: the raft lands where it is.
  Object().SetPosition(to);
  // Comes after the final position is set, so the deck becomes walkable where the raft has landed.
  SetDeckWalkable(true);
  state = State::idle;
  currPosIdx = dir > 0 ? 1 : 0;
  const ObjRef landAnchor = dir > 0 ? forward : back;
  if (!isTeam) {
    // A guest needs no onward path, so the goal point moves to the shore end at once and landing_
    // is never set.
    PlaceGoalPoint(landAnchor);
    co_return;
  }
  landing_ = true;
  if (phase == LevelState::rescue) {
    // Seated until the player has painted a way to a goal beyond the raft.
    for (;;) {
      NavModule* nav = G::nav.Get();
      // A phase change or a lost module also ends the wait, so landing_ cannot stay set because of
      // them.
      if (!nav || CurrentState() != LevelState::rescue) break;
      nav->ClearPathRecorder();
      SeatTeam();
      nav->RefreshPath();
      // A lower index is a more important goal: with the raft at index 3, finding 3 keeps the team
      // seated and finding 2 lets it go.
      if (nav->findGoalIdx < indexValue) break;
      co_await WaitFrame{};
    }
  } else if (phase == LevelState::back) {
    // Seated until the helicopter's goal can be reached.
    for (;;) {
      NavModule* nav = G::nav.Get();
      if (!nav || CurrentState() != LevelState::back) break;
      nav->ClearPathRecorder();
      SeatTeam();
      // Set again on every pass, so the limit is at its maximum for each path search of the wait.
      if (RescueTeam* t = G::team.Get()) t->reachGoalIdx = INT_MAX;
      nav->RefreshPathBack();
      if (nav->findGoalIdx <= 0) break;
      co_await WaitFrame{};
    }
  }
  landing_ = false;
  // Until now the goal point has stayed at the end chosen in OnBoard; it moves only once the wait
  // is over.
  PlaceGoalPoint(landAnchor);
}

}  // namespace ri
