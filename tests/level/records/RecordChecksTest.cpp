// Bad values of a picture level's record are brought into range (or to
// their default when they are no number), each with one line naming the
// level and the field; a sound record passes untouched and silent.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "level/LevelSource.h"
#include "level/records/LevelLimits.h"
#include "level/records/RecordChecks.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

// Builds the smallest picture level the checks accept: one vulcano trap with its radii in order (1
// below 3), and one trap lump. Each case below spoils a fresh copy of it, so any fault added here
// would show up as a second line in every case.
LevelJata Sound() {
  LevelJata r;
  TrapJata t;
  t.type = "vulcano";
  t.radiusMin = 1;
  t.radiusMax = 3;
  t.interval0 = 2;
  r.traps.push_back(t);
  // The lump gives the trap record its counterpart in the picture. Clearing the traps then leaves
  // 0 records for 1 lump, which is the mismatch one case below expects to be reported.
  Lump trap;
  trap.type = LumpType::trap;
  r.lumps.push_back(trap);
  return r;
}

TEST(RecordChecks, BadValuesAreClampedOrDefaultedWithOneLineEach) {
  // Huge but still finite, so it must be clamped to the field's limit. INFINITY takes the other
  // path: it is reported as no number and replaced by the default.
  constexpr float kHuge = 1e30f;
  // -2147483648 is a power of two, so a float holds it exactly. The log prints it with fewer
  // digits, hence the -2147483600 in the expected text.
  const float kMinInt = float(std::numeric_limits<int>::min());
  // One fault per case: spoil breaks a sound record in a single way, says is the expected message
  // without its level prefix, and used tests the value left after the check. A spoil that broke
  // two fields would fail the count of one.
  struct Case {
    const char* says;
    std::function<void(LevelJata&)> spoil;
    std::function<bool(const LevelJata&)> used;
  };
  // The replacement depends on the field and on the side it fails. A helicopter scale of 0 or -3
  // becomes 1, while 1000000 becomes kMaxRecordScale; a negative radius becomes 0, but a
  // heartCount of -1 goes back to the default of TrapJata. Unknown names are reported and left in
  // the record. "Beast" with a capital still counts as a hazard kind, since that case expects the
  // skin line alone.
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
      // Unknown look names: the hazard takes its default look (the name stays).
      {"traps[0].skinName 'dragon' is no beast skin name; the default is used",
       [](auto& r) { r.traps[0].type = "Beast", r.traps[0].skinName = "dragon"; },
       [](auto& r) { return r.traps[0].skinName == "dragon"; }},
      {"traps[0].skinName 'Soft' is no smoke skin name", [](auto& r) { r.traps[0].type = "smoke", r.traps[0].skinName = "Soft"; },
       [](auto&) { return true; }},
      {"traps[0].skinName 'lava' is no fire skin name", [](auto& r) { r.traps[0].type = "fire", r.traps[0].skinName = "lava"; },
       [](auto&) { return true; }},
      {"traps[0].colorName 'Gray' is no fog colour name", [](auto& r) { r.traps[0].type = "fog", r.traps[0].colorName = "Gray"; },
       [](auto&) { return true; }},
      {"traps[0].weapon 'axe' is no weapon name", [](auto& r) { r.traps[0].type = "hunter", r.traps[0].weapon = "axe"; },
       [](auto&) { return true; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    LevelJata r = Sound();
    c.spoil(r);
    // Capturing starts after the spoiling, right before the check, and a new capture for each case
    // keeps lines of earlier cases out of the count.
    log::Capture logs;
    EXPECT_EQ(CheckLevelRecord(r, "Level9"), 1);
    // This must be an ASSERT: the next line's failure text reads Errors()[0], which does not exist
    // when nothing was logged. A failure here also ends the test, so later cases do not run.
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.HasError(std::string("Level9: ") + c.says)) << logs.Errors()[0];
    EXPECT_TRUE(c.used(r));
  }
  // The silent half of the test: three traps stand against the single trap lump of Sound(), and
  // the check must still return 0. Having more records than lumps is therefore no fault, unlike
  // having fewer.
  LevelJata sound = Sound();
  // Known look names, and names on kinds without looks, pass too.
  TrapJata beast, fog, vulcano = sound.traps[0];
  beast.type = "beast";
  beast.skinName = "wani";
  fog.type = "fog";
  fog.colorName = "black";
  // The same field that is checked on a beast, smoke or fire is ignored on a vulcano, so an
  // arbitrary name must pass without a line.
  vulcano.skinName = "anything";
  sound.traps = {vulcano, beast, fog};
  // Taken after the traps are replaced, so the comparison at the end catches any field the check
  // changes without logging it.
  const LevelJata before = sound;
  log::Capture logs;
  EXPECT_EQ(CheckLevelRecord(sound, "Level9"), 0);
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_EQ(sound, before);
}

