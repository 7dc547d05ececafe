/*
 * Loads the camera's JSON settings, checking each value in a local before it may replace the
 * field's default. One bad value therefore costs only itself, and the fields after it are still
 * read. LoadCameraSettings starts from a default struct, which it returns unchanged when the file
 * can't be read.
 */
#include "navigation/CameraSettings.h"

#include <array>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"

namespace ri {

void CameraSettings::Read(const JsonReader& r) {
  if (r.Find("offset")) {
    std::array<float, 3> v{};
    r.Read("offset", v);
    const Vec3 o(v[0], v[1], v[2]);
    // A NaN or infinite component makes the length non-finite, so testing the length covers all
    // three numbers. An array left at zeros has length 0 and is refused too.
    if (std::isfinite(glm::length(o)) && glm::length(o) > 0.1f && glm::length(o) < 1.0e4f) offset = o;
    else log::ErrorF("Wrong Format : {} (three numbers, not all 0)", r.KeyPath("offset"));
  }
  float scale = minOffsetScale;
  r.Read("minOffsetScale", scale);
  // NaN fails both comparisons and so takes the error branch.
  if (scale > 0.0f && scale <= 1.0f) minOffsetScale = scale;
  else log::ErrorF("Wrong Format : {} {} (a number in (0, 1])", r.KeyPath("minOffsetScale"), scale);
  float ratio = minScreenRatio;
  r.Read("minScreenRatio", ratio);
  if (ratio >= 0.1f && ratio <= 1.0f) minScreenRatio = ratio;
  else log::ErrorF("Wrong Format : {} {} (a number in [0.1, 1])", r.KeyPath("minScreenRatio"), ratio);
  float shift = tallLookShift;
  r.Read("tallLookShift", shift);
  if (shift >= 0.0f && shift <= 100.0f) tallLookShift = shift;
  else log::ErrorF("Wrong Format : {} {} (a number in [0, 100])", r.KeyPath("tallLookShift"), shift);
}

CameraSettings LoadCameraSettings(const std::string& path) {
  CameraSettings settings;
  std::string text, error;
  if (!ReadFileText(path, text, &error)) {
    log::ErrorF("Can't read camera settings {}: {}; using defaults", path, error);
    return settings;
  }
  ReadJsonText(text, settings, path);
  return settings;
}

}  // namespace ri
