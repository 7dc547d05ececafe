/*
 * Caps numbers in place and logs each change; values at or below the maximum, negatives included,
 * pass untouched.
 */
#include "level/LevelLimits.h"

#include "platform/core/Log.h"

namespace ri {

void ClampToMax(int& v, int max, std::string_view what) {
  if (v <= max) return;
  log::ErrorF("{} {} is above {}; using {}", what, v, max, max);
  v = max;
}

void ClampToMax(float& v, float max, std::string_view what) {
  // NaN fails this test and becomes max.
  if (v <= max) return;
  log::ErrorF("{} {} is above {}; using {}", what, v, max, max);
  v = max;
}

}  // namespace ri
