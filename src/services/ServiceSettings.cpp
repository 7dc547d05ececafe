/*
 * Loads the settings in two steps, file to text and text to struct, with the struct's defaults
 * standing when a step fails.
 */
#include "services/ServiceSettings.h"

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace ri {

void ServiceSettings::ReadText(std::string_view text) {
  Json j;
  std::string err;
  // An empty err in this branch means the text parsed but its top level is not an object, as with
  // [1].
  if (!ParseJson(text, j, &err) || !j.is_object()) {
    log::ErrorF("Wrong Format : Services {}", err.empty() ? "(not an object)" : err);
    return;
  }
  const JsonReader root(j, "Services");
  // Opened by hand because its three parts fill three separate members; a wrong type is reported
  // and the later sections are still read.
  if (const Json* ads = root.Find("ads")) {
    if (!ads->is_object()) {
      ReportWrongJsonType("Services.ads", "an object", *ads);
    } else {
      const JsonReader r(*ads, "Services.ads");
      r.Read("manager", adManager);
      r.Read("settings", adSettings);
      r.Read("standIn", adStandIn);
    }
  }
  root.Read("analytics", analytics);
  root.Read("attribution", attribution);
  root.Read("hapticsStandIn", hapticsStandIn);
  root.Read("vibrationPanel", vibrationPanel);
  root.Read("activityStandIn", activityStandIn);
}

ServiceSettings LoadServiceSettings(const std::string& path) {
  ServiceSettings s;
  std::string text, err;
  if (!ReadFileText(path, text, &err)) {
    log::ErrorF("Cannot read service settings {}: {}; defaults used", path, err);
    return s;
  }
  s.ReadText(text);
  return s;
}

}  // namespace ri
