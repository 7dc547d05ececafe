/*
 * Decides how much of a picture may be read, so that callers can index its pixels within bounds.
 */
#include "level/records/PictureSize.h"

#include <algorithm>

#include "level/records/LevelLimits.h"
#include "platform/core/Log.h"

namespace ri {

PictureSize ReadablePictureSize(int width, int height, size_t pixelCount) {
  // The signs are tested first because a negative side cast to size_t would become a huge number.
  // The product is taken in size_t so that two large sides don't overflow an int.
  if (width < 0 || height < 0 || size_t(width) * size_t(height) > pixelCount) {
    log::ErrorF("Level picture of {}x{} holds {} pixels; read as empty", width, height, pixelCount);
    return {};
  }
  PictureSize s{std::min(width, kMaxLevelPictureSide), std::min(height, kMaxLevelPictureSide)};
  if (s.width != width || s.height != height) {
    log::ErrorF("Level picture of {}x{} is larger than {}x{}; reading its lower-left {}x{}", width, height,
                kMaxLevelPictureSide, kMaxLevelPictureSide, s.width, s.height);
  }
  return s;
}

}  // namespace ri
