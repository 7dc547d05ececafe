#pragma once
// World-wide physics values, kept as data (data/Physics.json):
//   "gravity": [x, y, z] in m/s² (default [0, -9.81, 0])
//   "fixedStep": seconds per physics step (> 0; default 0.02, that is 50 Hz)
//   "queriesHitTriggers": whether queries report triggers unless told
//             otherwise (default true)
//   "contactOffset": gap in metres up to which solid pairs count as touching
//             (0 to 0.02; default 0.01); it keeps resting contacts steady.
//             Trigger pairs touch only when the shapes overlap.
//   "ignoredLayerPairs": [[layer, layer], ...] names of layer pairs that do
//             not collide (registered when new; default none: all collide)
//   "groundLayers": [layer, ...] names of layers whose colliders without a
//             body are ground that only free bodies meet: bodies moved by
//             code (frozen or kinematic), their triggers included, make no
//             pairs with them, so they neither touch nor report against them
//             (registered when new; default none)
// A missing key keeps its value; a wrong value is reported with
// "Wrong Format : " and keeps its value; unknown keys are ignored.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Json.h"

namespace ri {

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};
  float fixedStep = 0.02f;
  bool queriesHitTriggers = true;
  float contactOffset = 0.01f;
  std::vector<std::pair<std::string, std::string>> ignoredLayerPairs;
  std::vector<std::string> groundLayers;

  // Overwrites the fields whose keys are present and valid; false when
  // anything was rejected.
  bool Read(const Json& j);
  Json Write() const;
};

// Reads the settings file; a missing or unreadable file is reported and gives
// the defaults.
PhysicsSettings LoadPhysicsSettings(const std::string& path);

}  // namespace ri
