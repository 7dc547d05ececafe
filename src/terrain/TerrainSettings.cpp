/*
 * Loads the terrain settings from JSON and writes them back. LoadTerrainSettings starts from the
 * defaults and lets Read overwrite them key by key, so a file may name just the values it changes.
 * Each value is checked before it reaches its field, and a rejected one is logged without stopping
 * the rest.
 */
#include "terrain/TerrainSettings.h"
#include "platform/data/JsonRead.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace ri {

namespace {

// Leaves `out` untouched on failure, which lets the layerY loop pass its field directly. The limit
// is tested on the double, before narrowing to float.
bool ReadFloat(const Json& v, float& out) {
  if (!v.is_number()) return false;
  const double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > 1.0e6) return false;
  out = float(d);
  return true;
}

}  // namespace

void TerrainSettings::Read(const Json& j) {
  if (!j.is_object()) {
    log::ErrorF("Wrong Format : terrain settings must be an object, got {}", WriteJson(j));
    return;
  }
  if (auto it = j.find("gridNumPerQuad"); it != j.end()) {
    // The type test has to come before the get calls. The range is tested in 64 bits, so
    // 4294967302 is refused instead of wrapping to 6 in the cast to int.
    const bool ok = it->is_number_integer() && it->get<int64_t>() >= 1 &&
                    it->get<int64_t>() <= FarmGrid::kMaxGridSide - 1;
    if (ok) {
      gridNumPerQuad = int(it->get<int64_t>());
    } else {
      log::ErrorF("Wrong Format : terrain gridNumPerQuad {} (an integer from 1 to {})", WriteJson(*it),
                  FarmGrid::kMaxGridSide - 1);
    }
  }
  if (auto it = j.find("quadScale"); it != j.end()) {
    float v = 0;
    // ReadFloat accepts negative numbers, so the value goes through a local: -1 is read but never
    // reaches quadScale.
    if (ReadFloat(*it, v) && v > 0.0f) {
      quadScale = v;
    } else {
      log::ErrorF("Wrong Format : terrain quadScale {} (a positive length)", WriteJson(*it));
    }
  }
  if (auto it = j.find("seaBelowLowestLayer"); it != j.end()) {
    float v = 0;
    if (ReadFloat(*it, v) && v >= 0.0f) {
      seaBelowLowestLayer = v;
    } else {
      log::ErrorF("Wrong Format : terrain seaBelowLowestLayer {} (a depth >= 0)", WriteJson(*it));
    }
  }
  if (auto it = j.find("layerY"); it != j.end()) {
    if (!it->is_array()) {
      log::ErrorF("Wrong Format : terrain layerY {} (an array of numbers)", WriteJson(*it));
    } else {
      if (it->size() > layerY.size()) {
        log::ErrorF("Wrong Format : terrain layerY has {} entries; reading the first {}", it->size(), layerY.size());
      }
      // A short array changes the leading layers: [0, -1] sets layers 0 and 1 and leaves the
      // others. A bad entry keeps its old value while later entries are still read.
      for (size_t i = 0; i < it->size() && i < layerY.size(); ++i) {
        if (!ReadFloat((*it)[i], layerY[i])) {
          log::ErrorF("Wrong Format : terrain layerY[{}] {} (a number)", i, WriteJson((*it)[i]));
        }
      }
    }
  }
  if (auto it = j.find("layerColor"); it != j.end()) {
    if (!it->is_array()) {
      log::ErrorF("Wrong Format : terrain layerColor {} (an array of [r, g, b])", WriteJson(*it));
    } else {
      if (it->size() > layerColor.size()) {
        log::ErrorF("Wrong Format : terrain layerColor has {} entries; reading the first {}", it->size(),
                    layerColor.size());
      }
      for (size_t i = 0; i < it->size() && i < layerColor.size(); ++i) {
        const Json& c = (*it)[i];
        Vec3 v{0.0f};
        bool ok = c.is_array() && c.size() == 3;
        // A colour is taken whole or not at all. For [0.2, 0.5, 1.5] the third number fails, v is
        // dropped and the layer keeps its old colour. Testing ok first also keeps c[k] from being
        // reached when c is no array of three.
        for (size_t k = 0; ok && k < 3; ++k) ok = ReadFloat(c[k], v[int(k)]) && v[int(k)] >= 0.0f && v[int(k)] <= 1.0f;
        if (ok) {
          layerColor[i] = v;
        } else {
          log::ErrorF("Wrong Format : terrain layerColor[{}] {} (three numbers from 0 to 1)", i, WriteJson(c));
        }
      }
    }
  }
}

// Uses the same keys and array shapes as Read, so the result can be read back.
Json TerrainSettings::Write() const {
  Json j = Json::object();
  j["gridNumPerQuad"] = gridNumPerQuad;
  j["quadScale"] = JsonFloat(quadScale);
  Json ys = Json::array();
  for (float y : layerY) ys.push_back(JsonFloat(y));
  j["layerY"] = ys;
  Json cs = Json::array();
  for (const Vec3& c : layerColor) cs.push_back(Json::array({JsonFloat(c.x), JsonFloat(c.y), JsonFloat(c.z)}));
  j["layerColor"] = cs;
  j["seaBelowLowestLayer"] = JsonFloat(seaBelowLowestLayer);
  return j;
}

TerrainSettings LoadTerrainSettings(const std::string& path) {
  TerrainSettings settings;
  Json j;
  if (ReadSettingsFile(path, "terrain settings", j)) settings.Read(j);
  return settings;
}

}  // namespace ri
