/*
 * Lays navigation settings from a JSON file over the values a NavSettings already holds.
 * LoadNavSettingsFile reads and parses the text, then ReadNavSettings passes each known key to the
 * reader for its type, along with the limits where it has any. A bad value costs only its own key:
 * it is logged, the old value stays and the remaining keys are still read. The struct should
 * therefore hold usable values before the call.
 */
#include "platform/nav/NavSettings.h"
#include "platform/data/Files.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/Log.h"

namespace ri {
namespace {

// Each reader leaves the value alone when the key is absent, and logs and
// leaves it alone when the key holds the wrong type or is out of range.
void ReadFloat(const Json& j, const char* key, float lo, float hi, float& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_number()) {
    log::ErrorF("NavSettings: \"{}\" must be a number", key);
    return;
  }
  const double d = it->get<double>();
  if (!std::isfinite(d) || d < lo || d > hi) {
    log::ErrorF("NavSettings: \"{}\" = {} is outside {}..{}", key, d, lo, hi);
    return;
  }
  v = float(d);
}

void ReadInt(const Json& j, const char* key, int lo, int hi, int& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  // A number written with a decimal point, such as 64.0, is parsed as floating point and refused
  // here.
  if (!it->is_number_integer()) {
    log::ErrorF("NavSettings: \"{}\" must be a whole number", key);
    return;
  }
  // Compared as long long before narrowing: 4294967304 would wrap to 8 in a 32-bit int and pass as
  // a tileSize.
  const long long n = it->get<long long>();
  if (n < lo || n > hi) {
    log::ErrorF("NavSettings: \"{}\" = {} is outside {}..{}", key, n, lo, hi);
    return;
  }
  v = int(n);
}

// Numbers and strings are not converted: 1 or "true" is logged and leaves v alone.
void ReadBool(const Json& j, const char* key, bool& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (!it->is_boolean()) {
    log::ErrorF("NavSettings: \"{}\" must be true or false", key);
    return;
  }
  v = it->get<bool>();
}

// All or nothing: the numbers gather in r and reach v only if all three pass, so [1, 2, 5000] with
// an upper limit of 1000 changes no component.
void ReadVec3(const Json& j, const char* key, float lo, float hi, glm::vec3& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  bool ok = it->is_array() && it->size() == 3;
  glm::vec3 r{};
  for (int i = 0; ok && i < 3; ++i) {
    const Json& e = (*it)[size_t(i)];
    ok = e.is_number() && std::isfinite(e.get<double>()) && e.get<double>() >= lo && e.get<double>() <= hi;
    if (ok) r[i] = e.get<float>();
  }
  if (!ok) {
    log::ErrorF("NavSettings: \"{}\" must be three numbers in {}..{}", key, lo, hi);
    return;
  }
  v = r;
}

const char* PartitionName(NavPartition p) {
  switch (p) {
    case NavPartition::watershed: return "watershed";
    case NavPartition::monotone: return "monotone";
    case NavPartition::layers: return "layers";
  }
  return "layers";
}

void ReadPartition(const Json& j, const char* key, NavPartition& v) {
  auto it = j.find(key);
  if (it == j.end()) return;
  if (it->is_string()) {
    const std::string s = it->get<std::string>();
    // Names are matched through PartitionName, exactly and with case. A new partition has to be
    // added both to that switch and to this list, or it cannot be read.
    for (NavPartition p : {NavPartition::watershed, NavPartition::monotone, NavPartition::layers}) {
      if (s == PartitionName(p)) {
        v = p;
        return;
      }
    }
  }
  // Reached by a value that is not a string as well as by an unknown name.
  log::ErrorF("NavSettings: \"{}\" must be \"watershed\", \"monotone\" or \"layers\"", key);
}

}  // namespace

// Keys not listed here are passed over without a log, so a misspelt key simply keeps the old
// value.
void ReadNavSettings(const Json& j, NavSettings& s) {
  if (!j.is_object()) {
    log::Error("NavSettings: the settings must be a JSON object");
    return;
  }
  ReadFloat(j, "cellSize", 0.01f, 1.0f, s.cellSize);
  ReadFloat(j, "cellHeight", 0.01f, 1.0f, s.cellHeight);
  ReadFloat(j, "agentRadius", 0.0f, 5.0f, s.agentRadius);
  ReadFloat(j, "agentHeight", 0.05f, 10.0f, s.agentHeight);
  ReadFloat(j, "agentMaxClimb", 0.0f, 10.0f, s.agentMaxClimb);
  ReadFloat(j, "agentMaxSlope", 0.0f, 89.0f, s.agentMaxSlope);
  ReadInt(j, "tileSize", 8, 1024, s.tileSize);
  ReadInt(j, "minRegionArea", 0, 100000, s.minRegionArea);
  ReadInt(j, "mergeRegionArea", 0, 100000, s.mergeRegionArea);
  ReadFloat(j, "maxEdgeError", 0.0f, 5.0f, s.maxEdgeError);
  ReadFloat(j, "maxEdgeLength", 0.0f, 100.0f, s.maxEdgeLength);
  // A polygon needs at least 3 corners, and 6 is Detour's usual limit per polygon.
  ReadInt(j, "maxVertsPerPoly", 3, 6, s.maxVertsPerPoly);
  ReadFloat(j, "detailSampleDistance", 0.0f, 10.0f, s.detailSampleDistance);
  ReadFloat(j, "detailMaxError", 0.0f, 10.0f, s.detailMaxError);
  ReadPartition(j, "partition", s.partition);
  ReadBool(j, "filterLedges", s.filterLedges);
  ReadBool(j, "filterLowHanging", s.filterLowHanging);
  ReadBool(j, "filterLowHeight", s.filterLowHeight);
  // Half sizes of the box in which NavQuery looks for the polygon nearest a point; the lower limit
  // keeps the box from being flat.
  ReadVec3(j, "queryExtents", 0.01f, 1000.0f, s.queryExtents);
  ReadFloat(j, "completionTolerance", 0.0f, 1000.0f, s.completionTolerance);
  // Sizes NavQuery's buffers: 8 gives room for 8 polygons and 10 corner points. A corridor longer
  // than this is cut short and its path ends as partial.
  ReadInt(j, "maxPathPolys", 8, 65535, s.maxPathPolys);
}

// True means only that the file was read and held valid JSON; refused keys show up in the log
// alone. On false, s is untouched.
bool LoadNavSettingsFile(const std::string& path, NavSettings& s) {
  std::string text, why;
  if (!ReadFileText(path, text, &why)) {
    log::ErrorF("NavSettings: cannot open {} ({})", path, why);
    return false;
  }
  const Json j = Json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    log::ErrorF("NavSettings: {} is not valid JSON", path);
    return false;
  }
  ReadNavSettings(j, s);
  return true;
}

// The directory is a macro set at build time. Whether the file exists is not checked here;
// LoadNavSettingsFile finds that out.
std::string DefaultNavSettingsPath() { return std::string(RI_DEFAULT_DATA_DIR) + "/NavSettings.json"; }

}  // namespace ri
