/*
 * Runs the game's ads through one live manager standing between the game's calls and an AdService.
 * Init starts the service, hooks up its events and begins the first loads; from then on the events
 * move the banner state and fire one-shot callbacks. A show request made before the banner has
 * loaded is remembered and carried out by the load event. Interstitials are rationed by a counter
 * kept in MyPrefs, and a rewarded video's result is reported a few frames after it closes. Most
 * calls do nothing when there is no live manager, no service, or ads are turned off.
 */
#include "services/AdManager.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "meta/record/MyPrefs.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

namespace {
// Takes a one-shot callback out of its slot (so it may set the next one) and calls it.
template <class F, class... A>
void FireOnce(F& slot, A... args) {
  F f = std::move(slot);
  // A moved-from std::function has an unspecified value, so the slot is emptied explicitly before
  // the call; clearing it afterwards would wipe a callback set by f.
  slot = nullptr;
  if (f) f(args...);
}
}  // namespace

// Values out of range are logged and replaced rather than rejected, so later code can cast
// _bannerType to BannerType and count requests against a threshold of at least 1.
void AdManagerConfig::Read(const JsonReader& r) {
  r.Read("appKeyIOS", _appKeyIOS);
  r.Read("appKeyAndroid", _appKeyAndroid);
  r.Read("isInitSdk", _isInitSdk);
  r.Read("isInitInterstitialAd", _isInitInterstitialAd);
  r.Read("isInitBannerAd", _isInitBannerAd);
  r.Read("isShowDebugLog", _isShowDebugLog);
  r.Read("showInterstitialPerCount", _showInterstitialPerCount);
  r.Read("bannerType", _bannerType);
  r.Read("isNotDisable", _isNotDisable);
  if (_showInterstitialPerCount < 1) {
    log::ErrorF("Wrong Format : {} showInterstitialPerCount {} (at least 1); 1 used", r.Path(),
                _showInterstitialPerCount);
    _showInterstitialPerCount = 1;
  }
  if (_bannerType != 0 && _bannerType != 1) {
    log::ErrorF("Wrong Format : {} bannerType {} (0 rectangle, 1 banner); 0 used", r.Path(), _bannerType);
    _bannerType = 0;
  }
}

AdManager::AdManager(Setup setup)
    : config(std::move(setup.config)), settings(std::move(setup.settings)), service_(setup.service) {}

// A manager being destroyed, or whose object is, counts as absent, so calls made during teardown
// see null.
AdManager* AdManager::Instance() {
  AdManager* m = _Instance.Get();
  return m && !m->IsDestroying() && !m->Object().IsDestroying() ? m : nullptr;
}

// The gate for most calls below. It needs a service and _isNotDisable, but does not ask whether
// Init has run.
bool AdManager::IsSdkAvailable() {
  const AdManager* m = Instance();
  return m && m->service_ && m->config._isNotDisable;
}

void AdManager::OnCreate() {
  // Single-instance rule: a later manager removes its own object.
  if (Instance() && Instance() != this) {
    GetWorld().Destroy(&Object());
    return;
  }
  // Must be set before Init, which finds the manager through Instance.
  _Instance = this;
  GameObject* root = &Object();
  while (root->Parent()) root = root->Parent();
  GetWorld().KeepAcrossLoads(root);
  if (config._isInitSdk) Init(false);
}

void AdManager::OnDestroyed() {
  // A rejected duplicate is destroyed as well and must not clear the first manager's registration.
  if (_Instance.Get() == this) _Instance.Reset();
}

void AdManager::OnFrame() {
  if (Instance() == this && service_) service_->Pump();
}

std::string AdManager::GetAppKey() const {
  if (settings.IsUseTestAppData() && service_) return service_->TestAppKey();
  return config._appKeyAndroid;
}

AdBannerSize AdManager::ServiceBannerSize() const {
  return BannerType(config._bannerType) == BannerType::Banner ? AdBannerSize::banner : AdBannerSize::rectangle;
}

// Without a service, or when asked to disable, this only turns ads off, even after an earlier
// successful Init. A repeated Init(false) changes nothing once _isInited is set.
void AdManager::Init(bool isDisable) {
  AdManager* m = Instance();
  if (!m) return;
  if (isDisable || !m->service_) {
    m->config._isNotDisable = false;
    return;
  }
  if (m->_isInited) return;
  AdService& s = *m->service_;
  s.Init(m->GetAppKey());
  s.SetNetworkStateTracking(true);
  s.ValidateIntegration();
  s.SetAdapterDebug(m->config._isShowDebugLog);
  // The handlers go in before the loads below, so that a quick result finds them in place.
  m->RegisterServiceEvents();
  if (m->config._isInitInterstitialAd) s.LoadInterstitial();
  m->_isInited = true;
  if (m->config._isInitBannerAd) LoadBanner();
}

