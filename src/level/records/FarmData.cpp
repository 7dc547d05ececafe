/*
 * Packs a pixel's terrain height and unpaintable flag into one byte.
 */
#include "level/records/FarmData.h"

namespace ri {

uint8_t CellByteOfPixel(const Rgba8& c) {
  // Integer division: g 89 gives 2 + 3 = 5.
  const int height = c.g <= 150 ? c.g / 30 + 3 : 8;
  uint8_t cell = uint8_t(height);
  if (c.r == 255 || c.r == 90) cell |= kCellUnpaintable;
  return cell;
}

}  // namespace ri
