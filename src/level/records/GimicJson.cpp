/*
 * Converts a hazard's placement between transform and JSON record, and names its kind through the
 * hazard table. Rotations are reduced to yaw on the way in and rebuilt about the vertical axis on
 * the way out.
 */
#include "level/records/GimicJson.h"

#include <cmath>

namespace ri {

float SavedYaw(const Quat& rotation) {
  const float y = std::round(QuatToEuler(rotation).y * 1e4f) / 1e4f;
  // Must follow the rounding, which can itself reach 360: 359.99997 rounds to 360 and is stored as
  // 0.
  return y >= 360.0f ? y - 360.0f : y;
}

std::string_view GimicTypeName(GimicType type) {
  const HazardKind* k = FindHazardKind(type);
  return k ? k->Name() : "none";
}

bool IsPlaceableGimicType(GimicType type) {
  return FindHazardKind(type) != nullptr;
}

// Pitch and roll are dropped, and the yaw is kept without SavedYaw's rounding.
void GimicJson::ApplyToJson(const Vec3& worldPos, const Quat& worldRot, const Vec3& localScale) {
  pos = Vector3Ser(worldPos);
  eulY = QuatToEuler(worldRot).y;
  scale = Vector3Ser(localScale);
}

Quat GimicJson::Rotation() const { return AngleAxis(eulY, {0, 1, 0}); }

std::string GimicJson::ExtendsName() const { return "extends of " + std::string(GimicTypeName(type)); }

namespace {
// `swirlJson` is held in the record only: never written or read.
constexpr auto kGimicFields = [](auto& s, auto&& f) {
  f("type", s.type);
  f("pos", s.pos);
  f("eulY", s.eulY);
  f("scale", s.scale);
  f("skin", s.skin);
  f("posArr", s.posArr);
  f("extends", s.extends);
};
}  // namespace

void GimicJson::Read(const JsonReader& r) { ReadJsonFields(*this, r, kGimicFields); }
Json GimicJson::Write() const { return WriteJsonFields(*this, kGimicFields); }

}  // namespace ri
