#pragma once
// All goals of a level, sorted by priority: the helicopter's and the
// sufferer's goals (made with the module), the picture's static goals and
// the dynamic goals caves and rafts register. Gives their positions in
// forward order (most important first: the sufferer's goal is index 0, the
// helicopter's last) or back order (the same reversed) to the path query.
//
// Sorting is stable: goals of equal priority keep their registration order
// (helicopter, sufferer, static goals in creation order, dynamic goals in
// registration order), so equal keys never swap between refreshes. The
// list is re-sorted on every position request, so current priorities count.
#include <span>
#include <vector>

#include "actors/Goal.h"
#include "actors/IGoal.h"
#include "level/records/IJsonObj.h"
#include "platform/data/Json.h"
#include "platform/scene/Component.h"

namespace ri {

class DrawList;

class GoalModule : public Component, public IJsonObj {
 public:
  static constexpr float kHeliPriority = 999.0f;
  static constexpr float kSuffPriority = 0.0f;
  // "Goal index out of list, index:{0}, length:{1}".
  static constexpr const char* kIndexError = "Goal index out of list, index:{}, length:{}";
  static constexpr const char* kNoPositionError = "Goal record without position, skipped: ";

  ObjRef goalParent;                 // its own object; every goal it makes goes under it
  Ref<Goal> heliGoal;                // type heli, priority 999
  Ref<Goal> suffGoal;                // type suff, priority 0
  std::vector<Ref<Goal>> staticGoals;  // the picture's goals, in creation order
  std::vector<GoalRef> dynamicGoals;   // caves and rafts
  std::vector<GoalRef> goals;          // all of the above, sorted
  std::vector<Vec3> tempGoalPosArr;    // reused by the position requests
  // The rescue team's start points (rescuer 0 and 1), used by
  // SetHeliGoalPos; unset: the current positions of `rescuer0` / `rescuer1`.
  std::function<Vec3(int rescuerIdx)> rescuerStartPos;
  ObjRef rescuer0, rescuer1;

  // The goal at `index` of the sorted list; none (and the error log) outside it.
  IGoal* operator[](int index) const;
  void Set(int index, GoalRef goal);
  int Length() const { return int(goals.size()); }

  // Static goals as GoalJson records.
  JsonRecord ToJson() const override;
  void FromJson(const JsonRecord& json) override;
  // The same from a JSON array of {"pos", "priority"} objects; a record
  // without a position is logged and skipped; anything but an array leaves
  // no static goals.
  void FromJsonValue(const Json& arr);

  // Empties the dynamic goals only.
  void Clear() { dynamicGoals.clear(); }
  // Static goal i at posArr[i] with priority i + 1.
  void SetStaticGoalsFromJata(std::span<const Vec3> posArr);
  // Destroys goals from the end while there are more than `count`, then
  // makes new ones until there are `count`.
  void SetStaticGoalCount(int count);
  void AddStaticGoal(Goal* goal);
  void RemoveStaticGoal(Goal* goal);
  // Also joins / leaves the sorted list at once.
  void AddDynamicGoal(GoalRef goal);
  void RemoveDynamicGoal(const GoalRef& goal);

  // The helicopter's goal and the sufferer's goal sit on these objects each
  // frame (until SetHeliGoalPos for the helicopter's); called at every start.
  void FollowActors(ObjRef leader, ObjRef sufferer);
  // The helicopter's goal moves to rescuer `rescuerIdx`'s start point
  // (0: rescuer 0, else rescuer 1) and stops following the leader.
  void SetHeliGoalPos(int rescuerIdx);

  // The helicopter's and the sufferer's goals, made when missing (by
  // OnCreate, or earlier when a level is built while the scene still loads).
  void MakeOwnGoals();
  // goals = [heli, suff] + static + dynamic, sorted.
  void RefreshGoals();
  void SortGoals();
  // The static goal nearest to `pos` (first in list order on ties); null when none.
  Goal* GetNearestGoal(const Vec3& pos) const;
  // Positions in forward / back order; both return the same shared array.
  const std::vector<Vec3>& GetGoalPosArr();
  const std::vector<Vec3>& GetBackGoalPosArr();
  // Largest priority other than the helicopter's, floored, at least 0.
  float GetMaxPriority() const;
  // Names in forward order (for reports).
  Json GoalsReport();
  // A dark green line between consecutive goals of the sorted list.
  void DebugDraw(DrawList& list) const;

  std::string_view TypeName() const override { return "GoalModule"; }

 protected:
  void OnCreate() override;

 private:
  Goal* MakeGoal(Goal::Type type, float priority);
  void FillPosArr(bool back);
};

}  // namespace ri
