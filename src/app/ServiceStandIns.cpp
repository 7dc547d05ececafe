/*
 * Creates the ad, analytics, attribution, haptics and activity services from the loaded settings,
 * gives them one shared log, and hands each to the wrapper that calls it. The services are owned
 * here and the wrappers receive plain pointers, so this object has to live as long as a wrapper
 * may still call them. Start does the wiring, and Detach takes back the pointers held statically.
 */
#include "app/ServiceStandIns.h"

#include "core/G.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "services/AdManager.h"
#include "services/AlertDialog.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionReporter.h"
#include "services/ReviewManager.h"
#include "services/ServiceSettings.h"
#include "services/VibrationModule.h"

namespace ri {

void ServiceStandIns::Start(World& w, const AppOptions& opts) {
  const ServiceSettings s = LoadServiceSettings(opts.dataDir + "/Services.json");
  // The frame is read from the world's clock at the time of asking, through a reference, so the
  // source must not be called once the world is gone.
  log_.SetFrameSource([&w] { return w.GetClock().frame; });
  if (!opts.serviceLog.empty()) {
    std::string err;
    if (!log_.Open(opts.serviceLog, &err))
      log::ErrorF("Cannot open the service log {}: {}; calls are kept in memory only", opts.serviceLog, err);
  }
  LocalAdSettings standIn = s.adStandIn;
  // Headless runs have nobody to press the test pages' buttons.
  if (opts.headless) standIn.autoAnswer = true;
  ads_ = std::make_unique<LocalAdService>(w, standIn, &log_);
  w.CreateObject("AdManager")->AddComponent<AdManager>(AdManager::Setup{ads_.get(), s.adManager, s.adSettings});

  analytics_ = std::make_unique<LocalAnalyticsService>(&log_);
  AnalyticsManager::SetService(analytics_.get());
  // Attribution is a phone service: a desktop build has none.
  attribution_ = std::make_unique<LocalAttributionService>(&log_);
  // Passing null still hands over the attribution settings; only the service is absent, as in
  // Detach.
  AttributionReporter::Start(Device::OnPhone() ? attribution_.get() : nullptr, s.attribution);
  haptics_ = std::make_unique<LocalHapticsService>(s.hapticsStandIn, &log_);
  // Without a vibration module the haptics service still exists and Haptics() returns it, but
  // nothing is connected to it here.
  if (VibrationModule* v = G::vibration.Get()) v->SetService(haptics_.get());
  LocalActivitySettings activity = s.activityStandIn;
  // Headless runs have nobody to answer a dialog.
  if (opts.headless) activity.autoAnswer = true;
  activity_ = std::make_unique<LocalActivityService>(w, activity, &log_);
  AlertDialog::SetCurrentActivity(activity_.get());
  vibrationPanel_ = s.vibrationPanel;
  GameObject* host = w.CreateObject("Services");
  w.KeepAcrossLoads(host);
  // The analytics service was set further up, so it is already in place when this component is
  // created.
  host->AddComponent<AnalyticsManager>(s.analytics);
  host->AddComponent<ReviewManager>();
}

// Only the pointers are cleared; the service objects and the log stay readable through the
// accessors afterwards.
void ServiceStandIns::Detach() {
  AnalyticsManager::SetService(nullptr);
  AttributionReporter::Start(nullptr, {});
  AlertDialog::SetCurrentActivity(nullptr);
}

}  // namespace ri
