#pragma once
// The local stand-in for the advertising service, so every ad path of the
// game runs on a desktop and in tests:
// - loads take `loadFrames` frames and succeed when the kind's fill flag is
//   on (flags can change at run time);
// - the banner is a labelled rectangle at the bottom of the screen, placed by
//   its container's vertical translation;
// - an interstitial is a full-screen test page with a close button; a
//   rewarded video a full-screen test page with "Grant reward" and "Deny";
//   with `autoAnswer` (headless runs) a page answers itself after
//   `autoAnswerFrames` frames, granting per `autoGrantReward`;
// - the reward event of a granted video arrives `rewardEventDelayFrames`
//   frames after the close event (0: just before it), as real networks do;
// - every call is appended to the service log.
// The pages live on their own canvas above every other, kept across scene
// loads, built when first needed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/JsonRead.h"
#include "platform/scene/GameObject.h"
#include "platform/services/AdService.h"

namespace ri {

class ServiceLog;
class World;

struct LocalAdSettings {
  bool bannerFill = true;
  bool interstitialFill = true;
  bool rewardedVideoFill = true;
  int loadFrames = 30;
  bool autoAnswer = false;
  int autoAnswerFrames = 90;
  bool autoGrantReward = true;
  int rewardEventDelayFrames = 1;
  std::string testAppKey;
  Vec2 rectangleSizeDp{300, 250};
  Vec2 bannerSizeDp{320, 50};

  // Overwrites the present keys; counts are clamped to 0..3600 frames.
  void Read(const JsonReader& r);
};

class LocalAdService final : public AdService {
 public:
  LocalAdService(World& world, LocalAdSettings settings, ServiceLog* log);

  void SetEvents(AdServiceEvents events) override { events_ = std::move(events); }
  void Init(std::string_view appKey) override;
  std::string TestAppKey() const override { return settings_.testAppKey; }
  void SetNetworkStateTracking(bool on) override;
  void ValidateIntegration() override;
  void SetAdapterDebug(bool on) override;
  void OnApplicationPause(bool paused) override;

  void LoadBanner(AdBannerSize size) override;
  void DisplayBanner() override;
  void HideBanner() override;
  void DestroyBanner() override;
  void SetBannerTranslationY(float pixels) override;

  void LoadInterstitial() override;
  bool IsInterstitialReady() const override { return interstitialReady_; }
  void ShowInterstitial() override;

  bool IsRewardedVideoAvailable() const override { return rewardedAvailable_; }
  void ShowRewardedVideo() override;
  void ClearRewardedVideoServerParameters() override;

  Vec2 BannerSizeDp(AdBannerSize size) const override;

  void Pump() override;

  // ---- the test pages, as the player sees them ----
  enum class Page { none, interstitial, rewardedVideo };
  Page ShownPage() const { return page_; }
  // The page's buttons: close an interstitial; grant or deny a rewarded video.
  void AnswerPage(bool grantReward);
  bool BannerLoaded() const { return bannerLoaded_; }
  bool BannerDisplayed() const { return bannerLoaded_ && bannerDisplayed_; }
  // The container's applied translation (pixels, positive down).
  float BannerTranslationY() const { return bannerTranslation_; }
  bool Initialized() const { return initialized_; }
  bool Paused() const { return paused_; }

  LocalAdSettings& Settings() { return settings_; }

  struct Stats {
    int bannerLoads = 0;
    int bannerDisplays = 0;
    int interstitialsShown = 0;
    int rewardedVideosShown = 0;
    int rewardsGranted = 0;
  };
  const Stats& GetStats() const { return stats_; }

  // Names of the page objects, for tests and scripted clicks.
  static constexpr const char* kCanvasName = "AdTestPages";

 private:
  enum class EventKind : uint8_t {
    bannerLoadDone,
    interstitialLoadDone,
    rewardedLoadDone,
    interstitialClosed,
    rewardedAvailability,
    rewarded,
    rewardedClosed,
  };
  struct Due {
    int64_t frame;
    EventKind kind;
    bool value;
  };
  void Schedule(int64_t inFrames, EventKind kind, bool value = false);
  void Deliver(const Due& d);
  void Log(std::string_view event, const Json& fields = Json::object());
  void StartRewardedLoad();

  // The view side: canvas, banner rectangle and pages.
  GameObject* EnsureCanvas();
  void BuildPages(GameObject* root);
  void RefreshBannerView();
  void ShowPageView(Page p);

  World& world_;
  LocalAdSettings settings_;
  ServiceLog* log_;
  AdServiceEvents events_;
  std::vector<Due> due_;
  std::vector<Due> delivering_;
  int64_t frame_ = 0;

  bool initialized_ = false;
  bool paused_ = false;
  bool adapterDebug_ = false;

  bool bannerLoading_ = false;
  bool bannerLoaded_ = false;
  bool bannerDisplayed_ = false;
  AdBannerSize bannerSize_ = AdBannerSize::rectangle;
  bool translationPosted_ = false;
  float postedTranslation_ = 0;
  float bannerTranslation_ = 0;

  bool interstitialLoading_ = false;
  bool interstitialReady_ = false;
  bool rewardedLoading_ = false;
  bool rewardedAvailable_ = false;

  Page page_ = Page::none;
  int64_t pageShownAt_ = 0;
  Stats stats_;

  ObjRef canvas_, banner_, bannerLabel_, interstitialPage_, rewardedPage_;
};

}  // namespace ri
