/*
 * Keeps the level's goals in one priority-ordered list and turns it into position arrays for path
 * queries. Static goals are made and destroyed here, while dynamic goals are only referenced and
 * register themselves. RefreshGoals rebuilds the sorted list from both kinds plus the module's own
 * two goals, so newly made static goals take part only after it has run. Position requests re-sort
 * the existing list without collecting again.
 */
#include "actors/GoalModule.h"

#include <algorithm>
#include <cmath>

#include "level/Prefabs.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace ri {

void GoalModule::OnCreate() { MakeOwnGoals(); }

void GoalModule::MakeOwnGoals() {
  // Each of the three is filled only when missing, so OnCreate, FollowActors and RefreshGoals can
  // all call this in any order without making a second pair.
  if (goalParent.IsNone()) goalParent = &Object();
  if (!heliGoal) heliGoal = MakeGoal(Goal::Type::heli, kHeliPriority);
  if (!suffGoal) suffGoal = MakeGoal(Goal::Type::suff, kSuffPriority);
}

Goal* GoalModule::MakeGoal(Goal::Type type, float priority) {
  GameObject* o = CreateTemplateCopy(GetWorld(), "goal", goalParent.Get());
  return AttachGoal(*o, type, priority);
}

IGoal* GoalModule::operator[](int index) const {
  if (index < 0 || index >= Length()) {
    log::Error(fmt::format(fmt::runtime(kIndexError), index, Length()));
    return nullptr;
  }
  return goals[size_t(index)].Get();
}

void GoalModule::Set(int index, GoalRef goal) {
  if (index < 0 || index >= Length()) {
    log::Error(fmt::format(fmt::runtime(kIndexError), index, Length()));
    return;
  }
  goals[size_t(index)] = goal;
}

JsonRecord GoalModule::ToJson() const {
  std::vector<GoalJson> out;
  for (const Ref<Goal>& r : staticGoals)
    if (const Goal* g = r.Get(); g && !g->IsDestroying()) out.push_back({Vector3Ser(g->pos()), g->priority()});
  return out;
}

void GoalModule::FromJson(const JsonRecord& json) {
  const auto* arr = std::get_if<std::vector<GoalJson>>(&json);
  if (!arr) {
    // Any other kind of record clears the static goals instead of leaving the old ones.
    SetStaticGoalCount(0);
    return;
  }
  // Usable records are gathered before the goal count is set, so a rejected one leaves no gap: if
  // the second of three has a non-finite position, two goals are made, from records 0 and 2. The
  // pointers stay valid because the source array is not changed here.
  std::vector<const GoalJson*> ok;
  for (size_t i = 0; i < arr->size(); ++i) {
    const Vec3 p = (*arr)[i].pos.ToVec3();
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) {
      log::Error(fmt::format("{}{}", kNoPositionError, i));
      continue;
    }
    ok.push_back(&(*arr)[i]);
  }
  SetStaticGoalCount(int(ok.size()));
  for (size_t i = 0; i < ok.size(); ++i) {
    Goal* g = staticGoals[i].Get();
    g->Object().SetPosition(ok[i]->pos.ToVec3());
    g->SetPriority(ok[i]->priority);
  }
}

void GoalModule::FromJsonValue(const Json& arr) {
  std::vector<GoalJson> records;
  if (arr.is_array()) {
    for (size_t i = 0; i < arr.size(); ++i) {
      const Json& e = arr[i];
      if (!e.is_object() || !e.contains("pos")) {
        log::Error(fmt::format("{}{}", kNoPositionError, i));
        continue;
      }
      GoalJson g;
      g.Read(JsonReader(e, "goals"));
      records.push_back(g);
    }
  }
  FromJson(arr.is_array() ? JsonRecord(records) : JsonRecord());
}

void GoalModule::SetStaticGoalsFromJata(std::span<const Vec3> posArr) {
  // Must come first: it leaves one live goal for each position, which the unchecked access in the
  // loop relies on.
  SetStaticGoalCount(int(posArr.size()));
  for (size_t i = 0; i < posArr.size(); ++i) {
    Goal* g = staticGoals[i].Get();
    g->Object().SetPosition(posArr[i]);
    g->SetPriority(float(i + 1));
  }
}

void GoalModule::SetStaticGoalCount(int count) {
  // Dead entries go first, so that the count below covers live goals only and callers can index
  // the list without null checks.
  std::erase_if(staticGoals, [](const Ref<Goal>& r) { return !r.Get() || r->IsDestroying(); });
  // The max matters for a negative count: without it the condition would still hold at size 0 and
  // pop an empty list.
  while (int(staticGoals.size()) > std::max(count, 0)) {
    if (Goal* g = staticGoals.back().Get()) GetWorld().Destroy(&g->Object());
    staticGoals.pop_back();
  }
  while (int(staticGoals.size()) < count) staticGoals.emplace_back(MakeGoal(Goal::Type::normal, float(staticGoals.size() + 1)));
}

void GoalModule::AddStaticGoal(Goal* goal) {
  if (!goal) return;
  if (std::find(staticGoals.begin(), staticGoals.end(), Ref<Goal>(goal)) == staticGoals.end()) staticGoals.emplace_back(goal);
}

void GoalModule::RemoveStaticGoal(Goal* goal) {
  if (!goal) return;
  std::erase(staticGoals, Ref<Goal>(goal));
  GetWorld().Destroy(&goal->Object());
}

void GoalModule::AddDynamicGoal(GoalRef goal) {
  // A goal that is null or already registered is ignored, so registering twice is harmless.
  if (!goal || std::find(dynamicGoals.begin(), dynamicGoals.end(), goal) != dynamicGoals.end()) return;
  dynamicGoals.push_back(goal);
  // A cave or raft made after the last RefreshGoals (a level built while its
  // scene is still being created) counts from the next position request on.
  if (std::find(goals.begin(), goals.end(), goal) == goals.end()) goals.push_back(goal);
}

