/*
 * Brings the values of a loaded level record into their allowed ranges, in place, and logs each
 * change with the path of its field. CheckLevelRecord handles the text form and CheckLevelJson the
 * JSON form; both pass their fields through one Checker, which counts the reports they return.
 * Floats are clamped to the nearest limit, while integers out of range take a fallback. Unknown
 * names and hazard kinds are reported but stay in the record. HasActorLumps is a separate test of
 * whether the picture holds the actors a level needs.
 */
#include "level/records/RecordChecks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "level/records/HazardKinds.h"
#include "level/records/LevelLimits.h"
#include "level/records/SkinNames.h"
#include "platform/core/Log.h"

namespace ri {

namespace {

// The range a float field may take; outside it the value is clamped, and a
// value that is no number (NaN, infinite) takes the field's default.
struct FloatRange {
  const char* name;
  // A pointer to member lets one loop in CheckLevelRecord read and write each listed field, and
  // take the fallback from the same field of a default TrapJata.
  float TrapJata::*field;
  float lo, hi;
};

constexpr float kAngle = 360.0f;
constexpr float kTurn = 3600.0f;  // yaw: ten turns either way

// A new float of TrapJata is checked only once it has a row here. The lower limits differ on
// purpose of use: radius0 to radius3 may go down to -1, and speed and the turning angles may be
// negative. As an example, an interval0 of 5000 is cut to 3600, while an infinite one takes the
// default.
constexpr FloatRange kTrapRanges[] = {
    {"angle", &TrapJata::angle, 0, kAngle},
    {"radius", &TrapJata::radius, 0, kMaxRecordDistance},
    {"radiusMin", &TrapJata::radiusMin, 0, kMaxRecordDistance},
    {"radiusMax", &TrapJata::radiusMax, 0, kMaxRecordDistance},
    {"angleMin", &TrapJata::angleMin, -kAngle, kAngle},
    {"angleMax", &TrapJata::angleMax, -kAngle, kAngle},
    {"radius0", &TrapJata::radius0, -1, kMaxRecordDistance},
    {"radius1", &TrapJata::radius1, -1, kMaxRecordDistance},
    {"radius2", &TrapJata::radius2, -1, kMaxRecordDistance},
    {"radius3", &TrapJata::radius3, -1, kMaxRecordDistance},
    {"rockAmount", &TrapJata::rockAmount, 0, float(kMaxRockAmount)},
    {"interval0", &TrapJata::interval0, 0, kMaxRecordSeconds},
    {"interval1", &TrapJata::interval1, 0, kMaxRecordSeconds},
    {"rotation1", &TrapJata::rotation1, -kTurn, kTurn},
    {"rotation2", &TrapJata::rotation2, -kTurn, kTurn},
    {"rotation3", &TrapJata::rotation3, -kTurn, kTurn},
    {"rotateInterval0", &TrapJata::rotateInterval0, 0, kMaxRecordSeconds},
    {"rotateInterval1", &TrapJata::rotateInterval1, 0, kMaxRecordSeconds},
    {"rotateInterval2", &TrapJata::rotateInterval2, 0, kMaxRecordSeconds},
    {"rotateInterval3", &TrapJata::rotateInterval3, 0, kMaxRecordSeconds},
    {"speed", &TrapJata::speed, -kMaxRecordSpeed, kMaxRecordSpeed},
    {"swimRadius", &TrapJata::swimRadius, 0, kMaxRecordDistance},
    {"heartBeginAngle", &TrapJata::heartBeginAngle, -kAngle, kAngle},
    {"heartFlyDis", &TrapJata::heartFlyDis, 0, kMaxRecordDistance},
    {"heartFlySpeed", &TrapJata::heartFlySpeed, 0, kMaxRecordSpeed},
    {"heartShootTime", &TrapJata::heartShootTime, 0, kMaxRecordSeconds},
    {"swimTime", &TrapJata::swimTime, 0, kMaxRecordSeconds},
};

// Collects the reports for one level. `changed` counts reports, not altered values: an unknown
// skin name raises it although the record stays as it was. `level` is a view, so the text behind
// it must outlive the checker.
struct Checker {
  std::string_view level;
  int changed = 0;

  void Say(const std::string& field, const std::string& what) {
    log::ErrorF("{}: {} {}", level, field, what);
    ++changed;
  }

