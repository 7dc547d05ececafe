/*
 * Names the hazard kinds and reads and writes a level's hazard entry. One field list,
 * `kGimicFields`, serves both directions, and the kind's name also labels error reports about its
 * `extends` text.
 */
#include "level/GimicJson.h"

#include <array>

namespace ri {

namespace {
// Indexed by the value of GimicType, so the order must match the enum: entry 4 is "tornado".
constexpr std::array<std::string_view, 22> kGimicTypeNames = {
    "none",   "rock",  "vulcano", "steam", "tornado", "beast", "hunter", "meat",
    "shark",  "fruit", "monkey",  "tako",  "cave",    "raft",  "mermaid", "bomb",
    "swirl",  "skull", "fire",    "fog",   "smoke",   "boiling"};
}  // namespace

std::string_view GimicTypeName(GimicType type) {
  const int v = int(type);
  // The type can come from a file and hold a number outside the enum; -1 or 22 gives "none"
  // instead of reading past the table.
  return (v >= 0 && v < int(kGimicTypeNames.size())) ? kGimicTypeNames[size_t(v)] : kGimicTypeNames[0];
}

bool IsPlaceableGimicType(GimicType type) {
  return int(type) >= int(GimicType::rock) && int(type) <= int(GimicType::boiling);
}

void GimicJson::ApplyToJson(const Vec3& worldPos, const Quat& worldRot, const Vec3& localScale) {
  pos = Vector3Ser(worldPos);
  // Only the yaw is kept, so `Rotation` gives back the full rotation only for an upright object.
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