void GoalModule::RemoveDynamicGoal(const GoalRef& goal) {
  std::erase(dynamicGoals, goal);
  std::erase(goals, goal);
}

void GoalModule::FollowActors(ObjRef leader, ObjRef sufferer) {
  MakeOwnGoals();
  if (Goal* h = heliGoal.Get()) h->follow = leader;
  if (Goal* s = suffGoal.Get()) s->follow = sufferer;
  // Set only once: a later start with another leader keeps the first one as rescuer 0.
  if (rescuer0.IsNone()) rescuer0 = leader;
}

void GoalModule::SetHeliGoalPos(int rescuerIdx) {
  Goal* h = heliGoal.Get();
  if (!h) return;
  // Following has to end before the move, or the goal's next OnFrame would put it back on the
  // leader.
  h->follow.Reset();
  // The fallback: with neither a start-point function nor a rescuer object the goal stays where it
  // is.
  Vec3 p = h->pos();
  if (rescuerStartPos) {
    p = rescuerStartPos(rescuerIdx);
  } else if (const GameObject* r = (rescuerIdx == 0 ? rescuer0 : rescuer1).Get()) {
    p = r->Position();
  }
  h->Object().SetPosition(p);
}

void GoalModule::RefreshGoals() {
  MakeOwnGoals();
  goals.clear();
  if (heliGoal) goals.emplace_back(heliGoal.Get());
  if (suffGoal) goals.emplace_back(suffGoal.Get());
  for (const Ref<Goal>& g : staticGoals)
    if (g) goals.emplace_back(g.Get());
  for (const GoalRef& g : dynamicGoals) goals.push_back(g);
  SortGoals();
}

void GoalModule::SortGoals() {
  // Null entries have to go before the loops below, which use each entry unchecked.
  std::erase_if(goals, [](const GoalRef& g) { return !g; });
  // Insertion sort: stable, in place, and the list is short.
  for (size_t i = 1; i < goals.size(); ++i) {
    // Takes one goal out and shifts larger ones right until its place is free. Priorities 999, 0,
    // 1 become 0, 999, 1 and then 0, 1, 999. The strict comparison stops at an equal priority,
    // which keeps the sort stable.
    GoalRef g = goals[i];
    const float p = g->priority();
    size_t j = i;
    for (; j > 0 && goals[j - 1]->priority() > p; --j) goals[j] = goals[j - 1];
    goals[j] = g;
  }
  // Tells each goal its new place; the number holds until the list next changes.
  for (size_t i = 0; i < goals.size(); ++i) goals[i]->index(int(i));
}

Goal* GoalModule::GetNearestGoal(const Vec3& pos) const {
  Goal* best = nullptr;
  float bestD = 0.0f;
  for (const Ref<Goal>& r : staticGoals) {
    Goal* g = r.Get();
    if (!g || g->IsDestroying()) continue;
    const Vec3 d = g->pos() - pos;
    // The squared distance gives the same order as the distance and saves the root.
    const float d2 = glm::dot(d, d);
    if (!best || d2 < bestD) {
      best = g;
      bestD = d2;
    }
  }
  return best;
}

void GoalModule::FillPosArr(bool back) {
  SortGoals();
  const size_t n = goals.size();
  if (tempGoalPosArr.size() != n) tempGoalPosArr.assign(n, Vec3(0));
  // Backwards with three goals, i = 0, 1, 2 reads entries 2, 1, 0.
  for (size_t i = 0; i < n; ++i) tempGoalPosArr[i] = goals[back ? n - 1 - i : i]->pos();
}

// The next request in either direction overwrites the array, so a caller that needs both orders
// must copy the first.
const std::vector<Vec3>& GoalModule::GetGoalPosArr() {
  FillPosArr(false);
  return tempGoalPosArr;
}

const std::vector<Vec3>& GoalModule::GetBackGoalPosArr() {
  FillPosArr(true);
  return tempGoalPosArr;
}

float GoalModule::GetMaxPriority() const {
  float m = 0.0f;
  for (const GoalRef& g : goals) {
    const IGoal* p = g.Get();
    // The module's own helicopter goal is left out by identity, not by its value; otherwise its
    // 999 would nearly always win.
    if (!p || (heliGoal && p == static_cast<const IGoal*>(heliGoal.Get()))) continue;
    m = std::max(m, p->priority());
  }
  // Priorities 1, 2.5 and the helicopter's 999 give 2.
  return std::max(0.0f, std::floor(m));
}

Json GoalModule::GoalsReport() {
  // Besides ordering, this drops null entries, so the loop can use each goal directly.
  SortGoals();
  Json out = Json::array();
  for (const GoalRef& r : goals) {
    const IGoal* g = r.Get();
    const Vec3 p = g->pos();
    Json e{{"priority", g->priority()}, {"pos", {p.x, p.y, p.z}}};
    // IGoal offers no name, so the cast crosses over to the Component side; a goal that is no
    // component is reported without one.
    if (const auto* c = dynamic_cast<const Component*>(g)) e["name"] = c->Object().Name();
    out.push_back(std::move(e));
  }
  return out;
}

void GoalModule::DebugDraw(DrawList& list) const {
  // Draws the order left by the last sort. Starting at 1 means that an empty list or a single goal
  // gives no line.
  for (size_t i = 1; i < goals.size(); ++i) {
    const IGoal* a = goals[i - 1].Get();
    const IGoal* b = goals[i].Get();
    if (a && b) list.AddLine(a->pos(), b->pos(), {0, 0.7f, 0, 1});
  }
}

}  // namespace ri
