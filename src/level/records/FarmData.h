#pragma once
// The terrain part of a level picture, and the terrain cell byte.
//
// Cell byte: bits 0..3 hold the height (0..15; pictures give 3..8), bit value
// 16 marks the cell unpaintable, bits 5..7 are 0. Terrain layer i (0 = top)
// is solid where the height is at least 8 - i, so height 8 is the road of the
// top layer.
#include <cstdint>
#include <vector>

#include "platform/data/Image.h"

namespace ri {

// Most terrain layers a level has (FarmGroup's maxLayerCount).
inline constexpr int kMaxLayerCount = 5;

inline constexpr uint8_t kCellHeightMask = 0x0F;
inline constexpr uint8_t kCellUnpaintable = 16;

inline int CellHeight(uint8_t cell) { return cell & kCellHeightMask; }
inline bool IsCellUnpaintable(uint8_t cell) { return (cell & kCellUnpaintable) != 0; }

// The cell byte of one picture pixel: height floor(g / 30) + 3 for green
// g <= 150, else 8; unpaintable when red is 255 (a rock) or 90.
uint8_t CellByteOfPixel(const Rgba8& c);

struct FarmData {
  int width = 0;       // picture width, pixels
  int height = 0;      // picture height, pixels
  int layerCount = 0;  // 1..kMaxLayerCount
  std::vector<uint8_t> grid;  // width * height cell bytes, index x + y * width

  uint8_t At(int x, int y) const { return grid[size_t(y) * size_t(width) + size_t(x)]; }
  uint8_t& At(int x, int y) { return grid[size_t(y) * size_t(width) + size_t(x)]; }
};

}  // namespace ri
