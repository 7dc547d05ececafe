#pragma once
// The hazard kinds' own records of a JSON level. Each travels as compact JSON
// text in GimicJson::extends (see GimicJson::SetExtends / GetExtends).
#include <array>
#include <vector>

#include "level/records/ValueRecords.h"

namespace ri {

struct VulcanoJson {
  float radiusMin = 0;   // nearest rock landing distance
  float radiusMax = 0;   // farthest rock landing distance
  float angleMin = 0;    // landing sector start, degrees
  float angleMax = 0;    // landing sector end, degrees
  float eruptTime = 0;   // seconds
  float sleepTime = 0;   // seconds
  int vulcanoPattern = 0;            // 0 eruption, 1 continuous
  int vulcanoRockAmountPerTime = 0;  // rocks per burst; at most kMaxRockAmount
  float vulcanoRockAmount = 0;       // rocks per second (continuous); at most kMaxRockAmount

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const VulcanoJson&, const VulcanoJson&) = default;
};

struct TornadoJson {
  // The path's control data in the bezier-path utility's JSON form (anchors,
  // controls, closed flag, control mode); an empty object when it has no path.
  Json bezier = Json::object();
  Vector3Ser pathPos;  // world position of the path object

  bool HasPath() const { return bezier.is_object() && !bezier.empty(); }

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const TornadoJson&, const TornadoJson&) = default;
};

struct HunterJson {
  std::array<float, 4> rotationArr{};        // yaw of steps 0..3, degrees
  std::array<float, 4> rotateIntervalArr{};  // durations of steps 0..3, seconds
  int weaponSkin = 0;                        // 0 spear, 1 boomerang
  float angle = 0;                           // attack angle range, degrees
  float radius = 0;                          // attack radius

  // Shorter arrays read with their missing entries 0; longer ones keep four.
  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const HunterJson&, const HunterJson&) = default;
};

struct SharkJson {
  int pattern = 0;  // 0 linear, 1 circle, 2 stay
  float swimRadius = 0;
  float speed = 0;
  float viewDistance = 0;
  Vector3Ser jumpPos;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const SharkJson&, const SharkJson&) = default;
};

struct TakoJson {
  std::vector<float> radiusArr;  // one per entry of GimicJson::posArr
  float selfRadius = 0;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const TakoJson&, const TakoJson&) = default;
};

// Defaults are the trap record's mermaid defaults.
struct MermaidJson {
  int heartCount = 4;  // at most kMaxHeartCount
  float heartBeginAngle = 0;
  float heartFlyDis = 8;
  float heartFlySpeed = 0.12f;
  float heartShootTime = 2;
  float swimTime = 4;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const MermaidJson&, const MermaidJson&) = default;
};

// A raft (portal) goal's ordering key.
struct PortalJson {
  float priority = 0;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const PortalJson&, const PortalJson&) = default;
};

struct SwirlJson {
  float radius = 0;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const SwirlJson&, const SwirlJson&) = default;
};

}  // namespace ri
