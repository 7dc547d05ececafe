/*
 * Plays the part of an ad service with test pages and a test banner drawn on the game's own
 * overlay canvas. Calls that start a load or end a page put events in `due_`, stamped with a frame
 * number; Pump counts the frames, answers a page by itself when the settings say so, and passes
 * what is due to Deliver, which updates the state and then calls the game's handlers. One page at
 * a time can be up, held in `page_`, and the banner is hidden while it is. Views are built on
 * first need and reached through handles.
 */
#include "platform/services/LocalAdService.h"

#include <algorithm>

#include <fmt/format.h>

#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/services/ServiceLog.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIShapes.h"
#include "platform/ui/UIText.h"

namespace ri {

namespace {
constexpr int kMaxFrames = 3600;
constexpr int kCanvasSortOrder = 900;  // above the game's pages, below nothing of the game's

const char* SizeName(AdBannerSize s) { return s == AdBannerSize::banner ? "banner" : "rectangle"; }

// The label fills its parent and takes no raycasts, so a press on a button's text reaches the
// button behind it.
UIText* AddLabel(World& w, GameObject* parent, const char* name, std::string_view text, float size) {
  GameObject* o = CreateUIObject(w, name, parent);
  UIRect::Of(o)->SetStretchAll();
  UIText* t = o->AddComponent<UIText>(text);
  t->SetFontSize(size);
  t->SetAlignment(UIHAlign::center, UIVAlign::middle);
  t->SetColor({1, 1, 1, 1});
  t->SetRaycastTarget(false);
  return t;
}

UIButton* AddButton(World& w, GameObject* parent, const char* name, std::string_view label, Vec2 pos, Vec4 color) {
  GameObject* o = CreateUIObject(w, name, parent);
  UIRect* r = UIRect::Of(o);
  r->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  r->SetAnchoredPosition(pos);
  r->SetSizeDelta({560, 150});
  o->AddComponent<UIImage>()->SetColor(color);
  UIButton* b = o->AddComponent<UIButton>();
  AddLabel(w, o, "Label", label, 60);
  return b;
}
}  // namespace

// The clamps at the end run whether or not a key was present, so frame counts set earlier in code
// are limited too: a `loadFrames` of 5000 becomes 3600 and -5 becomes 0.
void LocalAdSettings::Read(const JsonReader& r) {
  r.Read("bannerFill", bannerFill);
  r.Read("interstitialFill", interstitialFill);
  r.Read("rewardedVideoFill", rewardedVideoFill);
  r.Read("loadFrames", loadFrames);
  r.Read("autoAnswer", autoAnswer);
  r.Read("autoAnswerFrames", autoAnswerFrames);
  r.Read("autoGrantReward", autoGrantReward);
  r.Read("rewardEventDelayFrames", rewardEventDelayFrames);
  r.Read("testAppKey", testAppKey);
  std::array<float, 2> rect{rectangleSizeDp.x, rectangleSizeDp.y}, banner{bannerSizeDp.x, bannerSizeDp.y};
  if (r.Find("rectangleSizeDp")) {
    r.Read("rectangleSizeDp", rect);
    // Each side is at least 1, so a size from the settings can't collapse the banner to nothing.
    rectangleSizeDp = {std::clamp(rect[0], 1.0f, 4096.0f), std::clamp(rect[1], 1.0f, 4096.0f)};
  }
  if (r.Find("bannerSizeDp")) {
    r.Read("bannerSizeDp", banner);
    bannerSizeDp = {std::clamp(banner[0], 1.0f, 4096.0f), std::clamp(banner[1], 1.0f, 4096.0f)};
  }
  loadFrames = std::clamp(loadFrames, 0, kMaxFrames);
  autoAnswerFrames = std::clamp(autoAnswerFrames, 0, kMaxFrames);
  rewardEventDelayFrames = std::clamp(rewardEventDelayFrames, 0, kMaxFrames);
}

LocalAdService::LocalAdService(World& world, LocalAdSettings settings, ServiceLog* log)
    : world_(world), settings_(std::move(settings)), log_(log) {
  due_.reserve(16);
  delivering_.reserve(16);
}

void LocalAdService::Log(std::string_view event, const Json& fields) {
  if (log_) log_->Write("ads", event, fields);
}

// The delay is at least one frame, which keeps events out of the call that caused them. At frame
// 10 a delay of 0 is due at frame 11 and a delay of 3 at frame 13; this holds inside a handler as
// well, since Pump has already advanced `frame_`.
void LocalAdService::Schedule(int64_t inFrames, EventKind kind, bool value) {
  due_.push_back({frame_ + std::max<int64_t>(1, inFrames), kind, value});
}

void LocalAdService::Init(std::string_view appKey) {
  // The key itself never goes to the log.
  Log("Init", {{"testKey", !settings_.testAppKey.empty() && appKey == settings_.testAppKey},
               {"keyGiven", !appKey.empty()}});
  // A repeated Init is logged but starts no second rewarded load.
  if (initialized_) return;
  initialized_ = true;
  StartRewardedLoad();
}

void LocalAdService::SetNetworkStateTracking(bool on) { Log("SetNetworkStateTracking", {{"on", on}}); }
void LocalAdService::ValidateIntegration() { Log("ValidateIntegration", {{"ok", true}}); }
void LocalAdService::SetAdapterDebug(bool on) {
  adapterDebug_ = on;
  Log("SetAdapterDebug", {{"on", on}});
}
void LocalAdService::OnApplicationPause(bool paused) {
  paused_ = paused;
  Log("OnApplicationPause", {{"paused", paused}});
}

void LocalAdService::LoadBanner(AdBannerSize size) {
  Log("LoadBanner", {{"size", SizeName(size)}});
  // While a load is in flight a second request is dropped along with its size: a rectangle
  // followed at once by a standard banner still loads the rectangle.
  if (bannerLoading_) return;
  bannerSize_ = size;
  bannerLoading_ = true;
  Schedule(settings_.loadFrames, EventKind::bannerLoadDone);
}

void LocalAdService::DisplayBanner() {
  Log("DisplayBanner", {{"loaded", bannerLoaded_}});
  if (!bannerLoaded_) return;
  // Counts only changes from hidden to displayed. The automatic showing of a freshly loaded banner
  // is not counted here.
  if (!bannerDisplayed_) ++stats_.bannerDisplays;
  bannerDisplayed_ = true;
  RefreshBannerView();
}

// The banner stays loaded, so DisplayBanner can bring it back without a new load. Hiding during a
// load does not carry over, because the finished load sets the banner to displayed.
void LocalAdService::HideBanner() {
  Log("HideBanner");
  bannerDisplayed_ = false;
  RefreshBannerView();
}

void LocalAdService::DestroyBanner() {
  Log("DestroyBanner");
  bannerLoaded_ = bannerDisplayed_ = bannerLoading_ = false;
  // A load in flight is dropped with the banner.
  std::erase_if(due_, [](const Due& d) { return d.kind == EventKind::bannerLoadDone; });
  if (GameObject* b = banner_.Get()) world_.Destroy(b);
  // The world destroys the object only at the end of the frame, so the handle could still resolve
  // until then. Clearing it makes a later refresh build a new banner instead of reusing the dying
  // one.
  banner_ = {};
  bannerLabel_ = {};
}

void LocalAdService::SetBannerTranslationY(float pixels) {
  Log("SetBannerTranslationY", {{"pixels", JsonFloat(pixels)}});
  // Only the last value posted before a Pump is applied.
  translationPosted_ = true;
  postedTranslation_ = pixels;
}

void LocalAdService::LoadInterstitial() {
  Log("LoadInterstitial", {{"ready", interstitialReady_}});
  if (interstitialReady_ || interstitialLoading_) return;
  interstitialLoading_ = true;
  Schedule(settings_.loadFrames, EventKind::interstitialLoadDone);
}

void LocalAdService::ShowInterstitial() {
  Log("ShowInterstitial", {{"ready", interstitialReady_}});
  // A refused call leaves the ready ad in place. A successful one uses it up, and the next needs
  // another LoadInterstitial.
  if (!interstitialReady_ || page_ != Page::none) return;
  interstitialReady_ = false;
  ++stats_.interstitialsShown;
  ShowPageView(Page::interstitial);
}

void LocalAdService::StartRewardedLoad() {
  if (rewardedAvailable_ || rewardedLoading_) return;
  rewardedLoading_ = true;
  Schedule(settings_.loadFrames, EventKind::rewardedLoadDone);
}

void LocalAdService::ShowRewardedVideo() {
  Log("ShowRewardedVideo", {{"available", rewardedAvailable_}});
  if (!rewardedAvailable_ || page_ != Page::none) return;
  rewardedAvailable_ = false;
  ++stats_.rewardedVideosShown;
  // Tells the game on the next Pump that no video is available, while IsRewardedVideoAvailable can
  // change at once.
  Schedule(0, EventKind::rewardedAvailability, false);
  ShowPageView(Page::rewardedVideo);
}

void LocalAdService::ClearRewardedVideoServerParameters() { Log("ClearRewardedVideoServerParameters"); }

Vec2 LocalAdService::BannerSizeDp(AdBannerSize size) const {
  return size == AdBannerSize::banner ? settings_.bannerSizeDp : settings_.rectangleSizeDp;
}

void LocalAdService::AnswerPage(bool grantReward) {
  // Copied because ShowPageView overwrites `page_`, and the rest still depends on which page was
  // answered.
  const Page p = page_;
  if (p == Page::none) return;
  ShowPageView(Page::none);
  if (p == Page::interstitial) {
    Log("InterstitialClosed");
    Schedule(0, EventKind::interstitialClosed);
    return;
  }
  Log("RewardedVideoAnswered", {{"granted", grantReward}});
  if (grantReward) ++stats_.rewardsGranted;
  // Events due on the same frame are delivered in the order they were scheduled, so with no delay
  // the reward arrives just before the close. With a delay it is scheduled after the close:
  // answered at frame 100 with a delay of 30, the close comes at 101 and the reward at 130. Even a
  // delay of 1, due at 101 too, puts the reward second.
  if (grantReward && settings_.rewardEventDelayFrames == 0) Schedule(0, EventKind::rewarded);
  Schedule(0, EventKind::rewardedClosed);
  if (grantReward && settings_.rewardEventDelayFrames > 0) Schedule(settings_.rewardEventDelayFrames, EventKind::rewarded);
  // The next video starts loading once this one is closed.
  StartRewardedLoad();
}

void LocalAdService::Pump() {
  ++frame_;
  if (translationPosted_) {
    // Cleared even when no banner is loaded, so a translation posted during a load is dropped, not
    // saved for the banner to come.
    translationPosted_ = false;
    // The container exists only while a banner is loaded.
    if (bannerLoaded_) {
      bannerTranslation_ = postedTranslation_;
      RefreshBannerView();
    }
  }
  // A page shown at frame 40 with `autoAnswerFrames` at 60 is answered by the Pump that reaches
  // frame 100. The events of that answer wait for the next Pump.
  if (page_ != Page::none && settings_.autoAnswer && frame_ - pageShownAt_ >= settings_.autoAnswerFrames) {
    AnswerPage(settings_.autoGrantReward);
  }
  // Take what is due first: handlers may schedule more.
  delivering_.clear();
  for (const Due& d : due_)
    if (d.frame <= frame_) delivering_.push_back(d);
  if (delivering_.empty()) return;
  // Removed before any handler runs: a handler may append to `due_`, which would invalidate a walk
  // over it, and no event may be delivered twice.
  std::erase_if(due_, [this](const Due& d) { return d.frame <= frame_; });
  for (const Due& d : delivering_) Deliver(d);
}

// The state is updated before the handler is called, so a handler can act on it at once, for
// example show the interstitial it was just told about. A load without fill clears its loading
// flag and is logged, but raises no event.
void LocalAdService::Deliver(const Due& d) {
  // Calling an empty std::function throws, so events the game left unset are skipped.
  auto call = [](const std::function<void()>& f) {
    if (f) f();
  };
  switch (d.kind) {
    case EventKind::bannerLoadDone:
      bannerLoading_ = false;
      if (!settings_.bannerFill) {
        Log("BannerLoadFailed");
        return;
      }
      bannerLoaded_ = true;
      bannerDisplayed_ = true;  // a fresh banner shows until hidden
      ++stats_.bannerLoads;
      RefreshBannerView();
      Log("BannerLoaded", {{"size", SizeName(bannerSize_)}});
      call(events_.bannerLoaded);
      return;
    case EventKind::interstitialLoadDone:
      interstitialLoading_ = false;
      if (!settings_.interstitialFill) {
        Log("InterstitialLoadFailed");
        return;
      }
      interstitialReady_ = true;
      Log("InterstitialReady");
      call(events_.interstitialReady);
      return;
    case EventKind::rewardedLoadDone:
      rewardedLoading_ = false;
      if (!settings_.rewardedVideoFill) {
        Log("RewardedVideoLoadFailed");
        return;
      }
      rewardedAvailable_ = true;
      Log("RewardedVideoAvailabilityChanged", {{"available", true}});
      if (events_.rewardedVideoAvailabilityChanged) events_.rewardedVideoAvailabilityChanged(true);
      return;
    case EventKind::rewardedAvailability:
      Log("RewardedVideoAvailabilityChanged", {{"available", d.value}});
      if (events_.rewardedVideoAvailabilityChanged) events_.rewardedVideoAvailabilityChanged(d.value);
      return;
    case EventKind::interstitialClosed: call(events_.interstitialClosed); return;
    case EventKind::rewarded:
      Log("RewardedVideoRewarded");
      call(events_.rewardedVideoRewarded);
      return;
    case EventKind::rewardedClosed:
      Log("RewardedVideoClosed");
      call(events_.rewardedVideoClosed);
      return;
  }
}

// ---- view side ----

GameObject* LocalAdService::EnsureCanvas() {
  // When the handle no longer resolves, the canvas and both pages are built again and the page
  // handles replaced.
  if (GameObject* c = canvas_.Get()) return c;
  GameObject* root = &CreateOverlayCanvas(world_, kCanvasName, kCanvasSortOrder)->Object();
  canvas_ = root;
  BuildPages(root);
  return root;
}

void LocalAdService::BuildPages(GameObject* root) {
  auto page = [&](const char* name, std::string_view title, Vec4 color) {
    GameObject* o = CreateUIObject(world_, name, root);
    UIRect::Of(o)->SetStretchAll();
    o->AddComponent<UIImage>()->SetColor(color);  // full screen: blocks what is under it
    GameObject* t = CreateUIObject(world_, "Title", o);
    UIRect* tr = UIRect::Of(t);
    tr->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    tr->SetAnchoredPosition({0, 420});
    tr->SetSizeDelta({1000, 300});
    AddLabel(world_, t, "Text", title, 80);
    // Pages start hidden; ShowPageView turns on the one that is wanted.
    o->SetActive(false);
    return o;
  };
  GameObject* inter = page("Interstitial", "Test interstitial", {0.12f, 0.12f, 0.16f, 0.96f});
  AddButton(world_, inter, "Close", "Close", {0, -200}, {0.85f, 0.3f, 0.25f, 1})->onClick.Add([this] {
    // A press counts only while its own page is up, so one that comes after an automatic answer
    // does nothing.
    if (page_ == Page::interstitial) AnswerPage(false);
  });
  interstitialPage_ = inter;

  GameObject* rewarded = page("RewardedVideo", "Test rewarded video", {0.1f, 0.16f, 0.12f, 0.96f});
  AddButton(world_, rewarded, "Grant", "Grant reward", {0, -100}, {0.25f, 0.7f, 0.35f, 1})->onClick.Add([this] {
    if (page_ == Page::rewardedVideo) AnswerPage(true);
  });
  AddButton(world_, rewarded, "Deny", "Deny", {0, -300}, {0.5f, 0.5f, 0.55f, 1})->onClick.Add([this] {
    if (page_ == Page::rewardedVideo) AnswerPage(false);
  });
  rewardedPage_ = rewarded;
}

void LocalAdService::ShowPageView(Page p) {
  page_ = p;
  pageShownAt_ = frame_;
  // With no canvas there is no page to hide, so none is built just for that.
  if (p == Page::none && !canvas_.Get()) return;
  GameObject* root = EnsureCanvas();
  // The pages need an event system; the game's own serves when there is one.
  if (p != Page::none && !world_.FindComponent<UIEvents>()) root->AddComponent<UIEvents>();
  if (GameObject* o = interstitialPage_.Get()) o->SetActive(p == Page::interstitial);
  if (GameObject* o = rewardedPage_.Get()) o->SetActive(p == Page::rewardedVideo);
  // The banner's visibility depends on `page_`, so it is worked out again each time a page opens
  // or closes.
  RefreshBannerView();
}

void LocalAdService::RefreshBannerView() {
  if (!bannerLoaded_) return;
  GameObject* root = EnsureCanvas();
  GameObject* b = banner_.Get();
  if (!b) {
    b = CreateUIObject(world_, "Banner", root);
    b->AddComponent<UIImage>()->SetColor({0.95f, 0.95f, 0.9f, 1});
    bannerLabel_ = &AddLabel(world_, b, "Label", "", 36)->Object();
    banner_ = b;
  }
  Canvas* canvas = root->GetComponent<Canvas>();
  // Falls back to 1 because the sizes below are divided by the scale.
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  // Density turns dp into pixels, and the canvas scale turns pixels into canvas units: 320 dp at
  // density 3 is 960 pixels, or 640 units at scale 1.5.
  const Vec2 px = BannerSizeDp(bannerSize_) * Device::Density();
  UIRect* r = UIRect::Of(b);
  // Anchor and pivot both sit at bottom centre, so at translation 0 the banner rests on the
  // screen's bottom edge.
  r->SetAnchors({0.5f, 0}, {0.5f, 0});
  r->SetPivot({0.5f, 0});
  r->SetSizeDelta(px / scale);
  // Negated because a positive translation means down while canvas y grows upward: 300 pixels at
  // scale 1.5 gives y = -200.
  r->SetAnchoredPosition({0, -bannerTranslation_ / scale});
  if (GameObject* l = bannerLabel_.Get()) {
    if (UIText* t = l->GetComponent<UIText>()) {
      t->SetColor({0.2f, 0.2f, 0.25f, 1});
      const Vec2 dp = BannerSizeDp(bannerSize_);
      t->SetText(fmt::format("Test banner {}x{}", int(dp.x), int(dp.y)));
    }
  }
  // A full-screen page covers the whole screen, the banner too.
  b->SetActive(bannerDisplayed_ && page_ == Page::none);
}

}  // namespace ri
