/*
 * Turns walked distance into positions for the two rescuers and swaps the path under them at
 * goals, caves, rafts and the pick-up. RefreshMoveDis advances moveDis, GetPos looks that distance
 * up on the path WalkMode selects, and the refresh methods query a new path and normally restart
 * moveDis at 0, since a distance only has meaning on the path it was counted on. One PathFinder
 * serves both walking and measuring, so code that only measures a length must be followed by a
 * refresh before the leader walks on.
 */
#include "navigation/NavModule.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <climits>
#include <limits>
#include <optional>

#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/Tutorial.h"
#include "level/GimmickModule.h"
#include "level/records/Gimic.h"
#include "navigation/PathDrawer.h"
#include "navigation/PathFinder.h"
#include "navigation/PathRecorder.h"
#include "navigation/TeamGates.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/RenderSystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

namespace {
// The tutorial moments of reaching forward goal 1, 2 and 3 (their pairs:
// data/Tutorials.json).
constexpr std::string_view kTutorGoalReached[] = {"goalReached1", "goalReached2", "goalReached3"};
}  // namespace

// Creates a helper only where its reference is still empty, so one assigned beforehand is kept.
// Created helpers hang under this module's object.
void NavModule::OnCreate() {
  World& w = GetWorld();
  if (!pathFinder) pathFinder = CreatePathFinder(w, "pathFinder", &Object());
  if (!pathRecorder) pathRecorder = w.CreateObject("pathRecorder", &Object())->AddComponent<PathRecorder>();
  if (!pathDrawer) pathDrawer = w.CreateObject("pathDrawer", &Object())->AddComponent<PathDrawer>();
}

void NavModule::OnFirstFrame() { TakeTeam(); }

void NavModule::OnEnable() {
  // The callback holds a Ref instead of a raw this and checks it on each draw, so it returns early
  // once the module is gone.
  Ref<NavModule> self(this);
  overlay_ = GetWorld().System<RenderSystem>().AddOverlay([self](DrawList& list, const Camera&) {
    const NavModule* n = self.Get();
    if (!n || !n->GetWorld().System<NavigationSystem>().ShowMesh()) return;
    const Vec3 lift(0, 0.06f, 0);
    if (const PathFinder* f = n->pathFinder.Get()) {
      const std::vector<Vec3>& c = f->path.corners;
      const Vec4 colour = f->IsComplete() ? Vec4(1.0f, 0.85f, 0.1f, 1) : Vec4(0.6f, 0.6f, 0.6f, 1);
      for (size_t i = 1; i < c.size(); ++i) list.AddLine(c[i - 1] + lift, c[i] + lift, colour);
    }
    if (const PathRecorder* r = n->pathRecorder.Get()) r->DebugDraw(list, {0.1f, 0.9f, 0.9f, 1});
  });
}

void NavModule::OnDisable() {
  if (overlay_) GetWorld().System<RenderSystem>().RemoveOverlay(overlay_);
  // 0 stands for no overlay, so a second disable removes nothing.
  overlay_ = 0;
}

// Fills only what is still empty, so it can be called repeatedly: on the first frame, at game
// start and before the trail is seeded. A team that appears late is picked up by one of the later
// calls, and rescuers already set are not replaced.
void NavModule::TakeTeam() {
  if (const RescueTeam* t = G::team.Get()) {
    if (!rescuer0) rescuer0 = t->rescuer0;
    if (!rescuer1) rescuer1 = t->rescuer1;
  }
  if (PathRecorder* r = pathRecorder.Get(); r && r->target.IsNone())
    if (const Rescuer* l = rescuer0.Get()) r->target = &l->Object();
}

RescueTeam* NavModule::Team() const { return G::team.Get(); }
Rescuer* NavModule::Leader() const { return rescuer0.Get(); }
Rescuer* NavModule::Follower() const { return rescuer1.Get(); }

bool NavModule::Delayed() const {
  const Level* l = G::level.Get();
  return l && l->delayStart;
}

LevelState NavModule::State() const {
  const Level* l = G::level.Get();
  // Without a level the module behaves as if the team were on its way out.
  return l ? l->state : LevelState::rescue;
}

float NavModule::TeamSpeed() const {
  const RescueTeam* t = Team();
  return t ? t->moveSpeed : kDefaultTeamSpeed;
}

ICaveGate* NavModule::TeamCave() const {
  const RescueTeam* t = Team();
  return t ? t->Cave() : nullptr;
}

IRaftDock* NavModule::TeamRaft() const {
  const RescueTeam* t = Team();
  return t ? t->Raft() : nullptr;
}

