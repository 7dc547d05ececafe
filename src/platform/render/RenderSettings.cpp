/*
 * Loads multisampling counts from JSON over the built-in defaults. Each key is checked on its own,
 * so a rejected value leaves its field alone and does not stop the other from being applied.
 */
#include "platform/render/RenderSettings.h"

#include "platform/core/Log.h"
#include "platform/data/JsonRead.h"

namespace ri {

namespace {

bool ReadSamples(const Json& j, const char* key, int& out) {
  const auto it = j.find(key);
  if (it == j.end()) return true;
  if (it->is_number_integer()) {
    const int v = it->get<int>();
    // 1 is refused like 9 or -2, since off is written as 0.
    if (v == 0 || (v >= 2 && v <= 8)) {
      out = v;
      return true;
    }
  }
  log::ErrorF("Wrong Format : render {} {} (0, or 2 to 8 samples)", key, WriteJson(*it));
  return false;
}

}  // namespace

bool RenderSettings::Read(const Json& j) {
  if (!j.is_object()) {
    log::ErrorF("Wrong Format : render settings must be an object, got {}", WriteJson(j));
    return false;
  }
  const bool card = ReadSamples(j, "msaaSamples", msaaSamples);
  // Read before the results are combined: calling it inside the && would skip this key after a bad
  // first one.
  const bool software = ReadSamples(j, "softwareMsaaSamples", softwareMsaaSamples);
  return card && software;
}

RenderSettings LoadRenderSettings(const std::string& path) {
  RenderSettings settings;
  Json j;
  if (ReadSettingsFile(path, "render settings", j)) settings.Read(j);
  return settings;
}

}  // namespace ri
