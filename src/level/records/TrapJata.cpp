/*
 * Turns one trap record into JSON and back, and gives its numbered fields access by index. A
 * single field list, kTrapFields, drives both Read and Write, so the two directions share the same
 * keys. Each direction handles the entity's fields before the trap's own.
 */
#include "level/records/TrapJata.h"

#include <algorithm>

#include "level/records/HazardFields.h"
#include "level/records/LevelLimits.h"

namespace ri {

// The sizes are compared first because std::equal reads as many characters of `b` as `a` has. Only
// A to Z are folded, so "Vulcano" matches "vulcano" while bytes outside ASCII must be identical.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

bool TrapJata::IsType(std::string_view kind) const { return EqualsIgnoreCase(type, kind); }

namespace {
// Tables of member pointers, so that an index picks one of four separate fields. Entry n must stay
// the field with suffix n.
constexpr int TrapJata::*kPosIdx[4] = {&TrapJata::posIdx0, &TrapJata::posIdx1, &TrapJata::posIdx2,
                                       &TrapJata::posIdx3};
constexpr Vector3Ser TrapJata::*kPos[4] = {&TrapJata::pos0, &TrapJata::pos1, &TrapJata::pos2, &TrapJata::pos3};
constexpr float TrapJata::*kRadius[4] = {&TrapJata::radius0, &TrapJata::radius1, &TrapJata::radius2,
                                         &TrapJata::radius3};
// Keeps the table index valid: -1 gives slot 0 and 7 gives slot 3, so a bad index silently reaches
// an end field.
size_t Slot(int i) { return size_t(std::clamp(i, 0, 3)); }
}  // namespace

int& TrapJata::PosIdx(int i) { return this->*kPosIdx[Slot(i)]; }
int TrapJata::PosIdx(int i) const { return this->*kPosIdx[Slot(i)]; }
Vector3Ser& TrapJata::PosN(int i) { return this->*kPos[Slot(i)]; }
const Vector3Ser& TrapJata::PosN(int i) const { return this->*kPos[Slot(i)]; }
// Returns the stored value as it is; a negative one is not replaced by `radius` here.
float TrapJata::RadiusN(int i) const { return this->*kRadius[Slot(i)]; }

namespace {
// The trap fields after the entity's, in written order.
constexpr auto kTrapFields = [](auto& s, auto&& f) {
  // The strings are the keys of the level format, so changing one changes what is both read and
  // written.
  f("type", s.type);
  f("flip", s.flip);
  f("angle", s.angle);
  f("radius", s.radius);
  kVolcanoLandingFields(s, f);
  f("radius0", s.radius0);
  f("radius1", s.radius1);
  f("radius2", s.radius2);
  f("radius3", s.radius3);
  f("pattern", s.pattern);
  f("rockAmount", s.rockAmount);
  f("interval0", s.interval0);
  f("interval1", s.interval1);
  f("posIdx0", s.posIdx0);
  f("posIdx1", s.posIdx1);
  f("posIdx2", s.posIdx2);
  f("posIdx3", s.posIdx3);
  f("pos0", s.pos0);
  f("pos1", s.pos1);
  f("pos2", s.pos2);
  f("pos3", s.pos3);
  f("rotation1", s.rotation1);
  f("rotation2", s.rotation2);
  f("rotation3", s.rotation3);
  f("rotateInterval0", s.rotateInterval0);
  f("rotateInterval1", s.rotateInterval1);
  f("rotateInterval2", s.rotateInterval2);
  f("rotateInterval3", s.rotateInterval3);
  f("weapon", s.weapon);
  f("speed", s.speed);
  f("swimRadius", s.swimRadius);
  f("isUndead", s.isUndead);
  kMermaidHeartFields(s, f);
  f("tornadoDir", s.tornadoDir);
};
}  // namespace

void TrapJata::Read(const JsonReader& r) {
  EntityJata::Read(r);
  ReadJsonFields(*this, r, kTrapFields);
  // The limits come after the fields are read, since they act on the values just stored.
  ClampToMax(heartCount, kMaxHeartCount, r.KeyPath("heartCount"));
  ClampToMax(rockAmount, float(kMaxRockAmount), r.KeyPath("rockAmount"));
}

Json TrapJata::Write() const {
  Json j = Json::object();
  WriteFields(j);
  kTrapFields(*this, JsonFieldWriter{j});
  return j;
}

}  // namespace ri
