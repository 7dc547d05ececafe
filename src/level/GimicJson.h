#pragma once
// One hazard or prop of a JSON level: its kind, transform, skin, extra points
// and the kind's own record as JSON text in `extends`.
#include <string>
#include <string_view>
#include <vector>

#include "level/GimicRecords.h"

namespace ri {

// Written to GimicJson::type. 0 and values outside 1..21 place nothing.
enum class GimicType : int {
  none = 0,
  rock = 1,
  vulcano = 2,
  steam = 3,
  tornado = 4,
  beast = 5,
  hunter = 6,
  meat = 7,
  shark = 8,
  fruit = 9,
  monkey = 10,
  tako = 11,
  cave = 12,
  raft = 13,
  mermaid = 14,
  bomb = 15,
  swirl = 16,
  skull = 17,
  fire = 18,
  fog = 19,
  smoke = 20,
  boiling = 21,
};

// "rock", "vulcano", ...; "none" for 0 and for values outside the enumeration.
std::string_view GimicTypeName(GimicType type);
// True for 1..21.
bool IsPlaceableGimicType(GimicType type);

// An empty entry (what a cave writes: it keeps no record) is a default
// GimicJson, of type none.
struct GimicJson {
  GimicType type = GimicType::none;
  Vector3Ser pos;                // world position
  float eulY = 0;                // yaw, degrees in [0, 360)
  Vector3Ser scale{1, 1, 1};     // local scale
  int skin = 0;                  // skin number where the kind has one
  std::vector<Vector3Ser> posArr;  // the kind's extra points
  std::string extends;           // the kind's own record as compact JSON text
  SwirlJson swirlJson;           // held in the record; never written or read

  // Takes world position, yaw (the vertical-axis Euler angle, 0..360) and
  // local scale from a transform.
  void ApplyToJson(const Vec3& worldPos, const Quat& worldRot, const Vec3& localScale);
  // The transform a component applies: yaw-only rotation.
  Vec3 Position() const { return pos.ToVec3(); }
  Quat Rotation() const;
  Vec3 Scale() const { return scale.ToVec3(); }

  // Writes `record` into `extends` as compact JSON text.
  template <JsonWritable T>
  void SetExtends(const T& record) {
    extends = WriteJson(record.Write());
  }

  // A fresh T read from `extends`; an empty text gives T's defaults. A text
  // that is not a JSON object is reported as "Wrong Format : " followed by
  // ExtendsName() and gives the defaults.
  template <JsonReadable T>
  T GetExtends() const {
    T record{};
    if (!extends.empty()) ReadJsonText(extends, record, ExtendsName());
    return record;
  }
  // "extends of <kind name>".
  std::string ExtendsName() const;

  void Read(const JsonReader& r);
  Json Write() const;
  friend bool operator==(const GimicJson&, const GimicJson&) = default;
};

}  // namespace ri
