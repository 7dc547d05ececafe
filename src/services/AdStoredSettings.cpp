/*
 * Loads the per-platform ad settings from JSON and bounds the banner offsets.
 */
#include "services/AdStoredSettings.h"

#include <algorithm>

namespace ri {

namespace {
constexpr int kMaxOffsetDp = 2000;
}

void AdStoredSettings::Read(const JsonReader& r) {
  r.Read("useTestAppData", _useTestAppData);
  r.Read("iOSBannerDownOffset", _iOSBannerDownOffset);
  r.Read("androidBannerDownOffset", _androidBannerDownOffset);
  r.Read("iOSAdNetworkId", _iOSAdNetworkId);
  r.Read("androidAdNetworkId", _androidAdNetworkId);
  r.Read("testAdNetworkId", _testAdNetworkId);
  // Clamped after reading, so later pixel arithmetic gets a bounded value: 5000 becomes 2000, and
  // negative offsets down to -2000 are kept.
  _iOSBannerDownOffset = std::clamp(_iOSBannerDownOffset, -kMaxOffsetDp, kMaxOffsetDp);
  _androidBannerDownOffset = std::clamp(_androidBannerDownOffset, -kMaxOffsetDp, kMaxOffsetDp);
}

}  // namespace ri
