/*
 * Maps channel values to marker types and keeps the bounds of a lump. The red and blue tables
 * match exact values, so a shade that is off by one, such as red 241, marks nothing, while green
 * accepts a whole range.
 */
#include "level/records/Lump.h"

#include <algorithm>

namespace ri {

LumpType RedLumpType(uint8_t red) {
  switch (red) {
    case 240: return LumpType::rescuer;
    case 140: return LumpType::helicopter;
    case 190: return LumpType::sufferer;
    case 255: return LumpType::rock;
    case 250: return LumpType::diamond;
    case 170: return LumpType::coin;
    case 100: return LumpType::key;
    default: return LumpType::unknow;
  }
}

LumpType GreenLumpType(uint8_t green) { return green >= 151 ? LumpType::goal : LumpType::unknow; }

LumpType BlueLumpType(uint8_t blue) {
  switch (blue) {
    case 255: return LumpType::trap;
    case 127: return LumpType::pos;
    case 160: return LumpType::curvePoint;
    case 220: return LumpType::curvePointEnd;
    case 200: return LumpType::curvePointCross;
    default: return LumpType::unknow;
  }
}

void Lump::Add(int x, int y) {
  // The bounds start inverted, so the first pixel sets all four; adding (5, 7) to a new lump gives
  // 5 to 5 and 7 to 7.
  minX = std::min(minX, x);
  maxX = std::max(maxX, x);
  minY = std::min(minY, y);
  maxY = std::max(maxY, y);
}

Json Lump::Write() const {
  Json j = Json::object();
  j["color"] = color.Write();
  j["minX"] = minX;
  j["maxX"] = maxX;
  j["minY"] = minY;
  j["maxY"] = maxY;
  j["pos"] = pos.Write();
  j["type"] = int(type);
  return j;
}

}  // namespace ri
