/*
 * Tests AdManager against a recording service, FakeAds, held in memory beside the stored
 * preferences. Control runs both ways: static AdManager calls end up as strings in the service's
 * call list, and the tests raise events through the handlers the manager registered. Results that
 * depend on waiting, such as a late reward or a banner reload, are stepped frame by frame through
 * the World. The manager is a single instance for the process, so tests that need several build
 * each in a world of its own, and the fixture resets process state after every test.
 */
#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include <fmt/format.h>

#include <optional>
#include <string>
#include <vector>

#include "meta/record/MyPrefs.h"
#include "platform/core/Device.h"
#include "platform/data/Prefs.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "services/AdBannerIndicator.h"
#include "services/AdManager.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A scriptable advertising service: readiness is set by the test, events are
// raised by the test between frames (as the real service raises them on the
// main loop), and every call is written down.
struct FakeAds final : AdService {
  // The handlers the manager passes to SetEvents. Calling one, as in ads.ev.bannerLoaded(), plays
  // the service's part, so a manager must have been made with this service first.
  AdServiceEvents ev;
  std::vector<std::string> calls;
  bool interstitialReady = true;
  bool rewardedAvailable = true;
  std::string initKey;

  void SetEvents(AdServiceEvents e) override { ev = std::move(e); }
  void Init(std::string_view key) override {
    initKey = key;
    calls.push_back("Init");
  }
  std::string TestAppKey() const override { return "service-test-key"; }
  void SetNetworkStateTracking(bool) override { calls.push_back("SetNetworkStateTracking"); }
  void ValidateIntegration() override { calls.push_back("ValidateIntegration"); }
  void SetAdapterDebug(bool on) override { calls.push_back(fmt::format("SetAdapterDebug({})", on)); }
  void OnApplicationPause(bool p) override { calls.push_back(fmt::format("Pause({})", p)); }
  void LoadBanner(AdBannerSize s) override {
    calls.push_back(s == AdBannerSize::banner ? "LoadBanner(banner)" : "LoadBanner(rectangle)");
  }
  void DisplayBanner() override { calls.push_back("DisplayBanner"); }
  void HideBanner() override { calls.push_back("HideBanner"); }
  void DestroyBanner() override { calls.push_back("DestroyBanner"); }
  void SetBannerTranslationY(float px) override { calls.push_back(fmt::format("Translate({})", px)); }
  void LoadInterstitial() override { calls.push_back("LoadInterstitial"); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override { calls.push_back("ShowInterstitial"); }
  bool IsRewardedVideoAvailable() const override { return rewardedAvailable; }
  void ShowRewardedVideo() override { calls.push_back("ShowRewardedVideo"); }
  void ClearRewardedVideoServerParameters() override { calls.push_back("ClearRewardedVideoServerParameters"); }
  Vec2 BannerSizeDp(AdBannerSize s) const override { return s == AdBannerSize::banner ? Vec2(320, 50) : Vec2(300, 250); }
  void Pump() override {}

  // Matches the whole string, arguments included: "LoadBanner(banner)" and "LoadBanner(rectangle)"
  // are counted apart.
  size_t Count(std::string_view call) const { return size_t(std::count(calls.begin(), calls.end(), call)); }
};

struct AdManagerTest : ::testing::Test {
  // Members are destroyed in reverse order, so the world and the manager in it go before the
  // service and the store they use. Keep `w` below both.
  PrefsStore store;
  FakeAds ads;
  World w;
  AdManagerConfig config;
  AdStoredSettings settings;
  AdManager* m = nullptr;

  void SetUp() override {
    store.OpenInMemory();
    MyPrefs::SetStore(&store);
    config._appKeyAndroid = "android-key";
  }
  // Runs while the fixture's members still exist, so the statics are reset before the store they
  // point to is gone.
  void TearDown() override { test::ResetProcessStatics(); }
  AdManager* Make(AdService* service) {
    m = w.CreateObject("AdManager")->AddComponent<AdManager>(AdManager::Setup{service, config, settings});
    return m;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) w.RunFrame(kDt);
  }
};

TEST_F(AdManagerTest, StartsTheServiceOnceWithTheKeyTheSettingsAskFor) {
  for (const bool testData : {true, false}) {
    SCOPED_TRACE(testData);
    // A world for each pass ends the earlier manager with it. If that one were still alive, the
    // next would remove itself and its service would never be started.
    World local;
    FakeAds service;
    settings._useTestAppData = testData;
    // Adding the component is enough to start the service; no frame is run before the checks.
    local.CreateObject("AdManager")->AddComponent<AdManager>(AdManager::Setup{&service, config, settings});
    EXPECT_EQ(service.initKey, testData ? "service-test-key" : "android-key");
    EXPECT_EQ(service.Count("Init"), 1u);
    EXPECT_EQ(service.Count("LoadInterstitial"), 1u);
    EXPECT_EQ(service.Count("LoadBanner(rectangle)"), 1u);
    AdManager::Init(false);  // once only
    EXPECT_EQ(service.Count("Init"), 1u);
  }
}

