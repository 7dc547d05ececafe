#pragma once
// Reading the fields of the bundle's data tables from JSON objects.
//
// Each Read* takes the object, a key and the field, and the object's path for
// error texts ("LevelData.datas[3]"). An absent key or a null value keeps the
// field as it is (records start from their defaults); a value of the wrong
// type writes the error log "Wrong Type : <path>.<key>" and also keeps it.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/data/Json.h"

namespace ri::data {

std::string KeyPath(std::string_view path, std::string_view key);
std::string IndexPath(std::string_view path, size_t index);
void ReportWrongType(std::string_view path, std::string_view expected, const Json& got);

// The value under key, or null when obj is not an object, the key is absent
// or its value is null.
const Json* Find(const Json& obj, std::string_view key);

void Read(const Json& obj, std::string_view key, int& out, std::string_view path);
void Read(const Json& obj, std::string_view key, float& out, std::string_view path);
void Read(const Json& obj, std::string_view key, bool& out, std::string_view path);
void Read(const Json& obj, std::string_view key, std::string& out, std::string_view path);
// A colour or vector as an array of 4 numbers [r, g, b, a].
void Read(const Json& obj, std::string_view key, Vec4& out, std::string_view path);
// Arrays replace the whole field; an entry of the wrong type is reported and
// read as the element's default (0, ""), so positions keep their meaning.
void Read(const Json& obj, std::string_view key, std::vector<int>& out, std::string_view path);
void Read(const Json& obj, std::string_view key, std::vector<std::string>& out, std::string_view path);

// Array of objects under key: calls each(entry, path) for every entry that is
// an object (others are reported and skipped) and returns true when the key
// held an array (false when absent, null or not an array).
template <class F>
bool ForEachObject(const Json& obj, std::string_view key, std::string_view path, F&& each) {
  const Json* a = Find(obj, key);
  if (!a) return false;
  const std::string at = KeyPath(path, key);
  if (!a->is_array()) {
    ReportWrongType(at, "an array", *a);
    return false;
  }
  for (size_t i = 0; i < a->size(); ++i) {
    const Json& e = (*a)[i];
    const std::string ep = IndexPath(at, i);
    if (!e.is_object()) {
      ReportWrongType(ep, "an object", e);
      continue;
    }
    each(e, ep);
  }
  return true;
}

}  // namespace ri::data
