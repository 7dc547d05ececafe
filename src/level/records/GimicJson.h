#pragma once
// One hazard or prop of a JSON level: its kind, transform, skin, extra points
// and the kind's own record as JSON text in `extends`.
#include <string>
#include <string_view>
#include <vector>

#include "level/records/GimicRecords.h"
#include "level/records/HazardKinds.h"

namespace ri {

// "rock", "vulcano", ...; "none" for 0 and for values outside the enumeration.
std::string_view GimicTypeName(GimicType type);
// True for the kinds of the table (1..21).
bool IsPlaceableGimicType(GimicType type);

// The yaw a record saves for a rotation: degrees in [0, 360), rounded to
// 1e-4 degrees so that reading a saved level and saving it again writes the
// same number (the quaternion round trip alone drifts in the last digits).
float SavedYaw(const Quat& rotation);

// An empty entry is a default GimicJson, of type none (older files hold one
// where a cave stood; it places nothing).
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
