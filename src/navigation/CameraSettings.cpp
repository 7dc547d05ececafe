#include "navigation/CameraSettings.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace ri {

void CameraSettings::Read(const Json& j) {
  if (!j.is_object()) {
    log::ErrorF("Wrong Format : camera settings must be an object, got {}", WriteJson(j));
    return;
  }
  if (auto it = j.find("offset"); it != j.end()) {
    bool ok = it->is_array() && it->size() == 3;
    Vec3 v{0.0f};
    for (size_t i = 0; ok && i < 3; ++i) {
      ok = (*it)[i].is_number() && std::isfinite((*it)[i].get<double>()) && std::fabs((*it)[i].get<double>()) < 1.0e4;
      if (ok) v[int(i)] = float((*it)[i].get<double>());
    }
    ok = ok && glm::length(v) > 0.1f;
    if (ok) offset = v;
    else log::ErrorF("Wrong Format : camera offset {} (three numbers, not all 0)", WriteJson(*it));
  }
  if (auto it = j.find("minOffsetScale"); it != j.end()) {
    const bool ok = it->is_number() && it->get<double>() > 0.0 && it->get<double>() <= 1.0;
    if (ok) minOffsetScale = float(it->get<double>());
    else log::ErrorF("Wrong Format : camera minOffsetScale {} (a number in (0, 1])", WriteJson(*it));
  }
}

CameraSettings LoadCameraSettings(const std::string& path) {
  CameraSettings settings;
  std::string text, error;
  if (!ReadFileText(path, text, &error)) {
    log::ErrorF("Can't read camera settings {}: {}; using defaults", path, error);
    return settings;
  }
  Json j;
  if (!ParseJson(text, j, &error)) {
    log::ErrorF("Wrong Format : {} {}", path, error);
    return settings;
  }
  settings.Read(j);
  return settings;
}

}  // namespace ri