void NavModule::GameStart() {
  TakeTeam();
  if (PathFinder* f = pathFinder.Get()) f->Clear();
  if (PathRecorder* r = pathRecorder.Get()) r->Clear();
  // Ends a BackRepath still running from the previous round, which would otherwise go on clearing
  // the trail and refreshing the way-back path in the new one.
  StopAllSequences();
  moveDis = 0;
  lastMoveDis = 0;
  findGoalIdx = -1;
  needCloserTwoRescuer = false;
  hasFollowFingerFindGoal = false;
  canFingerSearchGoal = false;
  twoRescuerDis = originTwoRescuerDis;
  // The drawn path shows only where the finger leads.
  if (PathDrawer* d = pathDrawer.Get()) d->showLine = mode == Mode::followFinger;
}

bool NavModule::TeamSeed(Vec3 (&seed)[2]) const {
  const Rescuer* l = Leader();
  const Rescuer* f = Follower();
  if (!l || !f) return false;
  // Follower first, leader second: the points are in walking order, so the path continues from the
  // leader.
  seed[0] = f->Object().Position();
  seed[1] = l->Object().Position();
  return true;
}

void NavModule::ClearPathRecorder() {
  TakeTeam();
  PathRecorder* r = pathRecorder.Get();
  if (!r) return;
  r->Clear();
  if (Vec3 seed[2]; TeamSeed(seed)) r->AddDefaultPos(seed);
}

void NavModule::ClearPathDraw() {
  moveDis = 0;
  PathDrawer* d = pathDrawer.Get();
  if (!d) return;
  d->Clear();
  if (Vec3 seed[2]; TeamSeed(seed)) d->AddDefaultPos(seed);
}

bool NavModule::ClearAndFindPathDraw(const Vec3& mousePos) {
  PathFinder* pf = pathFinder.Get();
  const Rescuer* l = Leader();
  if (!pf || !l) return false;
  // The query comes before the clearing, so an unreachable point leaves the drawn path and moveDis
  // as they were.
  if (pf->FindPath(l->Object().Position(), std::span<const Vec3>(&mousePos, 1)) < 0) return false;
  ClearPathDraw();
  if (PathDrawer* d = pathDrawer.Get())
    for (const Vec3& c : pf->path.corners) d->AddPoint(c);
  return true;
}

void NavModule::AddPathDraw(const Vec3& pos) {
  if (PathDrawer* d = pathDrawer.Get()) d->AddPoint(pos);
}

// An empty result means no query was made, and callers then change nothing. -1 means the query ran
// and reached no goal, which still restarts the walk in RefreshPathBack and, in shortest mode, in
// RefreshPath.
std::optional<int> NavModule::QueryGoals(bool back) {
  if (Delayed()) return std::nullopt;
  GoalModule* g = G::goals.Get();
  PathFinder* pf = pathFinder.Get();
  const Rescuer* l = Leader();
  if (!g || !pf || !l) return std::nullopt;
  return pf->FindPath(l->Object().Position(), back ? g->GetBackGoalPosArr() : g->GetGoalPosArr());
}

// With findGoalIdx at 2, an answer of 3 leaves it at 2, an answer of 1 lowers it to 1, and -1
// leaves it alone.
void NavModule::RefreshPath() {
  const std::optional<int> a = QueryGoals(false);
  if (!a) return;
  ++refreshCount;
  // While rescuing the target only moves toward the sufferer.
  if (*a >= 0 && (findGoalIdx < 0 || *a < findGoalIdx)) findGoalIdx = *a;
  // A new path query starts where the leader stands; only the drawn path
  // (follow-finger before the sufferer is found) keeps the distance walked.
  if (WalkMode() == Mode::shortest) moveDis = 0;
}

// Unlike RefreshPath, this also accepts a higher index than the one held. An answer of -1 keeps
// the old index but still zeroes moveDis.
void NavModule::RefreshPathBack() {
  const std::optional<int> a = QueryGoals(true);
  if (!a) return;
  if (*a >= 0) findGoalIdx = *a;
  moveDis = 0;
}

void NavModule::OnFrame() { FollowFingerSearch(); }

