#pragma once
// The advertising service the game's ad wrapper drives: one banner at the
// bottom of the screen, interstitials and rewarded videos, with the events a
// mediation service raises. Events are delivered only from Pump(), which the
// owner calls once per frame on the main loop: never from inside a call, so
// a handler may call the service again freely.
//
// The banner sits in a native container whose vertical translation (pixels,
// positive moves it down, toward and past the bottom edge) places it; the
// owner moves it off-screen while it is loading or hidden.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/MathUtil.h"

namespace ri {

enum class AdBannerSize { rectangle = 0, banner = 1 };  // medium rectangle, standard banner

struct AdServiceEvents {
  std::function<void()> bannerLoaded;
  std::function<void()> interstitialReady;
  std::function<void()> interstitialClosed;
  std::function<void(bool available)> rewardedVideoAvailabilityChanged;
  std::function<void()> rewardedVideoRewarded;
  std::function<void()> rewardedVideoClosed;
};

class AdService {
 public:
  virtual ~AdService() = default;

  virtual void SetEvents(AdServiceEvents events) = 0;

  // Start-up.
  virtual void Init(std::string_view appKey) = 0;
  // The key the service accepts for test traffic.
  virtual std::string TestAppKey() const = 0;
  virtual void SetNetworkStateTracking(bool on) = 0;
  virtual void ValidateIntegration() = 0;
  virtual void SetAdapterDebug(bool on) = 0;
  virtual void OnApplicationPause(bool paused) = 0;

  // Banner.
  virtual void LoadBanner(AdBannerSize size) = 0;
  virtual void DisplayBanner() = 0;
  virtual void HideBanner() = 0;
  virtual void DestroyBanner() = 0;
  // Posted to the view side and applied on the next Pump; skipped while no
  // banner container exists.
  virtual void SetBannerTranslationY(float pixels) = 0;

  // Interstitial.
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void ShowInterstitial() = 0;

  // Rewarded video (loads itself after start-up and after each showing).
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual void ShowRewardedVideo() = 0;
  virtual void ClearRewardedVideoServerParameters() = 0;

  // Display sizes: the banner's native size in density-independent pixels.
  virtual Vec2 BannerSizeDp(AdBannerSize size) const = 0;

  // Delivers due events and advances the service's own clock by one frame.
  virtual void Pump() = 0;
};

}  // namespace ri
