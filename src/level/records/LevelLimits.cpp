/*
 * Logs and applies the upper limits for values, counts and text sizes that come from level data.
 * Lower limits are left to the callers.
 */
#include "level/records/LevelLimits.h"

#include "platform/core/Log.h"

namespace ri {

void ClampToMax(int& v, int max, std::string_view what) {
  if (v <= max) return;
  log::ErrorF("{} {} is above {}; using {}", what, v, max, max);
  v = max;
}

void ClampToMax(float& v, float max, std::string_view what) {
  // A NaN fails this comparison as well, so it is logged and replaced by `max` and does not pass
  // through.
  if (v <= max) return;
  log::ErrorF("{} {} is above {}; using {}", what, v, max, max);
  v = max;
}

bool LevelRecordTextFits(std::string_view text, std::string_view name) {
  if (text.size() <= kMaxLevelRecordBytes) return true;
  log::ErrorF("{}: level record of {} bytes is above {}; using the defaults", name, text.size(), kMaxLevelRecordBytes);
  return false;
}

void ReportCountAboveMax(size_t count, int max, std::string_view what) {
  log::ErrorF("{} holds {} entries, above {}; keeping the first {}", what, count, max, max);
}

}  // namespace ri