TEST_F(AdManagerTest, InterstitialPacing) {
  struct Case {
    const char* name;
    int perCount;
    std::optional<int> stored;  // the counter left by an earlier run
    std::vector<bool> ready;    // per request
    std::vector<bool> shown;
    std::vector<int> counter;   // stored after each request
  };
  // A request adds one to the counter and shows once it reaches perCount and an ad is ready;
  // showing resets it to 0. With a stored 1 and perCount 3, the first request stores 2 and the
  // second reaches 3 and shows. With nothing stored the count behaves as if it began at perCount:
  // for 1, two requests without a ready ad store 2 and 3, and the third shows.
  const Case cases[] = {
      {"default: every ready request shows", 1, std::nullopt, {true, true}, {true, true}, {0, 0}},
      {"fresh install every third: the first may show", 3, std::nullopt, {true, true, true, true},
       {true, false, false, true}, {0, 1, 2, 0}},
      {"no interstitial ready still advances", 1, std::nullopt, {false, false, true}, {false, false, true},
       {2, 3, 0}},
      {"a counter from an earlier run is continued", 3, 1, {true, true}, {false, true}, {2, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The store is shared by the cases, so a counter left by the one before would make a fresh
    // install look like a continued run.
    store.DeleteAll();
    if (c.stored) MyPrefs::SetInterstitialCounter(*c.stored);
    World local;
    FakeAds service;
    config._showInterstitialPerCount = c.perCount;
    local.CreateObject("AdManager")->AddComponent<AdManager>(AdManager::Setup{&service, config, settings});
    for (size_t i = 0; i < c.ready.size(); ++i) {
      service.interstitialReady = c.ready[i];
      // The list keeps growing over the requests, so only the difference belongs to this one.
      const size_t before = service.Count("ShowInterstitial");
      AdManager::ShowInterstitial();
      EXPECT_EQ(service.Count("ShowInterstitial") - before, c.shown[i] ? 1u : 0u) << "request " << i;
      // The default -99 tells a counter that was never stored from a stored 0.
      EXPECT_EQ(MyPrefs::GetInterstitialCounter(-99), c.counter[i]) << "request " << i;
    }
  }
}

TEST_F(AdManagerTest, RewardCountsWhenItsEventComesWithinThreeFramesOfTheClose) {
  // Frames after the close at which the reward event arrives (-1: before it, none: never).
  const std::optional<int> cases[] = {-1, 0, 1, 2, 3, std::nullopt};
  // The answer is given by the third frame after the close. A reward raised after two frames still
  // counts; after three frames the callback has already been told false.
  const bool earned[] = {true, true, true, true, false, false};
  Make(&ads);
  std::vector<bool> got;
  for (size_t k = 0; k < std::size(cases); ++k) {
    SCOPED_TRACE(cases[k] ? *cases[k] : 99);
    got.clear();
    AdManager::SetEventOnRewardedVideoClosed([&](bool r) { got.push_back(r); });
    AdManager::ShowRewardedVideo();
    // An empty optional equals no int, so the last case raises no reward here or in the loop
    // below.
    if (cases[k] == -1) ads.ev.rewardedVideoRewarded();
    ads.ev.rewardedVideoClosed();
    // Six frames go past the deadline, so a second call of the callback would show up as an extra
    // entry in `got`.
    for (int f = 0; f < 6; ++f) {
      if (cases[k] == f) ads.ev.rewardedVideoRewarded();
      Frames(1);
    }
    EXPECT_EQ(got, std::vector<bool>{earned[k]});
    m->_isRewardedVideoGetRewarded = false;  // a late reward is not part of the next case
  }
  // The callback was one-shot: a later close calls nobody.
  got.clear();
  ads.ev.rewardedVideoClosed();
  Frames(4);
  EXPECT_TRUE(got.empty());
}

TEST_F(AdManagerTest, OneShotCallbacksReplaceEachOtherAndClearWhenFired) {
  Make(&ads);
  std::vector<std::string> got;
  AdManager::SetEventOnRewardedVideoClosed([&](bool) { got.push_back("first"); });
  AdManager::SetEventOnRewardedVideoClosed([&](bool) { got.push_back("second"); });
  ads.ev.rewardedVideoClosed();
  // The result is held back while the manager waits for a possible reward, so the callback needs
  // these frames to be called.
  Frames(3);
  EXPECT_EQ(got, std::vector<std::string>{"second"});

  got.clear();
  AdManager::SetEventOnInterstitialReady([&] { got.push_back("ready"); });
  // This works only if the stored callback is taken out before it is called. Clearing the slot
  // after the call would erase the one just set, and "closed again" would be missing.
  AdManager::SetEventOnInterstitialClosed([&] {
    got.push_back("closed");
    // A callback may set the next one.
    AdManager::SetEventOnInterstitialClosed([&] { got.push_back("closed again"); });
  });
  AdManager::SetEventOnRewardedVideoAvailabilityChanged([&](bool a) { got.push_back(fmt::format("available={}", a)); });
  ads.ev.interstitialReady();
  ads.ev.interstitialReady();
  // Taken after the ready events, so that the difference below comes from the two closes alone.
  const size_t loads = ads.Count("LoadInterstitial");
  ads.ev.interstitialClosed();
  ads.ev.interstitialClosed();
  ads.ev.rewardedVideoAvailabilityChanged(false);
  ads.ev.rewardedVideoAvailabilityChanged(true);
  EXPECT_EQ(got, (std::vector<std::string>{"ready", "closed", "closed again", "available=false"}));
  EXPECT_EQ(ads.Count("LoadInterstitial"), loads + 2) << "every close loads the next interstitial";
}

TEST_F(AdManagerTest, BannerLifeCycle) {
  Device::SetDensity(2.0f);
  Make(&ads);
  EXPECT_EQ(m->_bannerState, AdManager::BannerState::Loading);
  ASSERT_GE(ads.calls.size(), 2u);
  EXPECT_EQ(ads.calls.back(), "Translate(4096)") << "loaded off-screen";

  int loadedCallbacks = 0;
  AdManager::SetEventBannerLoaded([&] { ++loadedCallbacks; });
  ads.calls.clear();
  ads.ev.bannerLoaded();
  ads.ev.bannerLoaded();  // a repeated event is ignored
  EXPECT_EQ(loadedCallbacks, 1);
  EXPECT_TRUE(AdManager::IsBannerLoaded());
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"HideBanner", "Translate(4096)"})) << "not wanted: hidden at once";

  ads.calls.clear();
  AdManager::ShowBanner();
  // The offset counts downwards, so -100 raises the banner by 100 pixels, where 4096 pushed it
  // below the screen.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"DisplayBanner", "Translate(-100)"})) << "50 dp at density 2";
  AdManager::HideBanner(false);
  EXPECT_TRUE(AdManager::IsBannerLoaded()) << "hidden without reload keeps the banner";

  // Hidden with reload after a showing: destroyed, a fresh one loads after
  // five frames.
  AdManager::ShowBanner();
  ads.calls.clear();
  AdManager::HideBanner(true);
  // The reload is not part of this call: only the destroy is recorded, although the state already
  // says Loading.
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"DestroyBanner"}));
  EXPECT_EQ(m->_bannerState, AdManager::BannerState::Loading);
  EXPECT_FALSE(m->_isBannerShowed);
  // Checked on both sides of the limit: nothing after four frames, exactly one load after the
  // fifth.
  Frames(4);
  EXPECT_EQ(ads.Count("LoadBanner(rectangle)"), 0u);
  Frames(1);
  EXPECT_EQ(ads.Count("LoadBanner(rectangle)"), 1u);

  // Wanted before it loads: shown as soon as it does.
  AdManager::ShowBanner();
  ads.calls.clear();
  // ShowBanner came while the banner was still loading, so the manager has to remember the wish
  // and act on it in this event. Otherwise the banner would be hidden, as in the first load above.
  ads.ev.bannerLoaded();
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"DisplayBanner", "Translate(-100)"}));
  EXPECT_EQ(loadedCallbacks, 1) << "the banner callback is one-shot";

  // Another size: set, then reloaded.
  AdManager::HideBanner(AdManager::BannerType::Banner);
  Frames(5);
  EXPECT_EQ(ads.Count("LoadBanner(banner)"), 1u);
  EXPECT_EQ(AdManager::GetBannerType(), AdManager::BannerType::Banner);
}

