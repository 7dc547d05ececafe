#pragma once
// How the window draws, kept as data (data/Render.json):
//   "msaaSamples": multisampling of the frame on a graphics card (0 off, or
//             2 to 8; default 4)
//   "softwareMsaaSamples": the same when OpenGL runs in software on the CPU
//             (a virtual display, a machine without a driver), where
//             multisampling about doubles the frame (default 0)
// A missing key keeps its value; a wrong value is reported with
// "Wrong Format : " and keeps its value; unknown keys are ignored.
#include <string>

#include "platform/data/Json.h"

namespace ri {

struct RenderSettings {
  int msaaSamples = 4;
  int softwareMsaaSamples = 0;

  // Overwrites the fields whose keys are present and valid; false when
  // anything was rejected.
  bool Read(const Json& j);
  int SamplesFor(bool softwareGl) const { return softwareGl ? softwareMsaaSamples : msaaSamples; }
};

// Reads the settings file; a missing or unreadable file is reported and gives
// the defaults.
RenderSettings LoadRenderSettings(const std::string& path);

}  // namespace ri
