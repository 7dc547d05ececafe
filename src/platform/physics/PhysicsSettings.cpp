#include "platform/physics/PhysicsSettings.h"

#include <cmath>

#include "platform/core/Log.h"

namespace ri {

namespace {

void Reject(const char* key, const char* why) {
  log::ErrorF("Physics settings: \"{}\" {}; keeping the previous value", key, why);
}

bool ReadVec3(const Json& value, glm::vec3& out) {
  if (!value.is_array() || value.size() != 3) return false;
  glm::vec3 v;
  for (int i = 0; i < 3; ++i) {
    if (!value[i].is_number()) return false;
    v[i] = value[i].get<float>();
    if (!std::isfinite(v[i])) return false;
  }
  out = v;
  return true;
}

}  // namespace

bool ReadPhysicsSettings(const Json& json, PhysicsSettings& settings) {
  if (!json.is_object()) {
    log::Error("Physics settings: the document is not an object; keeping defaults");
    return false;
  }
  bool ok = true;
  if (auto it = json.find("gravity"); it != json.end()) {
    if (!ReadVec3(*it, settings.gravity)) {
      Reject("gravity", "must be an array of 3 numbers");
      ok = false;
    }
  }
  if (auto it = json.find("fixedStep"); it != json.end()) {
    const float step = it->is_number() ? it->get<float>() : 0.0f;
    if (!(step > 0.0f) || !std::isfinite(step)) {
      Reject("fixedStep", "must be a number above 0");
      ok = false;
    } else {
      settings.fixedStep = step;
    }
  }
  if (auto it = json.find("queriesHitTriggers"); it != json.end()) {
    if (!it->is_boolean()) {
      Reject("queriesHitTriggers", "must be true or false");
      ok = false;
    } else {
      settings.queriesHitTriggers = it->get<bool>();
    }
  }
  if (auto it = json.find("contactOffset"); it != json.end()) {
    const float offset = it->is_number() ? it->get<float>() : -1.0f;
    if (!(offset >= 0.0f && offset <= 0.02f)) {
      Reject("contactOffset", "must be a number from 0 to 0.02");
      ok = false;
    } else {
      settings.contactOffset = offset;
    }
  }
  if (auto it = json.find("ignoredLayerPairs"); it != json.end()) {
    bool valid = it->is_array();
    std::vector<std::pair<std::string, std::string>> pairs;
    if (valid) {
      for (const Json& pair : *it) {
        if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string()) {
          valid = false;
          break;
        }
        pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
      }
    }
    if (!valid) {
      Reject("ignoredLayerPairs", "must be an array of [layer, layer] name pairs");
      ok = false;
    } else {
      settings.ignoredLayerPairs = std::move(pairs);
    }
  }
  return ok;
}

}  // namespace ri