// Queries the sufferer alone, frame after frame, until one query succeeds. The flag then set stops
// the search and switches WalkMode from the drawn path to the finder's.
void NavModule::FollowFingerSearch() {
  if (Delayed() || State() != LevelState::rescue || mode != Mode::followFinger) return;
  if (!canFingerSearchGoal || hasFollowFingerFindGoal) return;
  GoalModule* g = G::goals.Get();
  PathFinder* pf = pathFinder.Get();
  const Rescuer* l = Leader();
  if (!g || !pf || !l || g->Length() == 0) return;
  const Vec3 suff = g->GetGoalPosArr().front();
  if (pf->FindPath(l->Object().Position(), std::span<const Vec3>(&suff, 1)) < 0) return;
  moveDis = 0;
  // Must be set before RefreshPath, which asks WalkMode whether to restart moveDis. RefreshPath
  // then replaces this one-target result with a query over the whole goal order, so the index it
  // holds refers to that order.
  hasFollowFingerFindGoal = true;
  RefreshPath();
}

// Moves the leader's distance first, then the follower's gap at the same speed. In states other
// than rescue and back it returns before touching the gap.
void NavModule::RefreshMoveDis() {
  lastMoveDis = moveDis;
  const float dt = GetWorld().GetClock().dt;
  float speed = 0;
  switch (State()) {
    case LevelState::rescue: {
      speed = TeamSpeed();
      moveDis += speed * dt;
      if (mode == Mode::followFinger) {
        const PathDrawer* d = pathDrawer.Get();
        const float total = d ? d->totalLen : 0.0f;
        if (hasFollowFingerFindGoal) {
          moveDis = std::clamp(moveDis, 0.0f, std::max(total, 0.0f));
        } else {
          // 2 units short of the drawn end, but never before the end of its
          // first segment: the lower limit wins when the two cross.
          moveDis = std::min(moveDis, total - kFingerKeepBack);
          // The first segment runs from the follower's seed to the leader's, so its end is where
          // the leader stood when the path was cleared. With seeds 3.2 apart and a drawn total of
          // 4, the upper limit is 2 and the lower 3.2: moveDis becomes 3.2 and the leader stays
          // put instead of stepping back toward the follower.
          moveDis = std::max(moveDis, d ? d->FirstSegmentLen() : 0.0f);
          // On the first step after a clear, moveDis jumps from 0 to at least the seed distance.
          // Copying it here keeps that jump from looking like ground covered between lastMoveDis
          // and moveDis.
          if (lastMoveDis <= 0) lastMoveDis = moveDis;
        }
      }
      break;
    }
    case LevelState::back: {
      RescueTeam* t = Team();
      const float teamSpeed = TeamSpeed();
      speed = std::max(backSpeed, teamSpeed);
      // Hands the chosen speed to the team as well, so both hold the same value.
      if (t) t->backSpeed = speed;
      moveDis += speed * dt;
      break;
    }
    default: return;
  }
  // A close-up belongs to the cave the team stands in: once a refresh has
  // turned the leader out of it, the follower drops back again.
  if (needCloserTwoRescuer && !TeamCave()) needCloserTwoRescuer = false;
  if (needCloserTwoRescuer) {
    const float before = twoRescuerDis;
    twoRescuerDis = std::max(twoRescuerDis - speed * dt, kCloseUpDis);
    // Comparing the gap before and after the step makes this fire only on the frame that crosses
    // kCloseUpDis. From 3.2 at speed 10 and dt 0.02 the gap shrinks by 0.2 a frame and is clamped
    // to 0.1 on the 16th.
    if (before > kCloseUpDis && twoRescuerDis <= kCloseUpDis) OnTwoRescuerClose();
  } else {
    twoRescuerDis = std::min(twoRescuerDis + speed * dt, originTwoRescuerDis);
  }
}

NavModule::Mode NavModule::WalkMode() const {
  return mode == Mode::followFinger && !hasFollowFingerFindGoal ? Mode::followFinger : Mode::shortest;
}

// Samples the path at moveDis and 1 unit further on to get a position and a facing. Both outputs
// are zero vectors when it returns false, so the caller must test the result before using them.
bool NavModule::GetPos(Vec3& pos, Vec3& lookPos, Mode pathMode) const {
  pos = lookPos = Vec3(0);
  auto at = [&](float d) -> Vec3 {
    if (pathMode == Mode::followFinger) return pathDrawer ? pathDrawer->GetPos(d) : Vec3(0);
    return pathFinder ? pathFinder->GetPos(d) : Vec3(0);
  };
  if (pathMode == Mode::followFinger) {
    const PathDrawer* d = pathDrawer.Get();
    if (!d || d->posList.empty()) return false;
  } else {
    const PathFinder* f = pathFinder.Get();
    // A refresh that completed nothing leaves no path to walk: hold.
    if (!f || !f->IsComplete() || f->path.corners.empty()) return false;
  }
  pos = at(moveDis);
  lookPos = at(moveDis + 1.0f);
  // Levelling the look point keeps the leader upright on slopes. It also means that two samples
  // differing only in height count as no direction below.
  lookPos.y = pos.y;
  const Vec3 d = lookPos - pos;
  if (glm::dot(d, d) < std::numeric_limits<float>::min()) {
    // At the end of the path: keep facing the way it was walking.
    const Vec3 before = at(moveDis - 0.1f);
    lookPos = pos + (pos - before);
    lookPos.y = pos.y;
  }
  return true;
}

