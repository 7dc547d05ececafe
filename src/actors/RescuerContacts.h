#pragma once
// The rescuer's contact table: what a rescuer does when it touches an object
// of a given physics tag. One row per tag and contact kind. A hazard family
// brings the rows of its own tags in its description
// (hazards/HazardFamilies.h), so a row that needs a hazard's state or
// operation lives with that hazard; the rows here are the actors' own
// (caves, rafts, collectibles) and those of hazards without a family yet.
//
// Shared rules, applied before any row: nothing while the level's start is
// delayed (or without a level); nothing once the rescuer is dead (collisions
// and trigger entries by rule, the whirlpool's stay and the cave and raft
// exits because they are the living leader's); a row acts only while the
// level is in phase rescue unless it says `everyState`.
#include <span>
#include <string>
#include <string_view>

#include "platform/scene/Component.h"

namespace ri {

class Rescuer;
struct KnockBack;

enum class RescuerContactKind { collisionEnter, collisionStay, triggerEnter, triggerStay, triggerExit };

struct RescuerContactRow {
  std::string_view tag;
  RescuerContactKind kind;
  bool everyState = false;  // also outside phase rescue
  bool leaderOnly = false;
  void (*act)(Rescuer& self, const Contact& c) = nullptr;
};

// The rescuer's own rows (the registered families' come first).
std::span<const RescuerContactRow> RescuerContactRows();

// A kill row's end: the rescuer dies pushed from `from`, and the run's death
// log names `killer`.
void KillRescuer(Rescuer& self, const Vec3& from, const KnockBack& push, std::string killer);

// Applies the shared rules and the first matching row, the registered
// families' rows before the rescuer's own.
void DispatchRescuerContact(Rescuer& self, RescuerContactKind kind, const Contact& c);

}  // namespace ri
