#pragma once
// Tiny level pictures drawn as text for the tests.
#include <map>
#include <string>
#include <vector>

#include "platform/data/Image.h"

namespace ri::test {

// Rows as the picture is viewed: the first string is the top row, the last
// string is row 0 (the bottom row). Each character is looked up in `legend`;
// '.' and characters missing from it are water (all channels 0).
inline Image DrawPicture(const std::vector<std::string>& rows, const std::map<char, Rgba8>& legend) {
  const int h = int(rows.size());
  const int w = h ? int(rows[0].size()) : 0;
  Image img(w, h, Rgba8{0, 0, 0, 255});
  for (int i = 0; i < h; ++i) {
    const int y = h - 1 - i;
    for (int x = 0; x < w && x < int(rows[size_t(i)].size()); ++x) {
      const auto it = legend.find(rows[size_t(i)][size_t(x)]);
      if (it != legend.end()) img.At(x, y) = it->second;
    }
  }
  return img;
}

inline Rgba8 Rgb(int r, int g, int b) { return Rgba8{uint8_t(r), uint8_t(g), uint8_t(b), 255}; }

}  // namespace ri::test