Vec3 NavModule::GetRecorderPos() {
  PathRecorder* r = pathRecorder.Get();
  return r ? r->GetPos(twoRescuerDis, true, true) : Vec3(0);
}

// Goal 0 is the sufferer. Arrivals are ignored until a refresh has found some goal. Only a forward
// cave starts a close-up here; OnReachGoalBack does the same for the other kind.
void NavModule::OnReachGoal(int idx) {
  if (findGoalIdx < 0) return;
  if (idx == 0) {
    if (Level* l = G::level.Get()) l->OnReachSuffer();
    ShowPraise();
  }
  if (const ICaveGate* c = TeamCave(); c && c->IsForward()) needCloserTwoRescuer = true;
  ReactToRaft();
  // Goals 1 to 3 map to entries 0 to 2 of the table; higher indices show nothing.
  if (idx >= 1 && idx <= int(std::size(kTutorGoalReached))) ShowTutorMoment(kTutorGoalReached[idx - 1]);
}

void NavModule::ShowPraise() {
  LevelUi* ui = G::levelUi.Get();
  GoalModule* g = G::goals.Get();
  if (!ui || !g) return;
  // Over the sufferer the team has just reached.
  if (const Goal* goal = g->suffGoal.Get()) ui->ShowPraise(kPraise, goal->pos());
}

// Mirror of OnReachGoal for the way home, where goal 0 is the helicopter.
void NavModule::OnReachGoalBack(int idx) {
  if (const ICaveGate* c = TeamCave(); c && !c->IsForward()) needCloserTwoRescuer = true;
  ReactToRaft();
  if (idx == 0) {
    if (Level* l = G::level.Get()) l->BackToHelicopter();
  }
}

// Each call makes at most one step: an idle raft is boarded, a ready one sails, and a sailing one
// is left alone.
void NavModule::ReactToRaft() {
  IRaftDock* r = TeamRaft();
  RescueTeam* t = Team();
  if (!r || !t) return;
  switch (r->RaftState()) {
    case IRaftDock::State::idle: r->OnBoard(); break;
    case IRaftDock::State::ready: r->Sail(*t); break;
    case IRaftDock::State::sailing: break;
  }
}

void NavModule::MoveTeamTo(const Vec3& pos) {
  for (Rescuer* r : {Leader(), Follower()})
    if (r) r->Object().SetPosition(pos);
  // Out of the opening it entered: until the leader's trigger reports the
  // other opening, the team stands in no cave (else reaching the other
  // opening's goal would start a second close-up that never ends).
  if (RescueTeam* t = Team()) t->cave = {};
}

void NavModule::OnTwoRescuerClose() {
  // Fetched before MoveTeamTo, which empties the team's cave; asking afterwards would find none.
  const ICaveGate* c = TeamCave();
  // The close-up ends here, through the cave or not.
  needCloserTwoRescuer = false;
  switch (State()) {
    case LevelState::rescue:
      if (c && c->IsForward()) {
        MoveTeamTo(c->OtherPos());
        // The old trail ends at the opening just left, so keeping it would lead the follower along
        // points on the wrong side of the cave. On the way back BackRepath does this clearing.
        if (PathRecorder* r = pathRecorder.Get()) r->Clear();
      }
      RefreshPath();
      break;
    case LevelState::back:
      if (c && !c->IsForward()) MoveTeamTo(c->OtherPos());
      StartSequence(BackRepath());
      break;
    default: break;
  }
}

// Clears and queries at least once, then again each frame from where the leader now stands while
// the target index is above 0. It ends when the helicopter, index 0, becomes the target. A query
// that reaches nothing leaves findGoalIdx unchanged, so the loop goes by the earlier index.
Task NavModule::BackRepath() {
  do {
    ClearPathRecorder();
    RefreshPathBack();
    co_await WaitFrame{};
  } while (findGoalIdx > 0);
}

