#pragma once
// The game's one wrapper over the advertising service. It starts the
// service, keeps one banner (loaded at the bottom of the screen, shown only
// while the game wants it, replaced by a fresh one after each showing), shows
// interstitials at a paced rate and rewarded videos, and tells the caller
// whether a reward was earned.
//
// Everything else talks to ads through the static operations below; they act
// on the one live instance and do nothing (or answer "not ready") when there
// is none, no service, or ads are disabled, so callers then grant rewards
// directly.
//
// Service events arrive on the main loop (the instance pumps the service in
// its per-frame update). One-shot callbacks are cleared before they are
// called, so a callback may set the next one.
#include <functional>
#include <string>

#include "platform/data/JsonRead.h"
#include "platform/scene/Component.h"
#include "platform/scene/Sequence.h"
#include "platform/services/AdService.h"
#include "services/AdStoredSettings.h"

namespace ri {

// The editor-set values of the manager (data/Services.json, "ads.manager").
struct AdManagerConfig {
  std::string _appKeyIOS;
  std::string _appKeyAndroid;
  bool _isInitSdk = true;
  bool _isInitInterstitialAd = true;
  bool _isInitBannerAd = true;
  // Service adapter debug logging: on in developer builds only.
#ifdef NDEBUG
  bool _isShowDebugLog = false;
#else
  bool _isShowDebugLog = true;
#endif
  int _showInterstitialPerCount = 1;
  int _bannerType = 0;  // BannerType
  bool _isNotDisable = true;

  // Overwrites the present keys; the count is at least 1, the type 0 or 1.
  void Read(const JsonReader& r);
};

class AdManager : public Component {
 public:
  enum class BannerState { Idle = 0, Loading = 1, Loaded = 2 };
  enum class BannerType { Rectangle = 0, Banner = 1 };

  // The banner container's translation while loading or hidden (pixels).
  static constexpr float kOffscreenTranslation = 4096.0f;
  static constexpr int kRewardReportFrames = 3;   // end-of-frames after the close
  static constexpr int kBannerReloadFrames = 5;   // end-of-frames before a reload

  struct Setup {
    AdService* service = nullptr;  // outlives the manager
    AdManagerConfig config;
    AdStoredSettings settings;
  };
  explicit AdManager(Setup setup);
  std::string_view TypeName() const override { return "AdManager"; }

  // ---- static operations ----
  static AdManager* Instance();
  // Forgets the live instance (a new world in the same process starts
  // without one; a handle of an old world must not resolve in the new one).
  static void ForgetInstance() { _Instance.Reset(); }
  static bool IsSdkAvailable();
  static void Init(bool isDisable);
  static void OnApplicationPause(bool paused);
  static void DisableAd();
  static void LoadBanner();
  static void ShowBanner();
  static void HideBanner(bool isReLoadNewAd);
  static void HideBanner(BannerType reloadBannerType);
  static bool IsBannerLoaded();
  static BannerType GetBannerType();
  static int GetBannerDownOffset();
  static void SetEventBannerLoaded(std::function<void()> cb);
  static void SetEventOnInterstitialReady(std::function<void()> cb);
  static void SetEventOnInterstitialClosed(std::function<void()> cb);
  static void SetEventOnRewardedVideoAvailabilityChanged(std::function<void(bool)> cb);
  static void SetEventOnRewardedVideoClosed(std::function<void(bool)> cb);
  static void ShowInterstitial();
  static bool IsInterstitialReady();
  static void LoadInterstitial();
  static void ShowRewardedVideo();
  static bool IsRewardedVideoReady();
  // An interstitial or a rewarded video is up (shown and not yet closed).
  static bool IsFullScreenAdShowing();

  // The Android banner offset in pixels (negative: up from the bottom).
  static float AndroidBannerOffsetPixels(int androidBannerDownOffset, float density);
  // Display sizes for placeholders: the configured banner's native size in
  // screen pixels, and how far above the bottom edge it sits (pixels); zero
  // while ads are unavailable.
  static Vec2 BannerNativeSizePixels();
  static float BannerRaisePixels();

  // ---- state (read by tests and the report) ----
  BannerState _bannerState = BannerState::Idle;
  bool _isCalledShowBanner = false;
  bool _isBannerShowed = false;
  bool _isInited = false;
  bool _isRewardedVideoGetRewarded = false;
  AdManagerConfig config;
  AdStoredSettings settings;
  int interstitialRequests = 0;  // ShowInterstitial calls that reached the service

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  std::string GetAppKey() const;
  AdBannerSize ServiceBannerSize() const;
  void ApplyAndroidBannerOffset();
  void RegisterServiceEvents();
  void OnBannerLoaded();
  Task DelayLoadBanner();
  Task ReportReward();

  static inline Ref<AdManager> _Instance;

  AdService* service_ = nullptr;
  std::function<void()> _onBannerLoaded;
  std::function<void()> _onInterstitialReady, _onInterstitialClosed;
  bool fullScreenUp_ = false;
  std::function<void(bool)> _onRewardedVideoAvailabilityChanged;
  std::function<void(bool)> _onRewardedVideoClosed;
  SeqHandle _coroutineDelayLoadBanner;
};

}  // namespace ri
