#pragma once
// What finger painting asks of the other modules: the team navigation and
// its drawn path (G.nav), the rescue team (G.team) and goals (G.goals), the
// octopus hazards and the tutorial overlay. (The level flow's phase, start
// delay and retries come from G.level, the long-stage camera is G.camera,
// see PaintModule.) The navigation, team and goal calls go to those modules
// through G (nothing while one is unset); the others do nothing (or answer
// "no") by default, so the terrain runs on its own while a module is absent.
#include "platform/core/MathUtil.h"

namespace ri {

class PaintHooks {
 public:
  virtual ~PaintHooks() = default;

  // ---- team navigation ----
  // The navigation follows the finger (mode followFinger).
  virtual bool IsFollowFinger() const;
  // Following the finger has already found a goal.
  virtual bool HasFoundGoalByFinger() const;
  // Clears the drawn path and starts a new one at `worldPos`; false when the
  // navigation refuses (the stroke then does not go on).
  virtual bool ClearAndFindPathDraw(const Vec3& worldPos);
  // Adds a finger position to the path drawer.
  virtual void AddPathDraw(const Vec3& worldPos);
  // Lets the navigation search for a goal from the finger again.
  virtual void SetCanFingerSearchGoal(bool on);
  // Recomputes the rescue team's path.
  virtual void RefreshPath();
  // Clears the path recorder and the drawn path.
  virtual void ClearPathRecorder();
  virtual void ClearPathDraw();

  // ---- rescue team and goals ----
  // The team's current positions become its start positions.
  virtual void ApplyTeamInitPos();
  // Places the helicopter goal at rescuer `rescuerIdx`'s start point.
  virtual void SetHeliGoalPos(int rescuerIdx);

  // ---- hazards ----
  // Hands the painted finger position to every octopus.
  virtual void OnTakoPaintUpdate(const Vec3& /*worldPos*/) {}

  // ---- tutorial ----
  // Tutorial id of the current level (-1: none) and the tutorial page's
  // current step.
  virtual int LevelTutorId() const { return -1; }
  virtual int TutorStep() const { return 0; }
  virtual void StopTutorAnim() {}
  virtual void ShowTutorAnim(int /*tutorIdx*/, int /*animIdx*/) {}
};

}  // namespace ri