// A JSON level: a volcano, a hunter and a star.
LevelJson SoundJson() {
  LevelJson j;
  GimicJson v;
  v.type = GimicType::vulcano;
  v.scale = {-2, 1, 1};  // mirrored: kept
  VulcanoJson vr;
  vr.radiusMin = 1;
  vr.radiusMax = 3;
  vr.eruptTime = 2;
  // The typed record is stored into the entry here, so its fields have to be filled in first;
  // later changes to vr would need another SetExtends.
  v.SetExtends(vr);
  GimicJson h;
  h.type = GimicType::hunter;
  HunterJson hr;
  hr.rotateIntervalArr = {1, 1, 0, 0};
  hr.radius = 6;
  h.SetExtends(hr);
  GimicJson empty;  // type 0: an old file's empty entry
  // The cases address these by position: 0 is the volcano, 1 the hunter, 2 the empty entry.
  // Reordering them would make the typed reads below ask for the wrong record.
  j.gimics = {v, h, empty};
  j.stars = {StarJson{.pos = {1, 0, 1}, .type = 1}};
  return j;
}

TEST(RecordChecks, AJsonLevelsBadValuesAreClampedOrDefaultedWithOneLineEachAndItsRecordsRewritten) {
  struct Case {
    const char* says;
    std::function<void(LevelJson&)> spoil;
    std::function<bool(const LevelJson&)> used;
  };
  // Reads the typed record back out of the entry, so the cases see what the check wrote there and
  // not a value kept by the test.
  const auto volcano = [](const LevelJson& j) { return j.gimics[0].GetExtends<VulcanoJson>(); };
  const auto hunter = [](const LevelJson& j) { return j.gimics[1].GetExtends<HunterJson>(); };
  // Read, change, write back: f works on a local copy, and without the closing SetExtends the bad
  // value would never reach the level.
  const auto setVolcano = [](LevelJson& j, auto&& f) {
    VulcanoJson v = j.gimics[0].GetExtends<VulcanoJson>();
    f(v);
    j.gimics[0].SetExtends(v);
  };
  const auto setHunter = [](LevelJson& j, auto&& f) {
    HunterJson h = j.gimics[1].GetExtends<HunterJson>();
    f(h);
    j.gimics[1].SetExtends(h);
  };
  // A scale keeps its sign when clamped: -1000000 becomes -kMaxRecordScale, while 0 has no usable
  // sign or size and becomes 1. The rotateIntervalArr case also looks at radius, still 6, to show
  // that rewriting one bad value keeps the rest of the hunter's record. An unknown type such as 99
  // is reported but stays 99.
  const Case cases[] = {
      {"gimics[0].scale.x 0 is no size; using 1", [](auto& j) { j.gimics[0].scale.x = 0; },
       [](auto& j) { return j.gimics[0].scale.x == 1; }},
      {"gimics[0].scale.x -1000000 is out of range", [](auto& j) { j.gimics[0].scale.x = -1e6f; },
       [](auto& j) { return j.gimics[0].scale.x == -kMaxRecordScale; }},
      {"gimics[1].pos.y is no number", [](auto& j) { j.gimics[1].pos.y = std::nanf(""); },
       [](auto& j) { return j.gimics[1].pos.y == 0; }},
      {"gimics[1].posArr[0].z 1e+30 is out of range", [](auto& j) { j.gimics[1].posArr = {{0, 0, 1e30f}}; },
       [](auto& j) { return j.gimics[1].posArr[0].z == kMaxRecordPosition; }},
      {"gimics[0].extends.eruptTime -2 is out of range",
       [&](auto& j) { setVolcano(j, [](VulcanoJson& v) { v.eruptTime = -2; }); },
       [&](auto& j) { return volcano(j).eruptTime == 0; }},
      {"gimics[0].extends.radiusMax 1e+30 is out of range",
       [&](auto& j) { setVolcano(j, [](VulcanoJson& v) { v.radiusMax = 1e30f; }); },
       [&](auto& j) { return volcano(j).radiusMax == kMaxRecordDistance; }},
      {"gimics[1].extends.rotateIntervalArr[2] -1 is out of range",
       [&](auto& j) { setHunter(j, [](HunterJson& h) { h.rotateIntervalArr[2] = -1; }); },
       [&](auto& j) { return hunter(j).rotateIntervalArr[2] == 0 && hunter(j).radius == 6; }},
      {"gimics[1].extends.weaponSkin 7 is out of range",
       [&](auto& j) { setHunter(j, [](HunterJson& h) { h.weaponSkin = 7; }); },
       [&](auto& j) { return hunter(j).weaponSkin == 0; }},
      {"gimics[2].type 99 is no hazard kind", [](auto& j) { j.gimics[2].type = GimicType(99); },
       [](auto& j) { return int(j.gimics[2].type) == 99; }},
      {"heli.pos.x 1e+30 is out of range", [](auto& j) { j.heli.pos.x = 1e30f; },
       [](auto& j) { return j.heli.pos.x == kMaxRecordPosition; }},
      {"stars[0].type 9 is out of range", [](auto& j) { j.stars[0].type = 9; },
       [](auto& j) { return j.stars[0].type == 0; }},
      {"gimics[2].skin 6 is out of range", [](auto& j) { j.gimics[2].type = GimicType::beast, j.gimics[2].skin = 6; },
       [](auto& j) { return j.gimics[2].skin == 0; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    LevelJson j = SoundJson();
    c.spoil(j);
    log::Capture logs;
    EXPECT_EQ(CheckLevelJson(j, "Level200"), 1);
    // Stops before Errors()[0] is read from an empty list, as in the picture level's test.
    ASSERT_EQ(logs.Errors().size(), 1u);
    EXPECT_TRUE(logs.HasError(std::string("Level200: ") + c.says)) << logs.Errors()[0];
    EXPECT_TRUE(c.used(j));
  }
  LevelJson sound = SoundJson();
  // The level holds a mirrored scale of -2 and an entry of type 0, so equality with this copy also
  // proves that neither is reported or altered.
  const LevelJson before = sound;
  log::Capture logs;
  EXPECT_EQ(CheckLevelJson(sound, "Level200"), 0);
  EXPECT_TRUE(logs.Errors().empty());
  EXPECT_EQ(sound, before) << "a sound record's texts stay as written";
  // The load path applies the checks.
  LevelJson spoiled = SoundJson();
  spoiled.gimics[0].scale.y = 0;
  // Only the y scale is spoiled, and the test never calls CheckLevelJson itself here. The 1 found
  // below can therefore only come from loading.
  const auto source = LevelSource::FromJson(spoiled, nullptr, "Level200");
  // Both pointers are tested before the next line follows them, so a failed load ends the test
  // instead of crashing it.
  ASSERT_TRUE(source && source->json);
  EXPECT_EQ(source->json->gimics[0].scale.y, 1.0f);
}

}  // namespace
}  // namespace ri
