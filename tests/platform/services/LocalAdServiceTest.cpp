/*
 * Drives the local ad service through whole ad rounds: load, show a page, answer it and collect
 * the events. Showing a page or tapping its button changes the shown page at once, but the events
 * wait for Pump, so the tests compare the recorded list after a known number of pumps. Make builds
 * the service from settings, which a test therefore fills in first. Taps travel through a UIEvents
 * component in the same world that holds the service's canvas.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Device.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIRect.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The stand-in on a world whose only frame work is pumping it (as the ad
// wrapper does), with every event it raises written down in order.
struct LocalAdServiceTest : ::testing::Test {
  // w and log are declared before ads and so outlive it, since the service is built on both.
  World w;
  ServiceLog log;
  LocalAdSettings settings;
  std::unique_ptr<LocalAdService> ads;
  std::vector<std::string> events;
  UIEvents* ui = nullptr;

  void Make() {
    settings.loadFrames = 2;
    ads = std::make_unique<LocalAdService>(w, settings, &log);
    AdServiceEvents e;
    e.bannerLoaded = [this] { events.push_back("bannerLoaded"); };
    e.interstitialReady = [this] { events.push_back("interstitialReady"); };
    e.interstitialClosed = [this] { events.push_back("interstitialClosed"); };
    e.rewardedVideoAvailabilityChanged = [this](bool a) { events.push_back(a ? "available" : "unavailable"); };
    e.rewardedVideoRewarded = [this] { events.push_back("rewarded"); };
    e.rewardedVideoClosed = [this] { events.push_back("rewardedClosed"); };
    ads->SetEvents(std::move(e));
    ui = w.CreateObject("EventSystem")->AddComponent<UIEvents>();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      ads->Pump();
      w.RunFrame(kDt);
    }
  }
  // A tap on a named button of the shown page, through the UI's pointer path.
  void Tap(const char* page, const char* button) {
    GameObject* canvas = w.FindObject(LocalAdService::kCanvasName);
    ASSERT_NE(canvas, nullptr);
    canvas->GetComponent<Canvas>()->SetScreenSize({1080, 1920});
    GameObject* b = canvas->FindChild(page)->FindChild(button);
    ASSERT_NE(b, nullptr);
    const Vec2 at = UIRect::Of(b)->ScreenBox().Center();
    // Press and release go in separate frames. Neither frame pumps, so events caused by the tap
    // stay queued until Frames is called.
    ui->SetPointer({at, true, true, false, UIPointer::kMouse});
    w.RunFrame(kDt);
    ui->SetPointer({at, false, false, true, UIPointer::kMouse});
    w.RunFrame(kDt);
  }
};

TEST_F(LocalAdServiceTest, PagesAnswerThroughTheirButtonsAndEventsComeFromThePump) {
  Make();
  ads->Init(ads->TestAppKey());
  ads->LoadInterstitial();
  Frames(2);
  // The rewarded video becomes available without a load call of its own, and both ads arrive
  // within the two load frames set in Make.
  EXPECT_EQ(events, (std::vector<std::string>{"available", "interstitialReady"}));
  events.clear();

  ads->ShowInterstitial();
  EXPECT_EQ(ads->ShownPage(), LocalAdService::Page::interstitial);
  EXPECT_FALSE(ads->IsInterstitialReady());
  Tap("Interstitial", "Close");
  EXPECT_EQ(ads->ShownPage(), LocalAdService::Page::none);
  EXPECT_TRUE(events.empty()) << "nothing is raised from inside a call or a click";
  Frames(1);
  EXPECT_EQ(events, (std::vector<std::string>{"interstitialClosed"}));
  events.clear();

  // Granted: the close first, the reward a frame later (as configured).
  ads->ShowRewardedVideo();
  Tap("RewardedVideo", "Grant");
  // Two pumps are enough for the close, the reward a frame later and the next video, which loads
  // by itself. An interstitial does not: interstitialReady is absent from the list.
  Frames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"unavailable", "rewardedClosed", "rewarded", "available"}));
  events.clear();
  ads->ShowRewardedVideo();
  Tap("RewardedVideo", "Deny");
  Frames(3);
  EXPECT_EQ(events, (std::vector<std::string>{"unavailable", "rewardedClosed", "available"}));
  EXPECT_EQ(ads->GetStats().rewardedVideosShown, 2);
  EXPECT_EQ(ads->GetStats().rewardsGranted, 1);
}

TEST_F(LocalAdServiceTest, HeadlessPagesAnswerThemselvesAndFillFlagsDecideLoads) {
  settings.autoAnswer = true;
  settings.autoAnswerFrames = 5;
  settings.rewardEventDelayFrames = 0;
  settings.interstitialFill = false;
  Make();
  ads->Init("");
  ads->LoadInterstitial();
  // Twice the load time, so not being ready means the load failed rather than is still running.
  Frames(4);
  EXPECT_FALSE(ads->IsInterstitialReady()) << "no fill: the load fails";
  ads->ShowInterstitial();
  EXPECT_EQ(ads->ShownPage(), LocalAdService::Page::none);
  // Once the service exists its settings are changed through Settings(), and the next load goes by
  // them.
  ads->Settings().interstitialFill = true;
  ads->LoadInterstitial();
  Frames(2);
  EXPECT_TRUE(ads->IsInterstitialReady());

  events.clear();
  ads->ShowRewardedVideo();
  // The page is still up after 4 frames and gone after 6, on either side of the 5 set above.
  Frames(4);
  EXPECT_EQ(ads->ShownPage(), LocalAdService::Page::rewardedVideo);
  Frames(2);
  EXPECT_EQ(ads->ShownPage(), LocalAdService::Page::none);
  // With no delay the reward comes just before the close.
  EXPECT_EQ(events, (std::vector<std::string>{"unavailable", "rewarded", "rewardedClosed"}));
}

TEST_F(LocalAdServiceTest, BannerIsPlacedByItsContainerOnceLoaded) {
  // Density is set for the whole process, so the end of the test puts it back to 1 for those that
  // follow.
  Device::SetDensity(2.0f);
  Make();
  ads->SetBannerTranslationY(-100);  // no container yet: skipped
  ads->LoadBanner(AdBannerSize::banner);
  Frames(2);
  ASSERT_TRUE(ads->BannerLoaded());
  // The early call was dropped, not kept for later: the loaded banner sits at 0.
  EXPECT_FLOAT_EQ(ads->BannerTranslationY(), 0.0f);
  ads->SetBannerTranslationY(-100);
  EXPECT_FLOAT_EQ(ads->BannerTranslationY(), 0.0f) << "applied on the view side's turn, not at once";
  Frames(1);
  EXPECT_FLOAT_EQ(ads->BannerTranslationY(), -100.0f);
  GameObject* banner = w.FindObject(LocalAdService::kCanvasName)->FindChild("Banner");
  ASSERT_NE(banner, nullptr);
  UIRect* r = UIRect::Of(banner);
  EXPECT_EQ(r->SizeDelta(), Vec2(640, 100)) << "320x50 at density 2, canvas scale 1";
  EXPECT_EQ(r->AnchoredPosition(), Vec2(0, 100)) << "a negative translation raises it";
  // Hiding works at once and keeps the object. Destroying is given a frame, after which the banner
  // is looked up afresh because the old pointer may no longer be used.
  ads->HideBanner();
  EXPECT_FALSE(banner->ActiveSelf());
  ads->DestroyBanner();
  Frames(1);
  EXPECT_EQ(w.FindObject(LocalAdService::kCanvasName)->FindChild("Banner"), nullptr);
  Device::SetDensity(1.0f);
}

TEST_F(LocalAdServiceTest, TheLogRecordsEveryCallButNeverTheKey) {
  Make();
  ads->Init("very-secret-app-key");
  ads->LoadBanner(AdBannerSize::rectangle);
  ads->ShowInterstitial();
  Frames(2);
  // Init, LoadBanner, ShowInterstitial and the BannerLoaded event make four, and the check keeps
  // the loop below from passing on an empty log.
  ASSERT_GE(log.Count(), 4u);
  // Searching for just the first part of the key also catches a shortened copy.
  for (const std::string& line : log.Recent()) EXPECT_EQ(line.find("very-secret"), std::string::npos) << line;
  EXPECT_EQ(log.CountOf("ads", "ShowInterstitial"), 1u);
  EXPECT_EQ(log.CountOf("ads", "BannerLoaded"), 1u);
}

TEST(LocalAdSettings, ReadsOverDefaultsAndClampsCounts) {
  Json j;
  ASSERT_TRUE(ParseJson(R"({"loadFrames": -5, "autoAnswerFrames": 100000, "bannerSizeDp": [0, 60], "interstitialFill": false})",
                        j));
  LocalAdSettings s;
  // Values in the JSON replace the defaults and are clamped: -5 becomes 0, 100000 becomes 3600 and
  // a banner width of 0 becomes 1. rectangleSizeDp is not given and keeps its default of 300 x
  // 250.
  s.Read(JsonReader(j, "standIn"));
  EXPECT_EQ(s.loadFrames, 0);
  EXPECT_EQ(s.autoAnswerFrames, 3600);
  EXPECT_FALSE(s.interstitialFill);
  EXPECT_EQ(s.bannerSizeDp, Vec2(1, 60));
  EXPECT_EQ(s.rectangleSizeDp, Vec2(300, 250));
}

}  // namespace
}  // namespace ri
