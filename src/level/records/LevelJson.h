#pragma once
// The fully JSON form of a level: every entity with its position and every
// hazard as a GimicJson. Written indented to "Level<n>.json".
#include <string_view>
#include <vector>

#include "level/records/ActorRecords.h"
#include "level/records/GimicJson.h"

namespace ri {

// Defaults (the JSON form leaves them open) follow LevelJata: no tutorial,
// the help sign at (86, -217).
struct LevelJson {
  int tutorID = -1;          // tutorial id; -1 = none
  int weight = 0;            // loop weight
  int theme = 0;             // theme type value (not a table row)
  int levelMode = 0;         // 0 normal, 2 longStage
  Vector2Ser helpMePos{86, -217};
  HeliJson heli;
  SuffererJson sufferer;
  RescuerJson rescuer;
  std::vector<GoalJson> goals;    // absent or null: empty
  std::vector<GimicJson> gimics;  // absent or null: empty
  std::vector<StarJson> stars;    // absent or null: empty

  // A fresh record read from `text`; a malformed text is reported as
  // "Wrong Format : " followed by `name` and gives the defaults.
  static LevelJson FromText(std::string_view text, std::string_view name);

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const LevelJson&, const LevelJson&) = default;
};

}  // namespace ri
