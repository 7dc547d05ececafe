/*
 * Forwards what painting asks of the navigation, the team and the goals to the modules held in G,
 * looking the module up again on every call. When the lookup gives null, queries answer false and
 * commands do nothing, so callers need no checks of their own.
 */
#include "terrain/PaintHooks.h"

#include "actors/GoalModule.h"
#include "actors/RescueTeam.h"
#include "core/G.h"
#include "navigation/NavModule.h"

namespace ri {

bool PaintHooks::IsFollowFinger() const {
  const NavModule* n = G::nav.Get();
  return n && n->IsFollowFinger();
}

bool PaintHooks::HasFoundGoalByFinger() const {
  const NavModule* n = G::nav.Get();
  return n && n->hasFollowFingerFindGoal;
}

bool PaintHooks::ClearAndFindPathDraw(const Vec3& worldPos) {
  NavModule* n = G::nav.Get();
  // Without a navigation module the answer is false as well, which a caller cannot tell from a
  // refusal.
  return n && n->ClearAndFindPathDraw(worldPos);
}

void PaintHooks::AddPathDraw(const Vec3& worldPos) {
  if (NavModule* n = G::nav.Get()) n->AddPathDraw(worldPos);
}

void PaintHooks::SetCanFingerSearchGoal(bool on) {
  if (NavModule* n = G::nav.Get()) n->SetCanFingerSearchGoal(on);
}

void PaintHooks::RefreshPath() {
  if (NavModule* n = G::nav.Get()) n->RefreshPath();
}

void PaintHooks::ClearPathRecorder() {
  if (NavModule* n = G::nav.Get()) n->ClearPathRecorder();
}

void PaintHooks::ClearPathDraw() {
  if (NavModule* n = G::nav.Get()) n->ClearPathDraw();
}

void PaintHooks::ApplyTeamInitPos() {
  if (RescueTeam* t = G::team.Get()) t->ApplyInitPos();
}

void PaintHooks::SetHeliGoalPos(int rescuerIdx) {
  if (GoalModule* g = G::goals.Get()) g->SetHeliGoalPos(rescuerIdx);
}

}  // namespace ri
