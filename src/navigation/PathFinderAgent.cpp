/*
 * Moves a walker along complete navigation paths at two rhythms: a periodic query picks the target
 * and the path, and each frame advances a distance along that path and places the object there.
 * FindPath sets the state that OnFrame reads to choose the speed. OnFrame does nothing until the
 * wait begun by Restart has passed and the owner has set canFindPath.
 */
#include "navigation/PathFinderAgent.h"

#include <algorithm>
#include <limits>

#include "core/G.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/core/Log.h"

namespace ri {

void PathFinderAgent::OnCreate() {
  pathFinder = CreatePathFinder(GetWorld(), "FathFinder_" + Object().Name());
}

void PathFinderAgent::OnDestroyed() {
  // The finder sits on an object of its own without a parent, so it has to be destroyed
  // explicitly.
  if (PathFinder* f = pathFinder.Get()) GetWorld().Destroy(&f->Object());
  RemoveWanderPos();
}

void PathFinderAgent::ReadSpeeds(const Json& v) {
  if (const auto it = v.find("walkSpeed"); it != v.end() && it->is_number()) walkSpeed = it->get<float>();
  if (const auto it = v.find("runSpeed"); it != v.end() && it->is_number()) runSpeed = it->get<float>();
}

void PathFinderAgent::Restart() {
  // The largest float passes the period test on the first allowed frame; adding dt to it does not
  // overflow, since so small an addend is rounded away.
  findPathTick = std::numeric_limits<float>::max();
  delayCanFindPath = false;
  wanderDir = 1;
  // Without this, the wait of an earlier Restart could open the gate too soon.
  StopSequence(delaySeq_);
  delaySeq_ = StartSequence(DelayCanFindPath());
}

Task PathFinderAgent::DelayCanFindPath() {
  co_await WaitSeconds{kStartDelay};
  delayCanFindPath = true;
}

void PathFinderAgent::SetWanderPos(const Vec3& pos0, const Vec3& pos1) {
  GameObject* parent = markerParent.Get();
  if (!parent && G::gimmick) parent = G::gimmick->parent.Get();
  World& w = GetWorld();
  const auto ensure = [&](ObjRef& slot, const char* name) {
    GameObject* o = slot.Get();
    if (!o || o->IsDestroying()) {
      o = CreateTemplateCopy(w, "pin", parent);
      o->SetName(name);
      slot = o;
    }
    return o;
  };
  ensure(wanderPosObj0, "wanderPos0")->SetPosition(pos0);
  ensure(wanderPosObj1, "wanderPos1")->SetPosition(pos1);
}

void PathFinderAgent::RemoveWanderPos() {
  for (ObjRef* r : {&wanderPosObj0, &wanderPosObj1}) {
    if (GameObject* o = r->Get()) GetWorld().Destroy(o);
    r->Reset();
  }
}

bool PathFinderAgent::HasWanderPos() const {
  const GameObject* a = wanderPosObj0.Get();
  const GameObject* b = wanderPosObj1.Get();
  return a && b && !a->IsDestroying() && !b->IsDestroying();
}

GameObject* PathFinderAgent::CurrentWanderPos() const {
  return wanderDir < 0 ? wanderPosObj0.Get() : wanderPosObj1.Get();
}

void PathFinderAgent::FindPath() {
  PathFinder* f = pathFinder.Get();
  if (!f) return;
  targetList.clear();
  if (onRequestTargets) onRequestTargets(targetList);
  const bool wander = HasWanderPos();
  // Last in the list means least wanted. HasWanderPos has ruled out a dying marker, so the
  // clean-up below keeps it last and the test on the reached index holds: with two targets and the
  // marker, index 2 means idle and index 1 means run.
  if (wander) targetList.push_back(CurrentWanderPos());
  // Destroyed targets drop out, so targetIdx indexes targetList as it stands.
  std::erase_if(targetList, [](const ObjRef& t) { return !t.Get() || t->IsDestroying(); });
  targetPos_.clear();
  for (const ObjRef& t : targetList) targetPos_.push_back(t->Position());
  moveDis = 0.0f;
  if (targetPos_.empty()) {
    // Nothing to head for: stand still rather than walk the old path again.
    if (!loggedNoTargets_) log::Error(std::string(kNoTargetsError) + Object().Name());
    loggedNoTargets_ = true;
    f->Clear();
    return;
  }
  loggedNoTargets_ = false;
  const int reached = f->FindPath(Object().Position(), targetPos_);
  if (reached >= 0) {
    state = wander && size_t(reached) + 1 == targetPos_.size() ? State::idle : State::run;
  }
  // An agent standing on its goal gets a path of almost no length at each query; without the
  // threshold onReachGoal would fire again every time.
  if (f->totalLen > kRearmLength) isReachGoal = false;
}

bool PathFinderAgent::RefreshPos() {
  const PathFinder* f = pathFinder.Get();
  if (!f || !f->IsComplete()) return false;
  bool isEnd = false;
  const Vec3 pos = f->GetPos(moveDis, isEnd);
  Object().SetPosition(pos);
  // Faces a point one unit further on, levelled to the agent's own height so that it does not tilt
  // on slopes.
  Vec3 look = f->GetPos(moveDis + 1.0f);
  look.y = pos.y;
  Object().LookAt(look);
  if (isEnd && !isReachGoal) {
    isReachGoal = true;
    if (onReachGoal) onReachGoal();
  }
  return isEnd;
}

void PathFinderAgent::OnFrame() {
  if (!canFindPath || !delayCanFindPath) return;
  const float dt = GetWorld().GetClock().dt;
  findPathTick += dt;
  if (findPathTick >= kQueryPeriod) {
    findPathTick = 0.0f;
    FindPath();
  }
  const PathFinder* f = pathFinder.Get();
  if (!f || f->targetIdx < 0) return;
  if (state == State::idle) {
    if (!HasWanderPos()) return;
    moveDis += walkSpeed * dt;
    const bool atEnd = RefreshPos();
    const Vec3 here = Object().Position();
    Vec3 wp = CurrentWanderPos()->Position();
    wp.y = here.y;
    // A wander point the mesh cannot reach exactly ends the path a little
    // short of it: the end of the path is the end of the beat as well.
    if (atEnd || glm::distance(here, wp) < kWanderTurnDistance) {
      wanderDir = -wanderDir;
      // A value of at least kQueryPeriod makes the next allowed frame query, now toward the other
      // marker.
      findPathTick = 1.0f;
    }
  } else {
    moveDis += runSpeed * dt;
    RefreshPos();
  }
}

}  // namespace ri
