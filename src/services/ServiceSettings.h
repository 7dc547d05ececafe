#pragma once
// The phone services' settings, data/Services.json: the ad wrapper's
// editor-set values, the per-platform ad settings and the local ad
// stand-in's behaviour; the analytics and attribution keys; the haptics
// stand-in and the vibration panel's ranges; the activity stand-in (product
// name, application id, how a headless run answers dialogs). App keys,
// network ids and service keys live here (placeholders in the desktop
// build), never in code or logs.
#include <string>

#include "platform/services/LocalActivityService.h"
#include "platform/services/LocalAdService.h"
#include "platform/services/LocalHapticsService.h"
#include "services/AdManager.h"
#include "services/AdStoredSettings.h"
#include "services/AnalyticsManager.h"
#include "services/AttributionReporter.h"
#include "services/VibrationSetUI.h"

namespace ri {

struct ServiceSettings {
  AdManagerConfig adManager;
  AdStoredSettings adSettings;
  LocalAdSettings adStandIn;
  AnalyticsManager::Keys analytics;
  AttributionReporter::Settings attribution;
  LocalHapticsSettings hapticsStandIn;
  VibrationSetUI::Ranges vibrationPanel;
  LocalActivitySettings activityStandIn;

  // Overwrites the present keys of `text`; a syntax error or a wrong shape
  // logs "Wrong Format : Services" and keeps the defaults.
  void ReadText(std::string_view text);
};

// Reads the file; a missing or unreadable one logs and gives the defaults.
ServiceSettings LoadServiceSettings(const std::string& path);

}  // namespace ri
