/*
 * Turns physics settings into JSON and back. Read handles each known key on its own: a value is
 * parsed into a local, checked, and assigned once it passes, so one bad key turns the result false
 * while the others still apply. Rejected values go through Reject, which logs the key, the
 * offending JSON and what was expected. Write emits the same key names that Read looks up, so a
 * new field has to be added to both.
 */
#include "platform/physics/PhysicsSettings.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/data/JsonRead.h"

namespace ri {

namespace {

void Reject(const char* key, const Json& value, const char* expected) {
  log::ErrorF("Wrong Format : physics {} {} ({})", key, WriteJson(value), expected);
}

// The number is tested as a double, before narrowing, so a value such as 1e300 is refused rather
// than overflowing the float. Failure leaves out untouched.
bool ReadFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1.0e6) return false;
  out = static_cast<float>(d);
  return true;
}

// Fills a local first: if the third element is bad, the first two have not yet reached out.
bool ReadVec3(const Json& v, glm::vec3& out) {
  if (!v.is_array() || v.size() != 3) return false;
  glm::vec3 r;
  for (int i = 0; i < 3; ++i) {
    if (!ReadFloat(v[i], r[i])) return false;
  }
  out = r;
  return true;
}

}  // namespace

bool PhysicsSettings::Read(const Json& j) {
  if (!j.is_object()) {
    log::ErrorF("Wrong Format : physics settings must be an object, got {}", WriteJson(j));
    return false;
  }
  bool ok = true;
  if (auto it = j.find("gravity"); it != j.end() && !ReadVec3(*it, gravity)) {
    Reject("gravity", *it, "an array of 3 numbers");
    ok = false;
  }
  if (auto it = j.find("fixedStep"); it != j.end()) {
    float v = 0.0f;
    if (ReadFloat(*it, v) && v > 0.0f) {
      fixedStep = v;
    } else {
      Reject("fixedStep", *it, "a number of seconds above 0");
      ok = false;
    }
  }
  if (auto it = j.find("queriesHitTriggers"); it != j.end()) {
    if (it->is_boolean()) {
      queriesHitTriggers = it->get<bool>();
    } else {
      Reject("queriesHitTriggers", *it, "true or false");
      ok = false;
    }
  }
  if (auto it = j.find("contactOffset"); it != j.end()) {
    float v = -1.0f;
    if (ReadFloat(*it, v) && v >= 0.0f && v <= 0.02f) {
      contactOffset = v;
    } else {
      Reject("contactOffset", *it, "a number from 0 to 0.02");
      ok = false;
    }
  }
  if (auto it = j.find("ignoredLayerPairs"); it != j.end()) {
    // Lists are all or nothing. The first bad entry ends the loop, and the names gathered so far
    // are dropped with the local vector, so the old list stays whole.
    bool valid = it->is_array();
    std::vector<std::pair<std::string, std::string>> pairs;
    for (size_t i = 0; valid && i < it->size(); ++i) {
      const Json& pair = (*it)[i];
      valid = pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string();
      if (valid) pairs.emplace_back(pair[0].get<std::string>(), pair[1].get<std::string>());
    }
    if (valid) {
      ignoredLayerPairs = std::move(pairs);
    } else {
      Reject("ignoredLayerPairs", *it, "an array of [layer, layer] name pairs");
      ok = false;
    }
  }
  if (auto it = j.find("groundLayers"); it != j.end()) {
    bool valid = it->is_array();
    std::vector<std::string> names;
    for (size_t i = 0; valid && i < it->size(); ++i) {
      valid = (*it)[i].is_string();
      if (valid) names.push_back((*it)[i].get<std::string>());
    }
    if (valid) {
      groundLayers = std::move(names);
    } else {
      Reject("groundLayers", *it, "an array of layer names");
      ok = false;
    }
  }
  return ok;
}

Json PhysicsSettings::Write() const {
  Json j = Json::object();
  j["gravity"] = Json::array({JsonFloat(gravity.x), JsonFloat(gravity.y), JsonFloat(gravity.z)});
  j["fixedStep"] = JsonFloat(fixedStep);
  j["queriesHitTriggers"] = queriesHitTriggers;
  j["contactOffset"] = JsonFloat(contactOffset);
  Json pairs = Json::array();
  for (const auto& [a, b] : ignoredLayerPairs) pairs.push_back(Json::array({a, b}));
  j["ignoredLayerPairs"] = pairs;
  Json ground = Json::array();
  for (const std::string& name : groundLayers) ground.push_back(name);
  j["groundLayers"] = ground;
  return j;
}

// The result of Read is not needed here, since a rejected key simply leaves its default in
// settings.
PhysicsSettings LoadPhysicsSettings(const std::string& path) {
  PhysicsSettings settings;
  Json j;
  if (ReadSettingsFile(path, "physics settings", j)) settings.Read(j);
  return settings;
}

}  // namespace ri
