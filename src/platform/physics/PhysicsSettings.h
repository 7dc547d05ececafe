#pragma once
// World-wide physics values, kept as data in data/Physics.json.
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/data/Json.h"

namespace ri {

struct PhysicsSettings {
  glm::vec3 gravity{0.0f, -9.81f, 0.0f};  // m/s²
  float fixedStep = 0.02f;                // seconds per step (50 Hz), > 0
  bool queriesHitTriggers = true;         // default for QueryTriggers::worldDefault
  // Solid pairs count as touching while their gap is at most this (metres,
  // 0..0.02); it keeps resting contacts from flickering. Trigger pairs touch
  // only when the shapes overlap.
  float contactOffset = 0.01f;
  // Pairs of layer names that do not collide (registered when new).
  std::vector<std::pair<std::string, std::string>> ignoredLayerPairs;
};

// Reads the keys present in `json` over `settings` (absent keys keep their
// values, unknown keys are ignored). A key of the wrong type or out of range
// logs an error naming it and keeps its value. Returns false when anything
// was rejected. The text is parsed by the caller.
bool ReadPhysicsSettings(const Json& json, PhysicsSettings& settings);

}  // namespace ri
