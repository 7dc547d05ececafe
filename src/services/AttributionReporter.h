#pragma once
// The game's wrapper over the install-attribution service: named milestone
// events ("stage10_complete", ...). Start hands the service its API key;
// SendEvent then sends one event. Attribution is a phone service: off a
// phone, and without a started service, SendEvent does nothing.
#include <string>
#include <string_view>

#include "platform/data/JsonRead.h"
#include "platform/services/AttributionService.h"

namespace ri {

class AttributionReporter {
 public:
  // The API key (data/Services.json, "attribution"); never logged.
  struct Settings {
    std::string apiKey;
    void Read(const JsonReader& r);
  };

  // Starts `service` (outlives its use) with the key; null stops reporting.
  static void Start(AttributionService* service, const Settings& settings);
  static void SendEvent(std::string_view eventName);

 private:
  static inline AttributionService* service_ = nullptr;
};

}  // namespace ri
