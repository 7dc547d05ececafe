#pragma once
// The phone services' settings, data/Services.json: the ad wrapper's
// editor-set values, the per-platform ad settings and the local ad
// stand-in's behaviour. App keys and network ids live here (placeholders in
// the desktop build), never in code or logs.
#include <string>

#include "platform/services/LocalAdService.h"
#include "services/AdManager.h"
#include "services/AdStoredSettings.h"

namespace ri {

struct ServiceSettings {
  AdManagerConfig adManager;
  AdStoredSettings adSettings;
  LocalAdSettings adStandIn;

  // Overwrites the present keys of `text`; a syntax error or a wrong shape
  // logs "Wrong Format : Services" and keeps the defaults.
  void ReadText(std::string_view text);
};

// Reads the file; a missing or unreadable one logs and gives the defaults.
ServiceSettings LoadServiceSettings(const std::string& path);

}  // namespace ri