TEST_F(AdManagerTest, WithoutServiceOrWhenDisabledNothingShowsAndNothingIsReady) {
  // This local enum hides no qualified name: AdManager::Setup below is still the manager's own
  // type.
  enum class Setup { noInstance, disabledInData, disabledAtRunTime, noService };
  for (const Setup s : {Setup::noInstance, Setup::disabledInData, Setup::disabledAtRunTime, Setup::noService}) {
    SCOPED_TRACE(int(s));
    store.DeleteAll();
    World local;
    FakeAds service;
    AdManagerConfig c = config;
    // The flag is worded in the negative: false is what turns ads off.
    c._isNotDisable = s != Setup::disabledInData;
    if (s != Setup::noInstance) {
      local.CreateObject("AdManager")
          ->AddComponent<AdManager>(AdManager::Setup{s == Setup::noService ? nullptr : &service, c, settings});
    }
    if (s == Setup::disabledAtRunTime) {
      // Disabling at run time also cleans up what the service already holds: the banner is
      // destroyed and the reward parameters are cleared.
      AdManager::DisableAd();
      EXPECT_EQ(service.Count("DestroyBanner"), 1u);
      EXPECT_EQ(service.Count("ClearRewardedVideoServerParameters"), 1u);
    }
    // Drops the calls made during start-up and disabling, so that the empty list below speaks only
    // for the requests that follow.
    service.calls.clear();
    EXPECT_FALSE(AdManager::IsSdkAvailable());
    EXPECT_FALSE(AdManager::IsInterstitialReady());
    EXPECT_FALSE(AdManager::IsRewardedVideoReady());
    EXPECT_FALSE(AdManager::IsBannerLoaded());
    EXPECT_EQ(AdManager::GetBannerType(), AdManager::BannerType::Rectangle);
    // A manager reports its offset even with ads off; without one there is no configuration to
    // read, and the answer is 0.
    EXPECT_EQ(AdManager::GetBannerDownOffset(), s == Setup::noInstance ? 0 : -50);
    AdManager::ShowInterstitial();
    AdManager::ShowRewardedVideo();
    AdManager::ShowBanner();
    AdManager::LoadBanner();
    EXPECT_TRUE(service.calls.empty());
    // The store was emptied at the top of the pass, so a counter here could only come from the
    // ShowInterstitial call above.
    EXPECT_FALSE(MyPrefs::HasInterstitialCounter()) << "pacing is untouched";
  }
}

