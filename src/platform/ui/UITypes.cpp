/*
 * Estimates text size by counting code points per line, without a font: "ab\nc" at size 10 gives
 * 11 by 20.
 */
#include "platform/ui/UITypes.h"

namespace ri {

Vec2 EstimateTextSize(std::string_view text, float pixelSize) {
  if (text.empty() || !(pixelSize > 0)) return Vec2(0);
  int lines = 1;
  int chars = 0;
  int widest = 0;
  for (unsigned char ch : text) {
    if (ch == '\n') {
      widest = std::max(widest, chars);
      chars = 0;
      ++lines;
    } else if ((ch & 0xC0) != 0x80) {  // not a continuation byte
      ++chars;
    }
  }
  // The last line has no '\n' to close it.
  widest = std::max(widest, chars);
  return {0.55f * pixelSize * float(widest), pixelSize * float(lines)};
}

}  // namespace ri