void AdManager::RegisterServiceEvents() {
  AdServiceEvents e;
  e.bannerLoaded = [this] { OnBannerLoaded(); };
  e.interstitialReady = [this] { FireOnce(_onInterstitialReady); };
  e.interstitialClosed = [this] {
    fullScreenUp_ = false;
    // The next interstitial is requested before the callback runs, so loading is already under way
    // when the game resumes.
    if (service_) service_->LoadInterstitial();
    FireOnce(_onInterstitialClosed);
  };
  e.rewardedVideoAvailabilityChanged = [this](bool available) {
    FireOnce(_onRewardedVideoAvailabilityChanged, available);
  };
  e.rewardedVideoRewarded = [this] {
    _isRewardedVideoGetRewarded = true;
    log::DebugF("-> OnRewardedVideoGetRewarded : {}", _isRewardedVideoGetRewarded);
  };
  e.rewardedVideoClosed = [this] {
    fullScreenUp_ = false;
    StartSequence(ReportReward());
  };
  service_->SetEvents(std::move(e));
}

void AdManager::OnBannerLoaded() {
  // Repeated load events for a banner already marked Loaded are ignored. The state changes before
  // the callback fires, so a ShowBanner call made inside it displays the banner at once.
  if (_bannerState == BannerState::Loaded) return;
  _bannerState = BannerState::Loaded;
  FireOnce(_onBannerLoaded);
  if (_isCalledShowBanner) ShowBanner();
  else HideBanner(false);
}

Task AdManager::ReportReward() {
  // The reward event may come after the close event.
  for (int i = 0; i < kRewardReportFrames; ++i) co_await WaitEndOfFrame{};
  const bool rewarded = _isRewardedVideoGetRewarded;
  // Reset before the callback, so that one reward is not counted again for the next video.
  _isRewardedVideoGetRewarded = false;
  FireOnce(_onRewardedVideoClosed, rewarded);
}

// The banner is not in the Loaded state during this wait, so another HideBanner(true) takes the
// plain hide path and does not restart the delay. LoadBanner checks again whether ads are still
// on.
Task AdManager::DelayLoadBanner() {
  _bannerState = BannerState::Loading;
  for (int i = 0; i < kBannerReloadFrames; ++i) co_await WaitEndOfFrame{};
  LoadBanner();
}

void AdManager::OnApplicationPause(bool paused) {
  if (IsSdkAvailable()) Instance()->service_->OnApplicationPause(paused);
}

// Clearing _isNotDisable closes the IsSdkAvailable gate, so later show and load calls do nothing.
// Any delayed banner reload is stopped too.
void AdManager::DisableAd() {
  if (!IsSdkAvailable()) return;
  AdManager* m = Instance();
  m->service_->DestroyBanner();
  m->service_->ClearRewardedVideoServerParameters();
  m->StopSequence(m->_coroutineDelayLoadBanner);
  m->_bannerState = BannerState::Idle;
  m->_isBannerShowed = false;
  m->config._isNotDisable = false;
}

void AdManager::LoadBanner() {
  if (!IsSdkAvailable()) return;
  AdManager* m = Instance();
  m->_bannerState = BannerState::Loading;
  m->service_->LoadBanner(m->ServiceBannerSize());
  // A new banner is parked off screen until ShowBanner gives it its real offset.
  m->service_->SetBannerTranslationY(kOffscreenTranslation);
}

// Turns a distance in density-independent units into a translation in pixels, negative meaning up.
// 50 at density 2.5 gives -125. If the result is under one pixel, or NaN, the unscaled value is
// used: 50 at density 0 gives -50. The negated comparison is what lets NaN reach the fallback.
float AdManager::AndroidBannerOffsetPixels(int androidBannerDownOffset, float density) {
  float offset = -float(androidBannerDownOffset) * density;
  if (!(std::fabs(offset) >= 1.0f)) offset = -float(androidBannerDownOffset);
  return offset;
}

Vec2 AdManager::BannerNativeSizePixels() {
  if (!IsSdkAvailable()) return Vec2(0);
  const AdManager* m = Instance();
  return m->service_->BannerSizeDp(m->ServiceBannerSize()) * Device::Density();
}

float AdManager::BannerRaisePixels() {
  if (!IsSdkAvailable()) return 0;
  // The sign is flipped back, so callers get a height above the bottom edge: 125 for the case of
  // 50 at density 2.5.
  return -AndroidBannerOffsetPixels(Instance()->settings._androidBannerDownOffset, Device::Density());
}

void AdManager::ApplyAndroidBannerOffset() {
  service_->SetBannerTranslationY(AndroidBannerOffsetPixels(settings._androidBannerDownOffset, Device::Density()));
}

void AdManager::ShowBanner() {
  if (!IsSdkAvailable()) return;
  AdManager* m = Instance();
  if (m->_bannerState == BannerState::Loaded) {
    m->_isBannerShowed = true;
    m->service_->DisplayBanner();
    m->ApplyAndroidBannerOffset();
  }
  // Recorded in either case; if the banner is not loaded yet, OnBannerLoaded reads this and calls
  // ShowBanner again.
  m->_isCalledShowBanner = true;
}

