#pragma once
// Reading records from JSON with overwrite semantics, and small writing helpers.
//
// A record type offers `void Read(const JsonReader& r)` (overwrite the fields
// whose keys are present) and `Json Write() const` (every field, in
// declaration order). Reading rules:
// - an absent key, or a key whose value is null, keeps the field's current
//   value (records are filled with their defaults first); a null array reads
//   as empty;
// - a present key whose value has the wrong type (or does not fit the field:
//   a fraction or out-of-range number for an int, a number beyond the float
//   range) is reported on the error log as "Wrong Type : <path> ..." and keeps
//   the field's current value;
// - a nested record is a JSON object, read over the nested record's current
//   value;
// - an array replaces the whole field; each entry starts from a default
//   element, and an entry of the wrong type is reported and stays default
//   (so positions in the array keep their meaning);
// - unknown keys are ignored.
#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <span>
#include <type_traits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/data/Json.h"

namespace ri {

class JsonReader;

template <class T>
concept JsonReadable = requires(T& t, const JsonReader& r) { t.Read(r); };

template <class T>
concept JsonWritable = requires(const T& t) {
  { t.Write() } -> std::same_as<Json>;
};

// Converts one JSON value into `out`. On a mismatch writes the error log
// "Wrong Type : <path> expects <kind>, got <value>" and leaves `out` alone.
bool ReadJsonValue(const Json& j, int& out, std::string_view path);
bool ReadJsonValue(const Json& j, float& out, std::string_view path);
bool ReadJsonValue(const Json& j, bool& out, std::string_view path);
bool ReadJsonValue(const Json& j, uint8_t& out, std::string_view path);
bool ReadJsonValue(const Json& j, std::string& out, std::string_view path);

// A nested record: must be an object; read over `out`'s current values.
template <JsonReadable T>
bool ReadJsonValue(const Json& j, T& out, std::string_view path);

// An enumeration: its underlying integer, as that integer type reads; any
// value that fits is taken, named or not.
template <class E>
  requires std::is_enum_v<E>
bool ReadJsonValue(const Json& j, E& out, std::string_view path) {
  auto v = static_cast<std::underlying_type_t<E>>(out);
  if (!ReadJsonValue(j, v, path)) return false;
  out = static_cast<E>(v);
  return true;
}

// Reports a value of the wrong type (the text above).
void ReportWrongJsonType(std::string_view path, std::string_view expected, const Json& got);

// A view of one JSON object being read into a record. `path` names the object
// in error texts ("Level3", "Level3.traps[1]"). The object must outlive it.
class JsonReader {
 public:
  JsonReader(const Json& object, std::string path) : object_(&object), path_(std::move(path)) {}

  const Json& Object() const { return *object_; }
  const std::string& Path() const { return path_; }
  std::string KeyPath(std::string_view key) const;

  // The value under `key`, or nullptr when the key is absent or null.
  const Json* Find(std::string_view key) const;

  // Scalars (int, float, bool, uint8_t, string) and nested records.
  template <class T>
  void Read(std::string_view key, T& v) const {
    if (const Json* j = Find(key)) ReadJsonValue(*j, v, KeyPath(key));
  }

  // An array of scalars or records: replaces `v` when present; null empties it.
  template <class T>
  void Read(std::string_view key, std::vector<T>& v) const;

  // A fixed-length array: a present array fills the first N entries and the
  // missing ones read as T{}; extra entries are ignored (debug log). Null reads
  // as all T{}.
  template <class T, size_t N>
  void Read(std::string_view key, std::array<T, N>& v) const;

  // Any non-null JSON value, taken as it is.
  void ReadAny(std::string_view key, Json& v) const;

 private:
  bool IsNull(std::string_view key) const;

