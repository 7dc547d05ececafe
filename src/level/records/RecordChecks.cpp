#include "level/records/RecordChecks.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "level/records/HazardKinds.h"
#include "level/records/LevelLimits.h"
#include "platform/core/Log.h"

namespace ri {

namespace {

// The range a float field may take; outside it the value is clamped, and a
// value that is no number (NaN, infinite) takes the field's default.
struct FloatRange {
  const char* name;
  float TrapJata::*field;
  float lo, hi;
};

constexpr float kAngle = 360.0f;
constexpr float kTurn = 3600.0f;  // yaw: ten turns either way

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

struct Checker {
  std::string_view level;
  int changed = 0;

  void Say(const std::string& field, const std::string& what) {
    log::ErrorF("{}: {} {}", level, field, what);
    ++changed;
  }

  void Float(const std::string& field, float& v, float lo, float hi, float fallback) {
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
    if (v < lo || v > hi) {
      Say(field, fmt::format("{} is out of range ({} to {}); using {}", v, lo, hi, fallback));
      v = fallback;
    }
  }

  void Point(const std::string& field, Vector3Ser& p) {
    for (auto [axis, c] : {std::pair{"x", &p.x}, std::pair{"y", &p.y}, std::pair{"z", &p.z}})
      Float(field + "." + axis, *c, -kMaxRecordPosition, kMaxRecordPosition, 0.0f);
  }

  void Entity(const std::string& name, EntityJata& e) {
    const EntityJata fresh;
    Point(name + ".pos", e.pos);
    Float(name + ".offsetY", e.offsetY, -kMaxRecordDistance, kMaxRecordDistance, fresh.offsetY);
    Float(name + ".rotation", e.rotation, -kTurn, kTurn, fresh.rotation);
    // A scale of 0 or below shows nothing (or a mirrored actor): the default.
    if (std::isfinite(e.scale) && e.scale <= 0) {
      Say(name + ".scale", fmt::format("{} is not above 0; using {}", e.scale, fresh.scale));
      e.scale = fresh.scale;
    }
    Float(name + ".scale", e.scale, kMinRecordScale, kMaxRecordScale, fresh.scale);
  }
};

}  // namespace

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
  const TrapJata fresh;
  for (size_t i = 0; i < r.traps.size(); ++i) {
    TrapJata& t = r.traps[i];
    const std::string at = fmt::format("traps[{}]", i);
    if (!HazardKindOfTrap(t.type)) c.Say(at + ".type", fmt::format("'{}' is no hazard kind; nothing is placed for it", t.type));
    c.Entity(at, t);
    for (const FloatRange& f : kTrapRanges) c.Float(at + "." + f.name, t.*f.field, f.lo, f.hi, fresh.*f.field);
    c.Int(at + ".heartCount", t.heartCount, 0, kMaxHeartCount, fresh.heartCount);
    c.Int(at + ".pattern", t.pattern, 0, 2, fresh.pattern);
  }
  const auto trapLumps = std::count_if(r.lumps.begin(), r.lumps.end(), [](const Lump& l) { return l.type == LumpType::trap; });
  if (size_t(trapLumps) > r.traps.size()) {
    c.Say("traps", fmt::format("has {} record(s) for the picture's {} trap lumps; the lumps without one place nothing",
                               r.traps.size(), trapLumps));
  }
  return c.changed;
}

bool HasActorLumps(const LevelJata& r, std::string_view level) {
  auto has = [&](LumpType t) {
    return std::any_of(r.lumps.begin(), r.lumps.end(), [t](const Lump& l) { return l.type == t; });
  };
  for (auto [type, name] : {std::pair{LumpType::sufferer, "sufferer"}, std::pair{LumpType::helicopter, "helicopter"}}) {
    if (!has(type)) {
      log::ErrorF("{}: the picture has no {}; the level is not built", level, name);
      return false;
    }
  }
  return true;
}

}  // namespace ri