TEST_F(AdManagerTest, ASecondManagerRemovesItselfAndTheFirstLivesAcrossLoads) {
  w.RegisterScene("A", 0, [](World&) {});
  Make(&ads);
  FakeAds other;
  GameObject* second = w.CreateObject("AdManager2");
  // Finding an instance already in place, the second manager must leave before it touches its
  // service, which is why `other` records nothing, not even Init.
  second->AddComponent<AdManager>(AdManager::Setup{&other, config, settings});
  // LoadScene only asks for the load; FlushSceneLoads carries it out. The first manager has to
  // come through this with its object, as `m` is compared afterwards.
  w.LoadScene("A");
  w.FlushSceneLoads();
  Frames(1);
  EXPECT_EQ(AdManager::Instance(), m);
  EXPECT_EQ(w.FindObject("AdManager2"), nullptr);
  EXPECT_TRUE(other.calls.empty());
}

TEST_F(AdManagerTest, BannerIndicatorTakesTheBannersSizeAndRaiseInCanvasUnits) {
  Device::SetDensity(2.0f);
  Make(&ads);
  Canvas* canvas = CreateCanvas(w, "UI");
  canvas->SetScreenSize({540, 960});  // half the reference width: a pixel is 2 canvas units
  GameObject* mask = CreateUIObject(w, "BannerMask", &canvas->Object());
  // Kept inactive while the component is added and its two references are set, because activation
  // is what makes the indicator read them. No frame is needed before the checks.
  mask->SetActive(false);
  auto* indicator = mask->AddComponent<AdBannerIndicator>();
  indicator->_canvasScaler = canvas;
  indicator->_imageBanner = UIRect::Of(mask);
  mask->SetActive(true);
  // The default rectangle is 300 x 250 dp: 300 * 2 pixels per dp * 2 units per pixel = 1200. The
  // raise follows the same path, 50 * 2 * 2 = 200.
  EXPECT_EQ(UIRect::Of(mask)->SizeDelta(), Vec2(1200, 1000)) << "300x250 dp at density 2, doubled";
  EXPECT_EQ(UIRect::Of(mask)->AnchoredPosition(), Vec2(0, 200)) << "50 dp up";
}

// The result is the dp times the density with the sign turned: 50 at 2.75 gives -137.5, and a
// negative dp moves the banner down. A density as small as 0.01 counts as 1, giving -50 where the
// plain product would be -0.5 and leave the banner almost unmoved.
TEST(AdManagerOffset, AndroidBannerOffset) {
  struct Case {
    int dp;
    float density, pixels;
  } const cases[] = {{50, 1.0f, -50}, {50, 2.75f, -137.5f}, {50, 0.01f, -50}, {0, 3.0f, 0}, {-20, 2.0f, 40}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(AdManager::AndroidBannerOffsetPixels(c.dp, c.density), c.pixels) << c.dp << " dp at " << c.density;
  }
}

}  // namespace
}  // namespace ri