  void Float(const std::string& field, float& v, float lo, float hi, float fallback) {
    // This test must come first: comparisons with NaN are false, so a NaN would pass the range
    // test below unnoticed.
    if (!std::isfinite(v)) {
      Say(field, fmt::format("is no number; using {}", fallback));
      v = fallback;
    } else if (v < lo || v > hi) {
      const float used = std::clamp(v, lo, hi);
      Say(field, fmt::format("{} is out of range ({} to {}); using {}", v, lo, hi, used));
      v = used;
    }
  }

  void Int(const std::string& field, int& v, int lo, int hi, int fallback) {
    // Out of range takes the fallback and not the nearest limit, since many of these integers are
    // choices and not amounts. A cameraFollow of 7 becomes 0, not 2.
    if (v < lo || v > hi) {
      Say(field, fmt::format("{} is out of range ({} to {}); using {}", v, lo, hi, fallback));
      v = fallback;
    }
  }

  void Point(const std::string& field, Vector3Ser& p) {
    // The pairs hold pointers to the components, so Float changes the point itself although the
    // loop works on copies of the pairs.
    for (auto [axis, c] : {std::pair{"x", &p.x}, std::pair{"y", &p.y}, std::pair{"z", &p.z}})
      Float(field + "." + axis, *c, -kMaxRecordPosition, kMaxRecordPosition, 0.0f);
  }

  // A name a kind's look is chosen by: empty (the kind's default) or one of `names`.
  template <size_t N>
  void Name(const std::string& field, const std::string& v, const std::array<std::string_view, N>& names,
            std::string_view kind) {
    // Only reports; `v` is const and an unknown name stays in the record.
    if (v.empty() || std::find(names.begin(), names.end(), v) != names.end()) return;
    Say(field, fmt::format("'{}' is no {} name; the default is used", v, kind));
  }

  void Yaw(const std::string& field, float& v) { Float(field, v, -kTurn, kTurn, 0.0f); }

  // A JSON level's local scale: each axis above 0 in size (a negative axis
  // mirrors, as a steam field's does) and within the actor scale range.
  void Scale(const std::string& field, Vector3Ser& s) {
    for (auto [axis, c] : {std::pair{"x", &s.x}, std::pair{"y", &s.y}, std::pair{"z", &s.z}}) {
      float& v = *c;
      const std::string name = field + "." + axis;
      // Zero is handled before the range test, which would otherwise turn it into the smallest
      // scale, 0.01, and make the object nearly invisible.
      if (!std::isfinite(v) || v == 0) {
        Say(name, fmt::format("{} is no size; using 1", v));
        v = 1;
      } else if (std::abs(v) < kMinRecordScale || std::abs(v) > kMaxRecordScale) {
        // Clamps the size and puts the sign back, so -250 becomes -100 and 0.001 becomes 0.01.
        const float used = std::copysign(std::clamp(std::abs(v), kMinRecordScale, kMaxRecordScale), v);
        Say(name, fmt::format("{} is out of range ({} to {}); using {}", v, kMinRecordScale, kMaxRecordScale, used));
        v = used;
      }
    }
  }

