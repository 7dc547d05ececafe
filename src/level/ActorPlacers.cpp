/*
 * Keeps the program's one set of placers in a function-local static, which is ready whenever it is
 * first used.
 */
#include "level/ActorPlacers.h"

namespace ri {

namespace {

ActorPlacers& Registered() {
  static ActorPlacers placers;
  return placers;
}

}  // namespace

void SetActorPlacers(const ActorPlacers& placers) { Registered() = placers; }

const ActorPlacers& RegisteredActorPlacers() { return Registered(); }

}  // namespace ri
