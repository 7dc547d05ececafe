#pragma once
// A lump: one 4-connected region of a level picture whose pixels map to the
// same marker type in one colour channel (see LevelMakerLumps).
#include <climits>
#include <cstdint>

#include "level/records/ValueRecords.h"

namespace ri {

enum class LumpType : int {
  unknow = 0,
  rescuer = 1,
  helicopter = 2,
  sufferer = 3,
  rock = 4,
  trap = 5,
  goal = 6,
  pos = 7,
  star = 8,  // never produced by a picture
  diamond = 9,
  coin = 10,
  key = 11,
  curvePoint = 12,
  curvePointEnd = 13,
  curvePointCross = 14,
};

// The colour table, one channel at a time; any other value is `unknow`.
// Red: 240 rescuer, 140 helicopter, 190 sufferer, 255 rock, 250 diamond,
// 170 coin, 100 key. Green: 151..255 goal. Blue: 255 trap, 127 pos,
// 160 curvePoint, 220 curvePointEnd, 200 curvePointCross.
LumpType RedLumpType(uint8_t red);
LumpType GreenLumpType(uint8_t green);
LumpType BlueLumpType(uint8_t blue);

struct Lump {
  Color32Ser color;     // colour of the region's first pixel in scan order
  int minX = INT_MAX;   // inclusive pixel bounds; empty until a pixel joins
  int maxX = INT_MIN;
  int minY = INT_MAX;
  int maxY = INT_MIN;
  Vector3Ser pos;       // centre of the bounds in world units (SetupLumpCenter)
  LumpType type = LumpType::unknow;

  // Widens the bounds to hold pixel (x, y).
  void Add(int x, int y);

  // Lumps are written as part of a LevelJata and never read from text.
  Json Write() const;
  friend bool operator==(const Lump&, const Lump&) = default;
};

}  // namespace ri
