/*
 * Keeps a goal marker's object name in step with its type and priority, and moves the marker with
 * the object it follows.
 */
#include "actors/Goal.h"

#include <fmt/format.h>

#include "core/G.h"
#include "core/Level.h"

namespace ri {

namespace {
std::string_view PrefixOf(Goal::Type t) {
  switch (t) {
    case Goal::Type::normal: return "Goal";
    case Goal::Type::heli: return "Heli";
    case Goal::Type::suff: return "Suff";
  }
  return "";
}

bool OnTheWayBack() {
  const Level* l = G::level.Get();
  // Without a level the answer is false, so goals go on following.
  return l && (l->state == LevelState::back || l->state == LevelState::leave);
}
}  // namespace

std::string GoalObjectName(Goal::Type type, float priority) {
  return fmt::format("{}[{}]", PrefixOf(type), FormatTrimmed(priority));
}

void Goal::SetPriority(float p) {
  priorityValue = p;
  RefreshPriorityName();
}

void Goal::RefreshPriorityName() { Object().SetName(GoalObjectName(type, priorityValue)); }

void Goal::Follow() {
  const GameObject* f = follow.Get();
  if (!f || OnTheWayBack()) return;
  Object().SetPosition(f->Position());
}

Goal* AttachGoal(GameObject& o, Goal::Type type, float priority) {
  Goal* g = o.GetComponent<Goal>();
  if (!g) g = o.AddComponent<Goal>();
  g->type = type;
  // Comes after the type is set, because the name is built from both: heli with 999 gives
  // "Heli[999]".
  g->SetPriority(priority);
  return g;
}

}  // namespace ri
