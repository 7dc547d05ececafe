#pragma once
// One hazard of a picture level: EntityJata plus the hazard's settings. The
// records of a level's `traps` are matched in order to its trap lumps sorted
// by x. Which kind reads which field is noted per field.
#include <string>
#include <string_view>

#include "level/records/EntityJata.h"

namespace ri {

struct TrapJata : EntityJata {
  std::string type;        // hazard kind, compared ignoring case ("vulcano", "beast", ...)
  int flip = 0;            // steam: negative mirrors the area along x
  float angle = 0;         // hunter: attack angle range, degrees
  float radius = 0;        // hunter attack radius (0 = 100); shark view distance; octopus radius
  float radiusMin = 0;     // volcano: nearest rock landing distance
  float radiusMax = 0;     // volcano: farthest rock landing distance
  float angleMin = 0;      // volcano: landing sector start, degrees
  float angleMax = 0;      // volcano: landing sector end, degrees
  float radius0 = -1;      // octopus: radius of areas 0..3; negative = use `radius`
  float radius1 = -1;
  float radius2 = -1;
  float radius3 = -1;
  int pattern = 0;         // volcano: 0 eruption, 1 continuous; shark: 0 linear, 1 circle, 2 stay
  float rockAmount = 0;    // volcano: rocks per burst (pattern 0) or per second (pattern 1); at most kMaxRockAmount
  float interval0 = 0;     // volcano: eruption time, seconds
  float interval1 = 0;     // volcano: sleep time, seconds
  int posIdx0 = -1;        // indices into the level's "pos" points sorted by x; -1 = none
  int posIdx1 = -1;
  int posIdx2 = -1;
  int posIdx3 = -1;
  Vector3Ser pos0;         // the points named by posIdx0..3, filled by the builder
  Vector3Ser pos1;
  Vector3Ser pos2;
  Vector3Ser pos3;
  float rotation1 = 0;     // hunter: yaw of steps 1..3, degrees (step 0 is `rotation`)
  float rotation2 = 0;
  float rotation3 = 0;
  float rotateInterval0 = 0;  // hunter: duration of rotation steps 0..3, seconds
  float rotateInterval1 = 0;
  float rotateInterval2 = 0;
  float rotateInterval3 = 0;
  std::string weapon;      // hunter: "spear" or "boomerang"
  float speed = 0;         // shark: swimming speed; <= 0 forces pattern stay
  float swimRadius = 0;    // shark: circling radius
  bool isUndead = false;   // octopus: cannot be killed
  int heartCount = 4;      // mermaid: hearts per volley; at most kMaxHeartCount
  float heartBeginAngle = 0;   // mermaid: angle of the first heart, degrees
  float heartFlyDis = 8;       // mermaid: flight distance of a heart
  float heartFlySpeed = 0.12f; // mermaid: heart flight speed, units per frame
  float heartShootTime = 2;    // mermaid: seconds between volleys
  float swimTime = 4;          // mermaid: swimming time, seconds
  int tornadoDir = 1;      // tornado: negative reverses its curve's points

  // True when `type` equals `kind` ignoring ASCII case ("Beast" is "beast").
  bool IsType(std::string_view kind) const;

  // posIdx0..3, pos0..3 and radius0..3 by number (i in 0..3; others clamp).
  int& PosIdx(int i);
  int PosIdx(int i) const;
  Vector3Ser& PosN(int i);
  const Vector3Ser& PosN(int i) const;
  float RadiusN(int i) const;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const TrapJata&, const TrapJata&) = default;
};

// ASCII case-insensitive equality.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

}  // namespace ri
