#pragma once
// Per-platform advertising settings (data/Services.json, "ads.settings"):
// whether the service's test app data is used, how far above the bottom edge
// the banner sits on each platform (density-independent pixels), and the ad
// network's application ids.
#include <string>

#include "platform/data/JsonRead.h"

namespace ri {

struct AdStoredSettings {
  bool _useTestAppData = true;
  int _iOSBannerDownOffset = 40;
  int _androidBannerDownOffset = 50;
  std::string _iOSAdNetworkId;
  std::string _androidAdNetworkId;
  // The ad network id used instead while test data is on.
  std::string _testAdNetworkId;

  void Read(const JsonReader& r);

  // The Android offset negated (the banner moves up by it).
  int GetAndroidBannerDownOffset() const { return -_androidBannerDownOffset; }
  int GetIosBannerDownOffset() const { return _iOSBannerDownOffset; }
  // The Android ad network id, or the test id while test data is used.
  const std::string& GetAndroidAdNetworkId() const {
    return _useTestAppData ? _testAdNetworkId : _androidAdNetworkId;
  }
  bool IsUseTestAppData() const { return _useTestAppData; }
};

}  // namespace ri