  void Entity(const std::string& name, EntityJata& e) {
    // Supplies the fallbacks; a trap passed in here gets those of a plain EntityJata too.
    const EntityJata fresh;
    Point(name + ".pos", e.pos);
    Float(name + ".offsetY", e.offsetY, -kMaxRecordDistance, kMaxRecordDistance, fresh.offsetY);
    Float(name + ".rotation", e.rotation, -kTurn, kTurn, fresh.rotation);
    // A scale of 0 or below shows nothing (or a mirrored actor): the default.
    if (std::isfinite(e.scale) && e.scale <= 0) {
      Say(name + ".scale", fmt::format("{} is not above 0; using {}", e.scale, fresh.scale));
      e.scale = fresh.scale;
    }
    // Zero and negative scales are already replaced at this point; without that step -1 would be
    // clamped to 0.01. What remains is a scale that is too small, too large or not finite.
    Float(name + ".scale", e.scale, kMinRecordScale, kMaxRecordScale, fresh.scale);
  }
};

}  // namespace

// Checks a text record after its lumps are set: the comparison of traps with trap lumps at the end
// needs them, and with an empty lump list it reports nothing.
int CheckLevelRecord(LevelJata& r, std::string_view level) {
  Checker c{level};
  // 2 is the long stage; there is no other camera mode.
  c.Int("cameraFollow", r.cameraFollow, 0, 2, 0);
  c.Entity("helicopter", r.helicopter);
  c.Entity("rescuer", r.rescuer);
  c.Entity("sufferer", r.sufferer);
  static constexpr std::string_view kSuffererSkins[] = {"", "beach", "girl", "ice", "mermaid", "penguin"};
  if (std::find(std::begin(kSuffererSkins), std::end(kSuffererSkins), r.sufferer.skinName) == std::end(kSuffererSkins))
    c.Say("sufferer.skinName", fmt::format("'{}' is no sufferer skin; the theme's is used", r.sufferer.skinName));
  // Made once for all traps; its members are the fallbacks in the loop below.
  const TrapJata fresh;
  for (size_t i = 0; i < r.traps.size(); ++i) {
    TrapJata& t = r.traps[i];
    const std::string at = fmt::format("traps[{}]", i);
    // The entry is kept, because records are matched to trap lumps by their order and removing one
    // would shift all that follow.
    if (!HazardKindOfTrap(t.type)) c.Say(at + ".type", fmt::format("'{}' is no hazard kind; nothing is placed for it", t.type));
    c.Entity(at, t);
    // Checks the fields that belong to trap records alone; the position, rotation and scale were
    // covered by Entity just above.
    for (const FloatRange& f : kTrapRanges) c.Float(at + "." + f.name, t.*f.field, f.lo, f.hi, fresh.*f.field);
    c.Int(at + ".heartCount", t.heartCount, 0, kMaxHeartCount, fresh.heartCount);
    c.Int(at + ".pattern", t.pattern, 0, 2, fresh.pattern);
    // Each kind has its own list of names for the same field, so a name is tested only against the
    // list of the trap's type. A skin name on a kind without a list is not looked at.
    if (t.IsType("beast")) c.Name(at + ".skinName", t.skinName, kBeastSkinNames, "beast skin");
    if (t.IsType("smoke")) c.Name(at + ".skinName", t.skinName, kSmokeSkinNames, "smoke skin");
    if (t.IsType("fire")) c.Name(at + ".skinName", t.skinName, kFireSkinNames, "fire skin");
    if (t.IsType("fog")) c.Name(at + ".colorName", t.colorName, kFogColorNames, "fog colour");
    if (t.IsType("hunter")) c.Name(at + ".weapon", t.weapon, kHunterWeaponNames, "weapon");
  }
  const auto trapLumps = std::count_if(r.lumps.begin(), r.lumps.end(), [](const Lump& l) { return l.type == LumpType::trap; });
  // Only a shortage is reported: two records for three trap lumps give one message, while spare
  // records pass silently.
  if (size_t(trapLumps) > r.traps.size()) {
    c.Say("traps", fmt::format("has {} record(s) for the picture's {} trap lumps; the lumps without one place nothing",
                               r.traps.size(), trapLumps));
  }
  return c.changed;
}

namespace {

// The kind's own record of one hazard: read from `extends`, checked, and
// written back only when the check changed something.
template <class Record, class Check>
void CheckExtends(Checker& c, GimicJson& g, const std::string& at, Check&& check) {
  // With no data of its own the hazard has nothing to check, and it stays without any.
  if (g.extends.empty()) return;
  Record r = g.GetExtends<Record>();
  // Every report raises the counter, so comparing it before and after tells whether `r` was
  // touched. This keeps the stored data of a hazard with good values exactly as it was read.
  const int before = c.changed;
  check(r, at + ".extends.");
  if (c.changed != before) g.SetExtends(r);
}

// Checks the fields common to all hazards first, then those of the kind's own record. The path in
// `at` is extended on the way, so a message can read "gimics[2].extends.radius".
void CheckGimic(Checker& c, GimicJson& g, const std::string& at) {
  // Shorthands that fix the upper limit for a distance, a time or an angle. Distances and angles
  // fall back to 0 when not finite, while a time's fallback is given by the caller.
  const auto dist = [&](const std::string& f, float& v, float lo = 0) { c.Float(f, v, lo, kMaxRecordDistance, 0.0f); };
  const auto secs = [&](const std::string& f, float& v, float fallback) { c.Float(f, v, 0, kMaxRecordSeconds, fallback); };
  const auto angle = [&](const std::string& f, float& v, float lo) { c.Float(f, v, lo, kAngle, 0.0f); };
  c.Point(at + ".pos", g.pos);
  c.Float(at + ".eulY", g.eulY, -kTurn, kTurn, 0.0f);
  c.Scale(at + ".scale", g.scale);
  for (size_t i = 0; i < g.posArr.size(); ++i) c.Point(fmt::format("{}.posArr[{}]", at, i), g.posArr[i]);
  // Skin numbers of the kinds that have looks (a fire's three: soft, red
  // field, yellow field; the octopus's two: red, white).
  static constexpr std::pair<GimicType, int> kSkinCounts[] = {
      {GimicType::beast, int(kBeastSkinNames.size())}, {GimicType::smoke, int(kSmokeSkinNames.size())},
      {GimicType::fog, int(kFogColorNames.size())},    {GimicType::fire, 3},
      {GimicType::tako, 2}};
  // Skin numbers start at 0, so the last valid one is count - 1: a fire with skin 3 is out of
  // range and becomes 0. Kinds that are not listed keep their number unchecked.
  for (auto [type, count] : kSkinCounts)
    if (g.type == type) c.Int(at + ".skin", g.skin, 0, count - 1, 0);
  // The type decides which record `extends` is read as, so a kind with its own data needs a case
  // here to have it checked. The others have only the common fields checked.
  switch (g.type) {
    case GimicType::vulcano:
      CheckExtends<VulcanoJson>(c, g, at, [&](VulcanoJson& v, const std::string& f) {
        dist(f + "radiusMin", v.radiusMin);
        dist(f + "radiusMax", v.radiusMax);
        angle(f + "angleMin", v.angleMin, -kAngle);
        angle(f + "angleMax", v.angleMax, -kAngle);
        secs(f + "eruptTime", v.eruptTime, 0);
        secs(f + "sleepTime", v.sleepTime, 0);
        c.Int(f + "vulcanoPattern", v.vulcanoPattern, 0, 1, 0);
        // As an integer this takes 0 when out of range, while the float below is clamped: 150
        // becomes 0 here and 100 there.
        c.Int(f + "vulcanoRockAmountPerTime", v.vulcanoRockAmountPerTime, 0, kMaxRockAmount, 0);
        c.Float(f + "vulcanoRockAmount", v.vulcanoRockAmount, 0, float(kMaxRockAmount), 0);
      });
      break;
    case GimicType::hunter:
      CheckExtends<HunterJson>(c, g, at, [&](HunterJson& h, const std::string& f) {
        // The loop covers indices 0 to 3 of both arrays, pairing each rotation with its interval.
        for (size_t i = 0; i < 4; ++i) {
          c.Yaw(fmt::format("{}rotationArr[{}]", f, i), h.rotationArr[i]);
          secs(fmt::format("{}rotateIntervalArr[{}]", f, i), h.rotateIntervalArr[i], 0);
        }
        c.Int(f + "weaponSkin", h.weaponSkin, 0, 1, 0);
        angle(f + "angle", h.angle, 0);
        dist(f + "radius", h.radius);
      });
      break;
    case GimicType::shark:
      CheckExtends<SharkJson>(c, g, at, [&](SharkJson& s, const std::string& f) {
        c.Int(f + "pattern", s.pattern, 0, 2, 0);
        dist(f + "swimRadius", s.swimRadius);
        // The range is even on both sides, so a negative speed keeps its sign.
        c.Float(f + "speed", s.speed, -kMaxRecordSpeed, kMaxRecordSpeed, 0);
        dist(f + "viewDistance", s.viewDistance);
        c.Point(f + "jumpPos", s.jumpPos);
      });
      break;
    case GimicType::tako:
      CheckExtends<TakoJson>(c, g, at, [&](TakoJson& t, const std::string& f) {
        // The lower limit of -1 matches that of radius0 to radius3 in the text form, so a -1 in
        // this array passes unchanged.
        for (size_t i = 0; i < t.radiusArr.size(); ++i) dist(fmt::format("{}radiusArr[{}]", f, i), t.radiusArr[i], -1);
        dist(f + "selfRadius", t.selfRadius);
      });
      break;
    case GimicType::mermaid:
      CheckExtends<MermaidJson>(c, g, at, [&](MermaidJson& m, const std::string& f) {
        // A default record gives the fallbacks for the heart count, heart speed and times. The
        // begin angle and fly distance go through the shorthands and fall back to 0.
        const MermaidJson fresh;
        c.Int(f + "heartCount", m.heartCount, 0, kMaxHeartCount, fresh.heartCount);
        angle(f + "heartBeginAngle", m.heartBeginAngle, -kAngle);
        dist(f + "heartFlyDis", m.heartFlyDis);
        c.Float(f + "heartFlySpeed", m.heartFlySpeed, 0, kMaxRecordSpeed, fresh.heartFlySpeed);
        secs(f + "heartShootTime", m.heartShootTime, fresh.heartShootTime);
        secs(f + "swimTime", m.swimTime, fresh.swimTime);
      });
      break;
    case GimicType::swirl:
      CheckExtends<SwirlJson>(c, g, at, [&](SwirlJson& s, const std::string& f) { dist(f + "radius", s.radius); });
      break;
    case GimicType::cave:
    case GimicType::raft:
      // Both kinds keep their own data as a PortalJson, so one case serves them. The priority may
      // be negative, with the same range as a goal's.
      CheckExtends<PortalJson>(c, g, at, [&](PortalJson& p, const std::string& f) {
        c.Float(f + "priority", p.priority, -kMaxRecordPosition, kMaxRecordPosition, 0);
      });
      break;
    default: break;
  }
}

}  // namespace

// The JSON counterpart of CheckLevelRecord: single actors first, then each list by index, so the
// log follows the order of the entries. It returns the number of reports, 0 when nothing was out
// of order.
int CheckLevelJson(LevelJson& j, std::string_view level) {
  Checker c{level};
  c.Int("levelMode", j.levelMode, 0, 2, 0);
  c.Point("heli.pos", j.heli.pos);
  c.Yaw("heli.eulY", j.heli.eulY);
  c.Point("sufferer.pos", j.sufferer.pos);
  c.Yaw("sufferer.eulY", j.sufferer.eulY);
  // Five skin numbers are allowed, 0 to 4; any other becomes 0.
  c.Int("sufferer.skin", j.sufferer.skin, 0, 4, 0);
  c.Point("rescuer.pos0", j.rescuer.pos0);
  c.Point("rescuer.pos1", j.rescuer.pos1);
  c.Yaw("rescuer.eulY0", j.rescuer.eulY0);
  for (size_t i = 0; i < j.goals.size(); ++i) {
    c.Point(fmt::format("goals[{}].pos", i), j.goals[i].pos);
    c.Float(fmt::format("goals[{}].priority", i), j.goals[i].priority, -kMaxRecordPosition, kMaxRecordPosition, 0);
  }
  for (size_t i = 0; i < j.stars.size(); ++i) {
    c.Point(fmt::format("stars[{}].pos", i), j.stars[i].pos);
    c.Int(fmt::format("stars[{}].type", i), j.stars[i].type, 0, 3, 0);
  }
  for (size_t i = 0; i < j.gimics.size(); ++i) {
    GimicJson& g = j.gimics[i];
    const std::string at = fmt::format("gimics[{}]", i);
    // Type 0 is an empty entry older files hold; it places nothing, silently.
    if (g.type != GimicType::none && !IsPlaceableGimicType(g.type))
      c.Say(at + ".type", fmt::format("{} is no hazard kind; nothing is placed for it", int(g.type)));
    // Runs even for an entry whose type was just reported, so its position, angle and scale are
    // still brought into range. With no case for such a type, its own data is left alone.
    CheckGimic(c, g, at);
  }
  return c.changed;
}

// Tells whether a level can be built from the picture, so the lumps must be set before the call.
// Only the sufferer and the helicopter are required.
bool HasActorLumps(const LevelJata& r, std::string_view level) {
  auto has = [&](LumpType t) {
    return std::any_of(r.lumps.begin(), r.lumps.end(), [t](const Lump& l) { return l.type == t; });
  };
  // Stops at the first one missing: a picture with neither actor logs only the sufferer.
  for (auto [type, name] : {std::pair{LumpType::sufferer, "sufferer"}, std::pair{LumpType::helicopter, "helicopter"}}) {
    if (!has(type)) {
      log::ErrorF("{}: the picture has no {}; the level is not built", level, name);
      return false;
    }
  }
  return true;
}

}  // namespace ri