// The order matters: the helicopter's goal must be in its final place before the length is
// measured to it, and RefreshPathBack must come after the measuring, which leaves its last leg in
// the shared finder.
void NavModule::OnPickUpSufferer() {
  if (GoalModule* g = G::goals.Get()) {
    g->SetHeliGoalPos(1);
    PullHeliGoalOntoRoad(*g);
  }
  ClearPathRecorder();
  const float len = GetBackTotalLen();
  // An estimate of 24 units gives 24 / 0.8 = 30 units per second. Lengths under 1, including the 0
  // returned without goals, count as 1 and give 1.25; RefreshMoveDis then raises the speed to the
  // team's own if that is higher.
  backSpeed = std::max(len, 1.0f) / kBackWalkTime;
  RefreshPathBack();
  if (RescueTeam* t = Team()) t->reachGoalIdx = INT_MAX;
}

void NavModule::PullHeliGoalOntoRoad(GoalModule& goals) {
  Goal* heli = goals.heliGoal.Get();
  const PathFinder* pf = pathFinder.Get();
  NavQuery* q = pf ? pf->ActiveQuery() : nullptr;
  // Written as a negated comparison so that a NaN reach also leaves the goal where it is.
  if (!heli || !q || !(heliRoadReach > 0.0f)) return;
  const Vec3 spot = heli->pos();
  Vec3 onRoad;
  // A spot on the road stays where it is; the nearest road point is where a
  // complete path to a spot beside the road ends anyway.
  if (q->FindNearestWithin(spot, heliRoadReach, &onRoad)) heli->Object().SetPosition(onRoad);
}

float NavModule::LegLen(const Vec3& from, const Vec3& to) {
  PathFinder* pf = pathFinder.Get();
  if (!pf) return 0;
  pf->FindPath(from, std::span<const Vec3>(&to, 1));
  return pf->totalLen;
}

// Sums the walkable legs around whatever splits the route. A single raft takes precedence over
// caves; with neither one raft nor exactly two caves, the direct path is measured.
float NavModule::GetBackTotalLen() {
  GoalModule* g = G::goals.Get();
  if (!g || g->Length() == 0 || !g->heliGoal) return 0;
  const Vec3 suff = g->GetGoalPosArr().front();
  const Vec3 heli = g->heliGoal->pos();
  std::vector<std::pair<ICaveGate*, Vec3>> caves;
  std::vector<IRaftDock*> rafts;
  if (const GimmickModule* gm = G::gimmick.Get()) {
    for (const Ref<Gimic>& r : gm->list) {
      Gimic* h = r.Get();
      // Gimmicks being destroyed are skipped, since one extra entry would change the counts that
      // choose the formula below.
      if (!h || h->IsDestroying()) continue;
      if (auto* c = dynamic_cast<ICaveGate*>(h)) caves.emplace_back(c, h->Object().Position());
      if (auto* f = dynamic_cast<IRaftDock*>(h)) rafts.push_back(f);
    }
  }
  if (rafts.size() == 1) {
    const IRaftDock* r = rafts.front();
    // Sufferer to the raft's Goal1, a straight crossing to Goal0, then on to the helicopter: legs
    // of 12 and 8 with a crossing of 6 give 26.
    return LegLen(suff, r->Goal1Pos()) + glm::distance(r->Goal0Pos(), r->Goal1Pos()) + LegLen(r->Goal0Pos(), heli);
  }
  if (caves.size() == 2) {
    // After sorting by descending priority, entry 1 is the opening used from the sufferer's side
    // and entry 0 the one the team leaves by. The passage between them adds no length, because the
    // team is moved through it at once.
    std::stable_sort(caves.begin(), caves.end(),
                     [](const auto& a, const auto& b) { return a.first->CavePriority() > b.first->CavePriority(); });
    return LegLen(suff, caves[1].second) + LegLen(caves[0].second, heli);
  }
  return LegLen(suff, heli);
}

bool NavModule::AtEndOfPathTo(int idx) const {
  const PathFinder* f = pathFinder.Get();
  // The index is compared because 0 means the sufferer in the forward order and the helicopter in
  // the back order; the held path counts only for the order it was queried with.
  return f && f->IsComplete() && f->targetIdx == idx && moveDis >= f->totalLen;
}

int NavModule::CornerCount() const {
  if (WalkMode() == Mode::followFinger) return pathDrawer ? int(pathDrawer->posList.size()) : 0;
  return pathFinder ? int(pathFinder->path.corners.size()) : 0;
}

// Follows WalkMode, so the source changes from the drawn path to the finder's as soon as the
// finger search succeeds.
float NavModule::TotalLen() const {
  if (WalkMode() == Mode::followFinger) return pathDrawer ? pathDrawer->totalLen : 0.0f;
  return pathFinder ? pathFinder->totalLen : 0.0f;
}

}  // namespace ri
