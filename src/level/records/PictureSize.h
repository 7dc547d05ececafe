#pragma once
// The part of a level picture that is read.
#include <cstddef>

namespace ri {

struct PictureSize {
  int width = 0;
  int height = 0;
};

// Sides larger than kMaxLevelPictureSide are cut to it (the lower-left part
// is read) with an error log. A pixel array shorter than width * height, or a
// negative side, is reported and reads as an empty picture.
PictureSize ReadablePictureSize(int width, int height, size_t pixelCount);

}  // namespace ri
