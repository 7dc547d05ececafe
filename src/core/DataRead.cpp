/*
 * Copies values from JSON objects into typed fields and reports mismatches without stopping. Each
 * Read looks its key up through Find, checks and converts the value, and on a mismatch hands its
 * path to ReportWrongType. Single values are written only once they pass the check, so a refused
 * one leaves the caller's default in place.
 */
#include "core/DataRead.h"

#include <cmath>
#include <limits>

#include "platform/core/Log.h"

namespace ri::data {

// An empty path yields the bare key with no leading dot; LevelData and datas yield
// LevelData.datas.
std::string KeyPath(std::string_view path, std::string_view key) {
  std::string s(path);
  if (!s.empty()) s += '.';
  s += key;
  return s;
}

std::string IndexPath(std::string_view path, size_t index) { return fmt::format("{}[{}]", path, index); }

void ReportWrongType(std::string_view path, std::string_view expected, const Json& got) {
  std::string text = WriteJson(got);
  // Keeps a whole table found in the wrong place from filling the log.
  if (text.size() > 40) text = text.substr(0, 40) + "...";
  log::ErrorF("Wrong Type : {} expects {}, got {}", path, expected, text);
}

const Json* Find(const Json& obj, std::string_view key) {
  if (!obj.is_object()) return nullptr;
  const auto it = obj.find(key);
  if (it == obj.end() || it->is_null()) return nullptr;
  // The result points into obj and is valid only while obj lives unchanged.
  return &*it;
}

namespace {

bool ToInt(const Json& j, int& out) {
  if (j.is_number_integer()) {
    // Unsigned values are tested on their own: 18446744073709551615 read as int64_t would become
    // -1 and pass the range test below.
    if (j.is_number_unsigned()) {
      const auto v = j.get<uint64_t>();
      if (v > uint64_t(std::numeric_limits<int>::max())) return false;
      out = int(v);
      return true;
    }
    const auto v = j.get<int64_t>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = int(v);
    return true;
  }
  // A number stored as floating point is refused even when whole, such as 3.0.
  return false;
}

bool ToFloat(const Json& j, float& out) {
  if (!j.is_number()) return false;
  const double v = j.get<double>();
  // The range is tested as double, before narrowing, since converting an out-of-range value to
  // float is undefined; 1e39 is refused.
  if (!std::isfinite(v) || std::fabs(v) > double(std::numeric_limits<float>::max())) return false;
  out = float(v);
  return true;
}

}  // namespace

void Read(const Json& obj, std::string_view key, int& out, std::string_view path) {
  if (const Json* j = Find(obj, key))
    if (!ToInt(*j, out)) ReportWrongType(KeyPath(path, key), "an integer", *j);
}

void Read(const Json& obj, std::string_view key, float& out, std::string_view path) {
  if (const Json* j = Find(obj, key))
    if (!ToFloat(*j, out)) ReportWrongType(KeyPath(path, key), "a number", *j);
}

void Read(const Json& obj, std::string_view key, bool& out, std::string_view path) {
  if (const Json* j = Find(obj, key)) {
    if (j->is_boolean()) out = j->get<bool>();
    else ReportWrongType(KeyPath(path, key), "true or false", *j);
  }
}

void Read(const Json& obj, std::string_view key, std::string& out, std::string_view path) {
  if (const Json* j = Find(obj, key)) {
    if (j->is_string()) out = j->get<std::string>();
    else ReportWrongType(KeyPath(path, key), "a string", *j);
  }
}

void Read(const Json& obj, std::string_view key, Vec4& out, std::string_view path) {
  const Json* j = Find(obj, key);
  if (!j) return;
  // Filled in a local first, so a bad third number leaves out untouched instead of half changed.
  Vec4 v{0};
  bool ok = j->is_array() && j->size() == 4;
  for (size_t i = 0; ok && i < 4; ++i) ok = ToFloat((*j)[i], v[int(i)]);
  if (ok) out = v;
  else ReportWrongType(KeyPath(path, key), "an array of 4 numbers", *j);
}

void Read(const Json& obj, std::string_view key, std::vector<int>& out, std::string_view path) {
  const Json* j = Find(obj, key);
  if (!j) return;
  const std::string at = KeyPath(path, key);
  if (!j->is_array()) {
    ReportWrongType(at, "an array", *j);
    return;
  }
  // ToInt leaves a slot alone when it fails, so [1, true, 3] gives 1, 0, 3 and one report for
  // index 1.
  std::vector<int> v(j->size(), 0);
  for (size_t i = 0; i < j->size(); ++i)
    if (!ToInt((*j)[i], v[i])) ReportWrongType(IndexPath(at, i), "an integer", (*j)[i]);
  out = std::move(v);
}

void Read(const Json& obj, std::string_view key, std::vector<std::string>& out, std::string_view path) {
  const Json* j = Find(obj, key);
  if (!j) return;
  const std::string at = KeyPath(path, key);
  if (!j->is_array()) {
    ReportWrongType(at, "an array", *j);
    return;
  }
  std::vector<std::string> v(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    if ((*j)[i].is_string()) v[i] = (*j)[i].get<std::string>();
    else ReportWrongType(IndexPath(at, i), "a string", (*j)[i]);
  }
  out = std::move(v);
}

}  // namespace ri::data
