#pragma once
// What a beast needs of a hazard that can kill it, seen from the beast. The
// spear, shark, tornado, whirlpool, steam hole, octopus and bomb implement
// it beside their Hazard base; the beast finds it on the touched object (an
// octopus arm: on a parent). The beast's contact table (Beast.cpp) decides
// the delay, push and smoke of each kind.
#include <span>

#include "platform/core/MathUtil.h"

namespace ri {

class Rigidbody;
class GameObject;

class IBeastBane {
 public:
  virtual ~IBeastBane() = default;
  // Deadly now: a flying spear, a dangerous shark or tornado, an
  // unexploded bomb, a whirlpool not yet spent. Steam holes and arms always.
  virtual bool IsDanger() const = 0;
  // Told once a beast dies of it, with the bodies it takes along (a spear
  // stops, a tornado or whirlpool carries them, a bomb or hole bursts).
  virtual void OnStruck(GameObject& beast, std::span<Rigidbody* const> bodies) = 0;
  // Where the blow comes from (an octopus: its own position).
  virtual Vec3 StrikerPosition() const = 0;
  // A whirlpool's radius (0 for the rest).
  virtual float Radius() const { return 0.0f; }
};

}  // namespace ri
