/*
 * Turns single JSON values into C++ fields with type and range checks, and loads whole JSON texts
 * for the record readers. A JsonReader looks a key up with Find, and the value goes with its
 * dotted path to the ReadJsonValue overload for the field's type. Each overload checks first and
 * assigns last, so a refused value is logged and the field keeps what it held.
 */
#include "platform/data/JsonRead.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>

#include "platform/core/Log.h"
#include "platform/data/Files.h"

namespace ri {
namespace {

// Short text of a value for error messages (long values are cut).
std::string Describe(const Json& j) {
  std::string s = WriteJson(j);
  constexpr size_t kMax = 60;
  if (s.size() > kMax) s = s.substr(0, kMax) + "...";
  return std::string(j.type_name()) + " " + s;
}

// An integer JSON value (or a float holding a whole number) within [lo, hi].
bool ReadInteger(const Json& j, int64_t lo, int64_t hi, int64_t& out) {
  // This test must come first: is_number_integer is also true for unsigned values, and one above
  // the int64_t range would turn negative in the signed branch. lo is not checked here, so callers
  // must pass lo <= 0 and hi >= 0.
  if (j.is_number_unsigned()) {
    const uint64_t u = j.get<uint64_t>();
    if (u > uint64_t(hi)) return false;
    out = int64_t(u);
    return true;
  }
  if (j.is_number_integer()) {
    const int64_t i = j.get<int64_t>();
    if (i < lo || i > hi) return false;
    out = i;
    return true;
  }
  if (j.is_number_float()) {
    const double d = j.get<double>();
    // 3.0 equals its floor and passes; 2.5 has floor 2 and is refused. The range test has to
    // precede the cast, which is undefined for a double that int64_t cannot hold.
    if (!std::isfinite(d) || d != std::floor(d) || d < double(lo) || d > double(hi)) return false;
    out = int64_t(d);
    return true;
  }
  return false;
}

}  // namespace

void ReportWrongJsonType(std::string_view path, std::string_view expected, const Json& got) {
  log::ErrorF("Wrong Type : {} expects {}, got {}", path, expected, Describe(got));
}

void ReportExtraJsonEntries(std::string_view path, size_t got, size_t kept) {
  log::DebugF("{} has {} entries; only the first {} are read", path, got, kept);
}

bool ReadJsonValue(const Json& j, int& out, std::string_view path) {
  int64_t v = 0;
  if (!ReadInteger(j, std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), v)) {
    ReportWrongJsonType(path, "a 32-bit integer", j);
    return false;
  }
  out = int(v);
  return true;
}

bool ReadJsonValue(const Json& j, uint8_t& out, std::string_view path) {
  int64_t v = 0;
  // Reading through 64 bits lets 256 be refused instead of wrapping to 0.
  if (!ReadInteger(j, 0, 255, v)) {
    ReportWrongJsonType(path, "an integer from 0 to 255", j);
    return false;
  }
  out = uint8_t(v);
  return true;
}

bool ReadJsonValue(const Json& j, float& out, std::string_view path) {
  if (!j.is_number()) {
    ReportWrongJsonType(path, "a number", j);
    return false;
  }
  const double d = j.get<double>();
  // Checked while still a double: 1e39 is finite here but has no finite float.
  if (!std::isfinite(d) || std::fabs(d) > double(FLT_MAX)) {
    ReportWrongJsonType(path, "a number within the float range", j);
    return false;
  }
  out = float(d);
  return true;
}

bool ReadJsonValue(const Json& j, bool& out, std::string_view path) {
  if (!j.is_boolean()) {
    ReportWrongJsonType(path, "true or false", j);
    return false;
  }
  out = j.get<bool>();
  return true;
}

bool ReadJsonValue(const Json& j, std::string& out, std::string_view path) {
  if (!j.is_string()) {
    ReportWrongJsonType(path, "a string", j);
    return false;
  }
  out = j.get<std::string>();
  return true;
}

std::string JsonReader::KeyPath(std::string_view key) const {
  if (path_.empty()) return std::string(key);
  std::string s;
  s.reserve(path_.size() + 1 + key.size());
  s += path_;
  s += '.';
  s += key;
  return s;
}

const Json* JsonReader::Find(std::string_view key) const {
  // A reader over an array or a number finds no key, so its fields stay as they are.
  if (!object_->is_object()) return nullptr;
  const auto it = object_->find(std::string(key));
  if (it == object_->end() || it->is_null()) return nullptr;
  return &*it;
}

// Find gives nullptr for both absent and null; the array readers call this afterwards to tell them
// apart, since only null empties the field.
bool JsonReader::IsNull(std::string_view key) const {
  if (!object_->is_object()) return false;
  const auto it = object_->find(std::string(key));
  return it != object_->end() && it->is_null();
}

void JsonReader::ReadAny(std::string_view key, Json& v) const {
  if (const Json* j = Find(key)) v = *j;
}

bool ParseJsonRecordText(std::string_view text, Json& out, std::string_view name) {
  Json j;
  std::string why;
  if (!ParseJson(text, j, &why)) {
    log::ErrorF("Wrong Format : {}", name);
    log::DebugF("{}: {}", name, why);
    return false;
  }
  // Valid JSON such as [1] parses but is refused here; parsing into a local keeps it out of the
  // caller's value.
  if (!j.is_object()) {
    log::ErrorF("Wrong Format : {}", name);
    log::DebugF("{}: the text holds {} where a record (an object) was expected", name, j.type_name());
    return false;
  }
  out = std::move(j);
  return true;
}

Json JsonFloatArray(std::span<const float> values) {
  // Starting from an explicit array makes an empty span write [] and not null.
  Json a = Json::array();
  for (float v : values) a.push_back(JsonFloat(v));
  return a;
}

bool ReadSettingsFile(const std::string& path, std::string_view what, Json& out) {
  std::string text, error;
  if (!ReadFileText(path, text, &error)) {
    log::ErrorF("Can't read {} {}; using defaults ({})", what, path, error);
    return false;
  }
  // Any valid JSON is accepted, even when the top level is not an object.
  if (!ParseJson(text, out, &error)) {
    log::ErrorF("Wrong Format : {} {}", path, error);
    return false;
  }
  return true;
}

}  // namespace ri
