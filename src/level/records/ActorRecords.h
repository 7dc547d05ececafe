#pragma once
// Records of the rescue actors, goals and collectibles in a JSON level.
#include "level/records/ValueRecords.h"

namespace ri {

struct HeliJson {
  Vector3Ser pos;
  float eulY = 0;  // yaw, degrees

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const HeliJson&, const HeliJson&) = default;
};

struct SuffererJson {
  Vector3Ser pos;
  float eulY = 0;  // yaw, degrees
  int skin = 0;    // 0 origin, 1 ice_man, 2 girl, 3 penguin, 4 mermaid

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const SuffererJson&, const SuffererJson&) = default;
};

struct RescuerJson {
  Vector3Ser pos0;   // rescuer 0 (the leader)
  Vector3Ser pos1;   // rescuer 1
  float eulY0 = 0;   // yaw of rescuer 0, degrees

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const RescuerJson&, const RescuerJson&) = default;
};

struct GoalJson {
  Vector3Ser pos;
  float priority = 0;  // ordering key of the goal

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const GoalJson&, const GoalJson&) = default;
};

struct StarJson {
  Vector3Ser pos;
  int type = 0;  // 0 star, 1 coin, 2 gem, 3 key

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const StarJson&, const StarJson&) = default;
};

}  // namespace ri