  const Json* object_;
  std::string path_;
};

template <JsonReadable T>
bool ReadJsonValue(const Json& j, T& out, std::string_view path) {
  if (!j.is_object()) {
    ReportWrongJsonType(path, "an object", j);
    return false;
  }
  out.Read(JsonReader(j, std::string(path)));
  return true;
}

template <class T>
void JsonReader::Read(std::string_view key, std::vector<T>& v) const {
  const Json* j = Find(key);
  if (!j) {
    if (IsNull(key)) v.clear();
    return;
  }
  const std::string at = KeyPath(key);
  if (!j->is_array()) {
    ReportWrongJsonType(at, "an array", *j);
    return;
  }
  std::vector<T> out(j->size());
  for (size_t i = 0; i < j->size(); ++i) {
    const Json& e = (*j)[i];
    if (!e.is_null()) ReadJsonValue(e, out[i], at + "[" + std::to_string(i) + "]");
  }
  v = std::move(out);
}

void ReportExtraJsonEntries(std::string_view path, size_t got, size_t kept);

template <class T, size_t N>
void JsonReader::Read(std::string_view key, std::array<T, N>& v) const {
  const Json* j = Find(key);
  if (!j) {
    if (IsNull(key)) v.fill(T{});
    return;
  }
  const std::string at = KeyPath(key);
  if (!j->is_array()) {
    ReportWrongJsonType(at, "an array", *j);
    return;
  }
  std::array<T, N> out{};
  for (size_t i = 0; i < N && i < j->size(); ++i) {
    const Json& e = (*j)[i];
    if (!e.is_null()) ReadJsonValue(e, out[i], at + "[" + std::to_string(i) + "]");
  }
  if (j->size() > N) ReportExtraJsonEntries(at, j->size(), N);
  v = out;
}

// Parses `text` and reads the top-level object over `record`. On a syntax
// error, or when the top level is not an object, writes the error log
// "Wrong Format : " followed by `name`, puts the reason on the debug log and
// leaves the record untouched; returns false then. Wrong-typed keys are
// reported and skipped (the read still counts as done).
bool ParseJsonRecordText(std::string_view text, Json& out, std::string_view name);

// A settings file at `path` as JSON. When it cannot be read, logs
// "Can't read <what> <path>; using defaults (<reason>)"; when it is no JSON,
// "Wrong Format : <path> <reason>"; either way returns false and leaves `out`
// alone, so the caller keeps its defaults.
bool ReadSettingsFile(const std::string& path, std::string_view what, Json& out);

template <JsonReadable T>
bool ReadJsonText(std::string_view text, T& record, std::string_view name) {
  Json j;
  if (!ParseJsonRecordText(text, j, name)) return false;
  record.Read(JsonReader(j, std::string(name)));
  return true;
}

// Writing helpers.
Json JsonFloatArray(std::span<const float> values);

template <JsonWritable T>
Json WriteJsonArray(const std::vector<T>& values) {
  Json a = Json::array();
  for (const T& v : values) a.push_back(v.Write());
  return a;
}

template <class T>
inline constexpr bool kIsJsonRecordVector = false;
template <JsonWritable T>
inline constexpr bool kIsJsonRecordVector<std::vector<T>> = true;

// A field as the writers store it: floats in their shortest float form,
// records through their Write(), arrays of records as arrays of objects,
// enumerations as their underlying integer, float arrays as numbers.
template <class T>
Json JsonValueOf(const T& v) {
  if constexpr (std::is_same_v<T, float>) {
    return JsonFloat(v);
  } else if constexpr (JsonWritable<T>) {
    return v.Write();
  } else if constexpr (kIsJsonRecordVector<T>) {
    return WriteJsonArray(v);
  } else if constexpr (std::is_enum_v<T>) {
    return Json(static_cast<std::underlying_type_t<T>>(v));
  } else if constexpr (std::is_convertible_v<const T&, std::span<const float>>) {
    return JsonFloatArray(v);
  } else {
    return Json(v);
  }
}

// One field list per record serves both directions. The list is a generic
// lambda that calls f(key, field) for every field, in written key order:
//   constexpr auto kFields = [](auto& s, auto&& f) { f("a", s.a); f("b", s.b); };
//   void Read(const JsonReader& r) { ReadJsonFields(*this, r, kFields); }
//   Json Write() const { return WriteJsonFields(*this, kFields); }
// A list may call another list; a record with steps of its own (a clamp after
// reading, keys written but never read) calls the list with JsonFieldReader /
// JsonFieldWriter itself. A reader or writer derived from those (adding
// overloads for a field type of its own) can stand in for them.
struct JsonFieldReader {
  const JsonReader& r;
  template <class T>
  void operator()(std::string_view key, T& v) const {
    r.Read(key, v);
  }
};

struct JsonFieldWriter {
  Json& j;
  template <class T>
  void operator()(std::string_view key, const T& v) const {
    j[std::string(key)] = JsonValueOf(v);
  }
};

template <class Reader = JsonFieldReader, class T, class List>
void ReadJsonFields(T& record, const JsonReader& r, const List& fields) {
  fields(record, Reader{{r}});
}

template <class Writer = JsonFieldWriter, class T, class List>
Json WriteJsonFields(const T& record, const List& fields) {
  Json j = Json::object();
  fields(record, Writer{{j}});
  return j;
}

template <JsonWritable T>
std::string WriteJsonText(const T& record) {
  return WriteJson(record.Write());
}

}  // namespace ri
