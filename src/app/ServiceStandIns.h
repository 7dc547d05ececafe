#pragma once
// The phone services' stand-ins of one game (ads, analytics, attribution,
// haptics, the activity that shows dialogs), the log of every call they
// take, and the wrappers wired to them: the ad manager, the analytics
// manager and the review prompt on an object kept across loads. The
// stand-ins outlive the world (its components call them until the end).
#include <memory>

#include "app/Options.h"
#include "platform/services/LocalActivityService.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalEventServices.h"
#include "platform/services/LocalHapticsService.h"
#include "platform/services/ServiceLog.h"
#include "services/LocalGameServices.h"
#include "services/VibrationSetUI.h"

namespace ri {

class World;

class ServiceStandIns {
 public:
  // Makes the stand-ins from data/Services.json and hands them to the
  // wrappers; headless runs answer every page and dialog themselves.
  void Start(World& w, const AppOptions& opts);
  // The wrappers forget this game's stand-ins.
  void Detach();

  // G::services while this game runs.
  GameServices& Game() { return gameServices_; }
  const ServiceLog& Log() const { return log_; }
  LocalAdService* Ads() { return ads_.get(); }
  const LocalAdService* Ads() const { return ads_.get(); }
  LocalHapticsService* Haptics() { return haptics_.get(); }
  const LocalHapticsService* Haptics() const { return haptics_.get(); }
  LocalActivityService* Activity() { return activity_.get(); }
  // The vibration panel's slider ranges (F8).
  const VibrationSetUI::Ranges& VibrationPanel() const { return vibrationPanel_; }

 private:
  ServiceLog log_;
  std::unique_ptr<LocalAdService> ads_;
  std::unique_ptr<LocalAnalyticsService> analytics_;
  std::unique_ptr<LocalAttributionService> attribution_;
  std::unique_ptr<LocalHapticsService> haptics_;
  std::unique_ptr<LocalActivityService> activity_;
  LocalGameServices gameServices_;
  VibrationSetUI::Ranges vibrationPanel_;
};

}  // namespace ri
