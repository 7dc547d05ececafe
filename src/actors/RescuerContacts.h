#pragma once
// The rescuer's contact table: what a rescuer does when it touches an object
// of a given physics tag. One row per tag and contact kind; each hazard
// family adds its rows here once its component exists (a row that needs a
// hazard's state or operation belongs with that hazard).
//
// Shared rules, applied before any row: nothing while the level's start is
// delayed (or without a level); nothing once the rescuer is dead (collisions
// and trigger entries by rule, the whirlpool's stay and the cave and raft
// exits because they are the living leader's); a row acts only while the
// level is in phase rescue unless it says `everyState`.
#include <span>
#include <string_view>

#include "platform/scene/Component.h"

namespace ri {

class Rescuer;

enum class RescuerContactKind { collisionEnter, collisionStay, triggerEnter, triggerStay, triggerExit };

struct RescuerContactRow {
  std::string_view tag;
  RescuerContactKind kind;
  bool everyState = false;  // also outside phase rescue
  bool leaderOnly = false;
  void (*act)(Rescuer& self, const Contact& c) = nullptr;
};

std::span<const RescuerContactRow> RescuerContactRows();

// Applies the shared rules and every matching row.
void DispatchRescuerContact(Rescuer& self, RescuerContactKind kind, const Contact& c);

}  // namespace ri
