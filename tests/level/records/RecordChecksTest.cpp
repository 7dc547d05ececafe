// Bad values of a picture level's record are brought into range (or to
// their default when they are no number), each with one line naming the
// level and the field; a sound record passes untouched and silent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "level/records/LevelLimits.h"
#include "level/records/RecordChecks.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

LevelJata Sound() {
  LevelJata r;
  TrapJata t;
  t.type = "vulcano";
  t.radiusMin = 1;
  t.radiusMax = 3;
  t.interval0 = 2;
  r.traps.push_back(t);
  Lump trap;
  trap.type = LumpType::trap;
  r.lumps.push_back(trap);
  return r;
}

TEST(RecordChecks, BadValuesAreClampedOrDefaultedWithOneLineEach) {
  constexpr float kHuge = 1e30f;
  const float kMinInt = float(std::numeric_limits<int>::min());
  struct Case {
    const char* says;
    std::function<void(LevelJata&)> spoil;
    std::function<bool(const LevelJata&)> used;
  };
  const Case cases[] = {
      {"cameraFollow 5 is out of range", [](auto& r) { r.cameraFollow = 5; }, [](auto& r) { return r.cameraFollow == 0; }},
      {"cameraFollow -1 is out of range", [](auto& r) { r.cameraFollow = -1; }, [](auto& r) { return r.cameraFollow == 0; }},
      {"helicopter.scale 0 is not above 0", [](auto& r) { r.helicopter.scale = 0; },
       [](auto& r) { return r.helicopter.scale == 1; }},
      {"helicopter.scale -3 is not above 0", [](auto& r) { r.helicopter.scale = -3; },
       [](auto& r) { return r.helicopter.scale == 1; }},
      {"helicopter.scale 1000000 is out of range", [](auto& r) { r.helicopter.scale = 1e6f; },
       [](auto& r) { return r.helicopter.scale == kMaxRecordScale; }},
      {"sufferer.scale is no number", [](auto& r) { r.sufferer.scale = std::nanf(""); },
       [](auto& r) { return r.sufferer.scale == 1; }},
      {"sufferer.skinName 'dragon' is no sufferer skin", [](auto& r) { r.sufferer.skinName = "dragon"; },
       [](auto& r) { return r.sufferer.skinName == "dragon"; }},
      {"traps[0].radius -1 is out of range", [](auto& r) { r.traps[0].radius = -1; },
       [](auto& r) { return r.traps[0].radius == 0; }},
      {"traps[0].radius -2147483600 is out of range", [&](auto& r) { r.traps[0].radius = kMinInt; },
       [](auto& r) { return r.traps[0].radius == 0; }},
      {"traps[0].radiusMax 1e+30 is out of range", [&](auto& r) { r.traps[0].radiusMax = kHuge; },
       [](auto& r) { return r.traps[0].radiusMax == kMaxRecordDistance; }},
      {"traps[0].angle -2 is out of range", [](auto& r) { r.traps[0].angle = -2; },
       [](auto& r) { return r.traps[0].angle == 0; }},
      {"traps[0].speed 1e+30 is out of range", [&](auto& r) { r.traps[0].speed = kHuge; },
       [](auto& r) { return r.traps[0].speed == kMaxRecordSpeed; }},
      {"traps[0].interval1 -1 is out of range", [](auto& r) { r.traps[0].interval1 = -1; },
       [](auto& r) { return r.traps[0].interval1 == 0; }},
      {"traps[0].heartShootTime is no number", [](auto& r) { r.traps[0].heartShootTime = INFINITY; },
       [](auto& r) { return r.traps[0].heartShootTime == TrapJata().heartShootTime; }},
      {"traps[0].heartCount -1 is out of range", [](auto& r) { r.traps[0].heartCount = -1; },
       [](auto& r) { return r.traps[0].heartCount == TrapJata().heartCount; }},
      {"traps[0].pos.x 1e+30 is out of range", [&](auto& r) { r.traps[0].pos.x = kHuge; },
       [](auto& r) { return r.traps[0].pos.x == kMaxRecordPosition; }},
      {"traps[0].type 'dragon' is no hazard kind", [](auto& r) { r.traps[0].type = "dragon"; },
       [](auto& r) { return r.traps[0].type == "dragon"; }},
      {"traps has 0 record(s) for the picture's 1 trap lumps", [](auto& r) { r.traps.clear(); },
       [](auto& r) { return r.traps.empty(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    LevelJata r = Sound();
    c.spoil(r);
    log::Capture logs;
    EXPECT_EQ(CheckLevelRecord(r, "Level9"), 1);
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.HasError(std::string("Level9: ") + c.says)) << logs.Errors()[0];
    EXPECT_TRUE(c.used(r));
  }
  LevelJata sound = Sound();
  const LevelJata before = sound;
  log::Capture logs;
  EXPECT_EQ(CheckLevelRecord(sound, "Level9"), 0);
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_EQ(sound, before);
}

}  // namespace
}  // namespace ri
