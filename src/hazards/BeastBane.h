#pragma once
// What a beast needs of a hazard that can kill it, seen from the beast. The
// spear, shark, tornado, whirlpool, steam hole, octopus and bomb implement
// IBeastBane beside their Hazard base; the beast finds it on the touched
// object (an octopus arm: on a parent). A BaneRow per tag decides the delay,
// push and smoke of each kind: a family registers the rows of its tags
// (hazards/HazardFamilies.h), the beast keeps those of strikers that have
// no family yet (hazards/beast/Beast.cpp).
#include <span>
#include <string_view>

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
  // The cause a beast's death names in the death log ("spear", "shark",
  // "bomb"); empty: the tag of the touched object.
  virtual std::string_view KillerName() const { return {}; }
  // A whirlpool's radius (0 for the rest).
  virtual float Radius() const { return 0.0f; }
};

// How a killing hazard ends a beast: pushed from the striker (with the blow's
// or the arm's push), blasted straight up, or taken along (the hazard moves
// the body itself).
enum class BaneBlow { fromStriker, armFromStriker, blastUp, taken };

struct BaneRow {
  std::string_view tag;
  bool collision;      // a collision (else a trigger entry; the whirlpool: while inside)
  float delay;         // seconds before it shrinks away
  BaneBlow blow;
  bool smoke;          // bite smoke at the midpoint
  bool needsBane;      // without the hazard's IBeastBane nothing happens
  bool inParent;       // the IBeastBane sits on a parent (octopus arms)
};

}  // namespace ri
