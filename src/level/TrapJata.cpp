/*
 * Reads and writes a trap's record field by field and gives access by index to its numbered
 * fields. Read and Write each spell out the same keys by hand, so a new field has to be added to
 * both or it is lost when a level is saved and loaded again. The indexed accessors share one
 * clamping helper and tables of member pointers, and so reach the very members that the JSON code
 * fills.
 */
#include "level/TrapJata.h"

#include <algorithm>

#include "level/LevelLimits.h"

namespace ri {

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // Folds only the letters A to Z, whatever the locale; other bytes, such as those of UTF-8 text,
  // must match exactly.
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
  // The size test has to come first: std::equal is given no end for `b` and would read past it if
  // `a` were longer. "Rock" equals "rOCK" but not "Rocks".
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) { return lower(x) == lower(y); });
}

// Compares without changing `type`, so Write puts out the spelling that was read.
bool TrapJata::IsType(std::string_view kind) const { return EqualsIgnoreCase(type, kind); }

namespace {
// Place n in each table must hold the member numbered n. The tables are needed because separate
// members are not an array and cannot be indexed from the first one.
constexpr int TrapJata::*kPosIdx[4] = {&TrapJata::posIdx0, &TrapJata::posIdx1, &TrapJata::posIdx2,
                                       &TrapJata::posIdx3};
constexpr Vector3Ser TrapJata::*kPos[4] = {&TrapJata::pos0, &TrapJata::pos1, &TrapJata::pos2, &TrapJata::pos3};
constexpr float TrapJata::*kRadius[4] = {&TrapJata::radius0, &TrapJata::radius1, &TrapJata::radius2,
                                         &TrapJata::radius3};
// Clamps while the value is still signed, so -1 gives 0; cast first, it would become a huge
// number. An index of 7 gives 3.
size_t Slot(int i) { return size_t(std::clamp(i, 0, 3)); }
}  // namespace

// Returns the member itself, so an assignment changes the record. An index out of range is not
// reported: writing to PosIdx(7) overwrites posIdx3.
int& TrapJata::PosIdx(int i) { return this->*kPosIdx[Slot(i)]; }
int TrapJata::PosIdx(int i) const { return this->*kPosIdx[Slot(i)]; }
Vector3Ser& TrapJata::PosN(int i) { return this->*kPos[Slot(i)]; }
const Vector3Ser& TrapJata::PosN(int i) const { return this->*kPos[Slot(i)]; }
// Returns a copy, so the radii are set through their named fields. The plain `radius` is a
// separate field and is not reachable by index.
float TrapJata::RadiusN(int i) const { return this->*kRadius[Slot(i)]; }

void TrapJata::Read(const JsonReader& r) {
  EntityJata::Read(r);
  r.Read("type", type);
  r.Read("flip", flip);
  r.Read("angle", angle);
  r.Read("radius", radius);
  r.Read("radiusMin", radiusMin);
  r.Read("radiusMax", radiusMax);
  r.Read("angleMin", angleMin);
  r.Read("angleMax", angleMax);
  r.Read("radius0", radius0);
  r.Read("radius1", radius1);
  r.Read("radius2", radius2);
  r.Read("radius3", radius3);
  r.Read("pattern", pattern);
  r.Read("rockAmount", rockAmount);
  r.Read("interval0", interval0);
  r.Read("interval1", interval1);
  r.Read("posIdx0", posIdx0);
  r.Read("posIdx1", posIdx1);
  r.Read("posIdx2", posIdx2);
  r.Read("posIdx3", posIdx3);
  r.Read("pos0", pos0);
  r.Read("pos1", pos1);
  r.Read("pos2", pos2);
  r.Read("pos3", pos3);
  // No rotation0 is read here although rotateInterval starts at 0, so a loop over both needs
  // different first indices.
  r.Read("rotation1", rotation1);
  r.Read("rotation2", rotation2);
  r.Read("rotation3", rotation3);
  r.Read("rotateInterval0", rotateInterval0);
  r.Read("rotateInterval1", rotateInterval1);
  r.Read("rotateInterval2", rotateInterval2);
  r.Read("rotateInterval3", rotateInterval3);
  r.Read("weapon", weapon);
  r.Read("speed", speed);
  r.Read("swimRadius", swimRadius);
  r.Read("isUndead", isUndead);
  r.Read("heartCount", heartCount);
  r.Read("heartBeginAngle", heartBeginAngle);
  r.Read("heartFlyDis", heartFlyDis);
  r.Read("heartFlySpeed", heartFlySpeed);
  r.Read("heartShootTime", heartShootTime);
  r.Read("swimTime", swimTime);
  r.Read("tornadoDir", tornadoDir);
  // The limits are applied to the values just read. A record filled in by code does not pass
  // through here, and Write stores its counts as they stand.
  ClampToMax(heartCount, kMaxHeartCount, r.KeyPath("heartCount"));
  ClampToMax(rockAmount, float(kMaxRockAmount), r.KeyPath("rockAmount"));
}

Json TrapJata::Write() const {
  Json j = Json::object();
  // Fills the same flat object before the trap's own keys are set, so a key used by both would end
  // with the value assigned below.
  WriteFields(j);
  j["type"] = type;
  j["flip"] = flip;
  j["angle"] = JsonFloat(angle);
  j["radius"] = JsonFloat(radius);
  j["radiusMin"] = JsonFloat(radiusMin);
  j["radiusMax"] = JsonFloat(radiusMax);
  j["angleMin"] = JsonFloat(angleMin);
  j["angleMax"] = JsonFloat(angleMax);
  j["radius0"] = JsonFloat(radius0);
  j["radius1"] = JsonFloat(radius1);
  j["radius2"] = JsonFloat(radius2);
  j["radius3"] = JsonFloat(radius3);
  j["pattern"] = pattern;
  j["rockAmount"] = JsonFloat(rockAmount);
  j["interval0"] = JsonFloat(interval0);
  j["interval1"] = JsonFloat(interval1);
  j["posIdx0"] = posIdx0;
  j["posIdx1"] = posIdx1;
  j["posIdx2"] = posIdx2;
  j["posIdx3"] = posIdx3;
  // Each position supplies its own JSON value, nested under its key.
  j["pos0"] = pos0.Write();
  j["pos1"] = pos1.Write();
  j["pos2"] = pos2.Write();
  j["pos3"] = pos3.Write();
  j["rotation1"] = JsonFloat(rotation1);
  j["rotation2"] = JsonFloat(rotation2);
  j["rotation3"] = JsonFloat(rotation3);
  j["rotateInterval0"] = JsonFloat(rotateInterval0);
  j["rotateInterval1"] = JsonFloat(rotateInterval1);
  j["rotateInterval2"] = JsonFloat(rotateInterval2);
  j["rotateInterval3"] = JsonFloat(rotateInterval3);
  j["weapon"] = weapon;
  j["speed"] = JsonFloat(speed);
  j["swimRadius"] = JsonFloat(swimRadius);
  j["isUndead"] = isUndead;
  j["heartCount"] = heartCount;
  j["heartBeginAngle"] = JsonFloat(heartBeginAngle);
  j["heartFlyDis"] = JsonFloat(heartFlyDis);
  j["heartFlySpeed"] = JsonFloat(heartFlySpeed);
  j["heartShootTime"] = JsonFloat(heartShootTime);
  j["swimTime"] = JsonFloat(swimTime);
  j["tornadoDir"] = tornadoDir;
  return j;
}

}  // namespace ri
