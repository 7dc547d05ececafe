#pragma once
// Which kinds of actor or target can be reached over the navigation mesh
// from one point (PortalFind flags, see actors/Portal.h): the team's
// leader, the sufferer, any bait, any living hunter, any fight (by its
// fighting smoke), any idle or running beast. One path query per kind, over
// all of that kind's positions at once; a kind with nothing to look for
// makes no query and stays clear.
//
// Caves ask from their own opening, rafts from the goal beside each pier.
// The target list is reused, so a refresh allocates nothing once grown.
#include <vector>

#include "platform/core/MathUtil.h"

namespace ri {

class PathFinder;

class PortalReach {
 public:
  // The flags reachable from `from` with `finder`.
  int Find(PathFinder& finder, const Vec3& from);

 private:
  // Adds `flag` when a path from `from` completes at any of targets_.
  int Try(PathFinder& finder, const Vec3& from, int flag);
  std::vector<Vec3> targets_;
};

// A repeating countdown of `period` seconds: true on the first call and then
// once per period. A non-positive period is taken as one frame.
struct RepeatTick {
  float left = 0.0f;
  bool Step(float dt, float period) {
    left -= dt;
    if (left > 0.0f) return false;
    left = period > 0.0f ? period : 0.0f;
    return true;
  }
};

}  // namespace ri