// The banner is replaced only if it is loaded, has been shown and a reload is asked for. Otherwise
// it is hidden and kept, so an ad nobody has seen is not thrown away. The plain hide leaves
// _isBannerShowed set, so a later HideBanner(true) can still reload it.
void AdManager::HideBanner(bool isReLoadNewAd) {
  if (!IsSdkAvailable()) return;
  AdManager* m = Instance();
  m->_isCalledShowBanner = false;
  if (m->_bannerState == BannerState::Loaded && m->_isBannerShowed && isReLoadNewAd) {
    m->service_->DestroyBanner();
    m->_bannerState = BannerState::Idle;
    m->_isCalledShowBanner = false;
    m->_isBannerShowed = false;
    // A waiting load callback is dropped here, so a caller who wants to hear about the new banner
    // must set it after this call.
    m->_onBannerLoaded = nullptr;
    m->StopSequence(m->_coroutineDelayLoadBanner);
    m->_coroutineDelayLoadBanner = m->StartSequence(m->DelayLoadBanner());
  } else {
    m->service_->HideBanner();
    m->service_->SetBannerTranslationY(kOffscreenTranslation);
  }
}

void AdManager::HideBanner(BannerType reloadBannerType) {
  if (!IsSdkAvailable()) return;
  // The type is stored even if the call below only hides the banner, and then takes effect at the
  // next load.
  Instance()->config._bannerType = int(reloadBannerType);
  HideBanner(true);
}

bool AdManager::IsBannerLoaded() { return IsSdkAvailable() && Instance()->_bannerState == BannerState::Loaded; }

AdManager::BannerType AdManager::GetBannerType() {
  return IsSdkAvailable() ? BannerType(Instance()->config._bannerType) : BannerType::Rectangle;
}

int AdManager::GetBannerDownOffset() {
  const AdManager* m = Instance();
  return m ? m->settings.GetAndroidBannerDownOffset() : 0;
}

// Each setter replaces the callback waiting in its slot. With ads unavailable the callback is
// dropped and will not be called, so game flow must not wait on it.
void AdManager::SetEventBannerLoaded(std::function<void()> cb) {
  if (IsSdkAvailable()) Instance()->_onBannerLoaded = std::move(cb);
}
void AdManager::SetEventOnInterstitialReady(std::function<void()> cb) {
  if (IsSdkAvailable()) Instance()->_onInterstitialReady = std::move(cb);
}
void AdManager::SetEventOnInterstitialClosed(std::function<void()> cb) {
  if (IsSdkAvailable()) Instance()->_onInterstitialClosed = std::move(cb);
}
void AdManager::SetEventOnRewardedVideoAvailabilityChanged(std::function<void(bool)> cb) {
  if (IsSdkAvailable()) Instance()->_onRewardedVideoAvailabilityChanged = std::move(cb);
}
void AdManager::SetEventOnRewardedVideoClosed(std::function<void(bool)> cb) {
  if (IsSdkAvailable()) Instance()->_onRewardedVideoClosed = std::move(cb);
}

void AdManager::ShowInterstitial() {
  if (!IsSdkAvailable()) return;
  AdManager* m = Instance();
  ++m->interstitialRequests;
  const int perCount = m->config._showInterstitialPerCount;
  // A fresh install starts at the threshold, so its first request may show.
  if (!MyPrefs::HasInterstitialCounter()) MyPrefs::SetInterstitialCounter(perCount);
  const int stored = MyPrefs::GetInterstitialCounter(perCount);
  // The count stops at INT_MAX rather than overflowing. With perCount 3, a fresh install stores 3
  // and counts to 4, so a ready ad shows and the counter returns to 0; the next three requests
  // give 1, 2 and 3, and the third may show. If no ad is ready the count is kept, so the following
  // request tries again.
  int c = stored < INT_MAX ? stored + 1 : stored;
  if (c >= perCount && m->service_->IsInterstitialReady()) {
    m->service_->ShowInterstitial();
    m->fullScreenUp_ = true;
    c = 0;
  }
  MyPrefs::SetInterstitialCounter(c);
}

bool AdManager::IsInterstitialReady() { return IsSdkAvailable() && Instance()->service_->IsInterstitialReady(); }

void AdManager::LoadInterstitial() {
  if (IsSdkAvailable()) Instance()->service_->LoadInterstitial();
}

// With no video available nothing is shown and a callback set for closing stays in its slot, so
// check IsRewardedVideoReady first. The full-screen mark set here is cleared by the close event.
void AdManager::ShowRewardedVideo() {
  if (!IsSdkAvailable() || !Instance()->service_->IsRewardedVideoAvailable()) return;
  Instance()->service_->ShowRewardedVideo();
  Instance()->fullScreenUp_ = true;
}

bool AdManager::IsFullScreenAdShowing() { return IsSdkAvailable() && Instance()->fullScreenUp_; }

bool AdManager::IsRewardedVideoReady() {
  return IsSdkAvailable() && Instance()->service_->IsRewardedVideoAvailable();
}

}  // namespace ri
