#pragma once
// Placement settings of one entity of a picture level (rescuers, sufferer,
// helicopter; the base of every hazard's TrapJata).
#include <string>

#include "level/records/ValueRecords.h"

namespace ri {

struct EntityJata {
  Vector3Ser pos;         // world position; set by the builder for hazards
  float offsetY = 0;      // world units added to the lump centre's y
  float rotation = 0;     // yaw, degrees
  float scale = 1;        // uniform scale factor
  int skin = 0;           // skin number (octopus)
  std::string skinName;   // skin by name ("beach", "wolf", "soft", "fieldFire", ...)
  std::string colorName;  // colour by name ("red", "white", "gray", "black")

  // (0, offsetY, 0).
  Vec3 Offset() const { return {0, offsetY, 0}; }

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const EntityJata&, const EntityJata&) = default;

 protected:
  void WriteFields(Json& j) const;
};

}  // namespace ri
