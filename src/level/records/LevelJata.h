#pragma once
// The text record of a picture level: what the picture cannot hold (theme,
// camera mode, help sign, per-entity settings, one TrapJata per hazard).
#include <string>
#include <vector>

#include "level/records/EntityJata.h"
#include "level/records/HintRoad.h"
#include "level/records/Lump.h"
#include "level/records/TrapJata.h"

namespace ri {

struct LevelJata {
  std::vector<Lump> lumps;       // never read from text: the picture's scanned lumps
  int tutorID = -1;              // tutorial id; -1 = none
  int weight = 0;                // loop weight 1..5 after the last built-in level; others stay out
  std::string weather;           // with theme 1, any text containing "snow" selects theme row 9
  int cameraFollow = 0;          // 2 = level mode longStage, else normal
  Vector2Ser helpMePos{86, -217};  // help sign position in the opening
  int helpMeDirH = 1;            // help sign horizontal direction
  int helpMeDirV = 1;            // help sign vertical direction
  int theme = 0;                 // row of the theme table
  int ocean = 0;                 // carried, not used
  float oceanScale = 1;          // carried, not used
  float oceanFoam = 0;           // carried, not used
  int oceanTex = 0;              // carried, not used
  EntityJata helicopter;
  EntityJata rescuer;            // both rescuers
  EntityJata sufferer;
  std::vector<TrapJata> traps;   // one per hazard, matched to trap lumps sorted by x
  std::vector<HintStroke> hintRoad;  // the winning road the hint shows (level/records/HintRoad.h)

  // Row of the theme table this record selects: 9 (snowy ice) when `theme` is
  // 1 and `weather` contains "snow" anywhere, else `theme`.
  int ThemeRow() const;

  // Reads every key but `lumps`.
  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const LevelJata&, const LevelJata&) = default;
};

}  // namespace ri
