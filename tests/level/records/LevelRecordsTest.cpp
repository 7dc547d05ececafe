/*
 * Pins the JSON form of the level records: their keys and key order, defaults, number texts,
 * limits and error messages. ReadJsonText fills a record that already holds defaults, so absent or
 * wrongly typed keys leave the old value, and Write turns the record back into JSON. Records nest,
 * with GimicJson carrying the record of its kind as JSON text inside a string. Problems are logged
 * rather than thrown, so most tests set up a log::Capture before reading and then check both the
 * values and the messages. Two tests read sample levels from RI_TEST_DATA_DIR.
 */
#include <fstream>
#include <functional>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "level/records/IJsonObj.h"
#include "level/records/LevelData.h"
#include "level/records/LevelJata.h"
#include "level/records/LevelJson.h"
#include "level/records/LevelLimits.h"
#include "level/records/LevelMakerUtility.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

// Reads `text` into a fresh T and writes it back compact.
template <class T>
std::string ReadWrite(const std::string& text) {
  // A key that the reader misses stays at its default and so shows up as a difference in the
  // returned text. The read is checked without stopping, so after a failure the caller still gets
  // a text to compare.
  T rec{};
  EXPECT_TRUE(ReadJsonText(text, rec, "rt"));
  return WriteJson(rec.Write());
}

// These strings are built in the order they stand here, and the later ones are joined from the
// earlier ones, so V3 and V2 must stay above their users.
const std::string V3 = R"({"x":1.5,"y":-2.25,"z":0.12})";
const std::string V2 = R"({"x":86.5,"y":-217.0})";
const std::string kEntity =
    R"({"pos":)" + V3 + R"(,"offsetY":0.5,"rotation":90.0,"scale":1.25,"skin":2,"skinName":"wolf","colorName":"red"})";
// A trap writes the seven entity keys first and its own after them, so the beginning must match
// kEntity key for key.
const std::string kTrap =
    R"({"pos":)" + V3 + R"(,"offsetY":0.5,"rotation":90.0,"scale":1.25,"skin":2,"skinName":"wolf","colorName":"red",)"
    R"("type":"hunter","flip":-1,"angle":60.0,"radius":3.5,"radiusMin":1.0,"radiusMax":4.0,"angleMin":-45.0,)"
    R"("angleMax":45.0,"radius0":0.5,"radius1":1.5,"radius2":2.5,"radius3":3.5,"pattern":1,"rockAmount":3.0,)"
    R"("interval0":1.0,"interval1":2.0,"posIdx0":0,"posIdx1":1,"posIdx2":2,"posIdx3":3,)"
    R"("pos0":)" + V3 + R"(,"pos1":)" + V3 + R"(,"pos2":)" + V3 + R"(,"pos3":)" + V3 +
    R"(,"rotation1":90.0,"rotation2":180.0,"rotation3":270.0,"rotateInterval0":0.25,"rotateInterval1":0.5,)"
    R"("rotateInterval2":0.75,"rotateInterval3":1.25,"weapon":"spear","speed":0.3,"swimRadius":2.0,)"
    R"("isUndead":true,"heartCount":6,"heartBeginAngle":15.0,"heartFlyDis":9.0,"heartFlySpeed":0.2,)"
    R"("heartShootTime":1.5,"swimTime":3.0,"tornadoDir":-1})";
// The extends value is a string whose content is itself JSON, hence the escaped quotes. It has to
// come back character for character.
const std::string kGimic = R"({"type":6,"pos":)" + V3 +
                           R"(,"eulY":270.0,"scale":{"x":2.0,"y":2.0,"z":2.0},"skin":1,"posArr":[)" + V3 + "," +
                           V3 + R"(],"extends":"{\"priority\":3.0}"})";

// Every record's keys, in order, with non-default values of the right JSON
// kinds (ints as ints, floats as floats): reading then writing gives the text
// back exactly.
TEST(LevelRecords, EveryRecordWritesItsKeysInOrderAndReadsThemBack) {
  // Each entry holds ReadWrite for a different record type behind one signature, which lets a
  // single table and loop cover them.
  struct Case { const char* name; std::function<std::string(const std::string&)> readWrite; std::string text; };
  // Some texts are bound by rules of the readers. LevelJata has an empty lumps array because lumps
  // are never read from text, HunterJson needs exactly four numbers per array, and counts such as
  // heartCount 6 stay below their caps; otherwise the output would differ from the input.
  const Case cases[] = {
      {"Vector2Ser", ReadWrite<Vector2Ser>, V2},
      {"Vector3Ser", ReadWrite<Vector3Ser>, V3},
      {"Color32Ser", ReadWrite<Color32Ser>, R"({"r":1,"g":2,"b":254,"a":255})"},
      {"EntityJata", ReadWrite<EntityJata>, kEntity},
      {"TrapJata", ReadWrite<TrapJata>, kTrap},
      {"LevelJata", ReadWrite<LevelJata>,
       R"({"lumps":[],"tutorID":3,"weight":2,"weather":"snow","cameraFollow":2,"helpMePos":)" + V2 +
           R"(,"helpMeDirH":-1,"helpMeDirV":-1,"theme":1,"ocean":1,"oceanScale":2.0,"oceanFoam":0.5,"oceanTex":3,)"
           R"("helicopter":)" + kEntity + R"(,"rescuer":)" + kEntity + R"(,"sufferer":)" + kEntity +
           R"(,"traps":[)" + kTrap + "," + kTrap + R"(],"hintRoad":[[[6.5,10.25],[6.75,9.0]],[[1.0,2.0],[3.0,4.5],[5.0,4.5]]]})"},
      {"HeliJson", ReadWrite<HeliJson>, R"({"pos":)" + V3 + R"(,"eulY":90.0})"},
      {"SuffererJson", ReadWrite<SuffererJson>, R"({"pos":)" + V3 + R"(,"eulY":45.0,"skin":3})"},
      {"RescuerJson", ReadWrite<RescuerJson>, R"({"pos0":)" + V3 + R"(,"pos1":)" + V3 + R"(,"eulY0":180.0})"},
      {"GoalJson", ReadWrite<GoalJson>, R"({"pos":)" + V3 + R"(,"priority":2.0})"},
      {"StarJson", ReadWrite<StarJson>, R"({"pos":)" + V3 + R"(,"type":2})"},
      {"GimicJson", ReadWrite<GimicJson>, kGimic},
      {"VulcanoJson", ReadWrite<VulcanoJson>,
       R"({"radiusMin":1.0,"radiusMax":4.0,"angleMin":-45.0,"angleMax":45.0,"eruptTime":2.0,"sleepTime":1.5,)"
       R"("vulcanoPattern":1,"vulcanoRockAmountPerTime":6,"vulcanoRockAmount":3.5})"},
      {"TornadoJson", ReadWrite<TornadoJson>,
       R"({"bezier":{"points":[{"x":1.0}],"isClosed":true,"controlMode":1},"pathPos":)" + V3 + "}"},
      {"HunterJson", ReadWrite<HunterJson>,
       R"({"rotationArr":[0.0,90.0,180.0,270.0],"rotateIntervalArr":[1.0,0.5,0.25,2.0],"weaponSkin":1,)"
       R"("angle":60.0,"radius":3.5})"},
      {"SharkJson", ReadWrite<SharkJson>,
       R"({"pattern":1,"swimRadius":2.5,"speed":0.12,"viewDistance":5.0,"jumpPos":)" + V3 + "}"},
      {"TakoJson", ReadWrite<TakoJson>, R"({"radiusArr":[1.0,2.5],"selfRadius":1.5})"},
      {"MermaidJson", ReadWrite<MermaidJson>,
       R"({"heartCount":6,"heartBeginAngle":15.0,"heartFlyDis":9.0,"heartFlySpeed":0.2,"heartShootTime":1.5,)"
       R"("swimTime":3.0})"},
      {"PortalJson", ReadWrite<PortalJson>, R"({"priority":3.0})"},
      {"SwirlJson", ReadWrite<SwirlJson>, R"({"radius":1.75})"},
      {"LevelJson", ReadWrite<LevelJson>,
       R"({"tutorID":2,"weight":5,"theme":9,"levelMode":2,"helpMePos":)" + V2 + R"(,"heli":{"pos":)" + V3 +
           R"(,"eulY":90.0},"sufferer":{"pos":)" + V3 + R"(,"eulY":45.0,"skin":3},"rescuer":{"pos0":)" + V3 +
           R"(,"pos1":)" + V3 + R"(,"eulY0":180.0},"goals":[{"pos":)" + V3 + R"(,"priority":1.0}],"gimics":[)" +
           kGimic + R"(],"stars":[{"pos":)" + V3 + R"(,"type":1}]})"},
  };
  for (const Case& c : cases) {
    log::Capture cap;
    EXPECT_EQ(c.readWrite(c.text), c.text) << c.name;
    EXPECT_TRUE(cap.Errors().empty()) << c.name << ": " << (cap.Errors().empty() ? "" : cap.Errors()[0]);
  }
}

TEST(LevelRecords, EmptyTextRecordKeepsEveryDefault) {
  LevelJata j = LevelMakerUtility::GetDefaultJata();
  // The one trap names only its type, so its other fields show the defaults a trap gets when it is
  // created during a read.
  ASSERT_TRUE(ReadJsonText(R"({"traps":[{"type":"mermaid"}]})", j, "Level1"));
  EXPECT_EQ(j.tutorID, -1);
  EXPECT_EQ(j.weight, 0);
  EXPECT_EQ(j.helpMePos, Vector2Ser(86, -217));
  EXPECT_EQ(j.helpMeDirH, 1);
  EXPECT_EQ(j.helpMeDirV, 1);
  EXPECT_EQ(j.oceanScale, 1.0f);
  EXPECT_EQ(j.helicopter.scale, 1.0f);
  ASSERT_EQ(j.traps.size(), 1u);
  const TrapJata& t = j.traps[0];
  EXPECT_EQ(t.heartFlySpeed, 0.12f);
  EXPECT_EQ(t.heartCount, 4);
  EXPECT_EQ(t.heartFlyDis, 8.0f);
  EXPECT_EQ(t.heartShootTime, 2.0f);
  EXPECT_EQ(t.swimTime, 4.0f);
  EXPECT_EQ(t.tornadoDir, 1);
  EXPECT_EQ(t.scale, 1.0f);
  // PosIdx and RadiusN reach the four numbered fields by index.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(t.PosIdx(i), -1);
    EXPECT_EQ(t.RadiusN(i), -1.0f);
  }
  // Written defaults print as the short float texts.
  const std::string text = WriteJson(t.Write());
  // The float has to print as 0.12; widened to double it would read 0.11999999731779099. The comma
  // in the searched text closes the number, so extra digits would not match.
  EXPECT_NE(text.find(R"("heartFlySpeed":0.12,)"), std::string::npos) << text;
  EXPECT_NE(text.find(R"("radius0":-1.0,)"), std::string::npos) << text;
}

TEST(LevelRecords, SampleTextRecordReadsOverTheDefaults) {
  std::ifstream in(std::string(RI_TEST_DATA_DIR) + "/level/Level7.txt");
  // Stops at once if the sample cannot be opened; the checks below would otherwise fail on an
  // empty text and hide the cause.
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  log::Capture cap;
  LevelJata j = LevelMakerUtility::GetDefaultJata();
  ASSERT_TRUE(ReadJsonText(ss.str(), j, "Level7"));
  EXPECT_TRUE(cap.Errors().empty());
  EXPECT_TRUE(j.lumps.empty());  // never taken from the text
  EXPECT_EQ(j.tutorID, 3);
  EXPECT_EQ(j.cameraFollow, 2);
  EXPECT_EQ(j.helpMeDirH, -1);
  EXPECT_EQ(j.helpMeDirV, 1);
  EXPECT_EQ(j.helpMePos, Vector2Ser(86, -217));
  // The weather only has to contain "snow", which moves theme 1 to row 9.
  EXPECT_EQ(j.ThemeRow(), 9);  // theme 1, weather "light_snow_fall"
  EXPECT_EQ(j.helicopter.scale, 1.2f);
  EXPECT_EQ(j.rescuer.scale, 1.0f);
  EXPECT_EQ(j.sufferer.skinName, "penguin");
  ASSERT_EQ(j.traps.size(), 5u);
  EXPECT_TRUE(j.traps[0].IsType("beast"));
  EXPECT_EQ(j.traps[0].posIdx0, 1);
  EXPECT_EQ(j.traps[0].posIdx1, -1);
  EXPECT_EQ(j.traps[1].heartCount, 6);
  EXPECT_EQ(j.traps[1].heartFlySpeed, 0.12f);
  EXPECT_EQ(j.traps[2].weapon, "boomerang");
  EXPECT_EQ(j.traps[2].rotateInterval1, 0.75f);
  EXPECT_EQ(j.traps[3].pattern, 1);
  EXPECT_TRUE(j.traps[4].isUndead);
  EXPECT_EQ(j.traps[4].RadiusN(0), -1.0f);
  EXPECT_EQ(j.traps[4].RadiusN(1), 3.0f);
}

TEST(LevelRecords, WrongTypedKeysAreReportedAndKeepDefaults) {
  log::Capture cap;
  LevelJata j = LevelMakerUtility::GetDefaultJata();
  // The read still returns true, since the text is valid JSON and only single values have the
  // wrong type. The string "4" is not converted to a number, and the valid theme beside it is
  // taken.
  ASSERT_TRUE(ReadJsonText(R"({"tutorID":"4","theme":2,"helpMePos":[1,2],"traps":[{"heartCount":"many"},5]})", j,
                           "Level9"));
  EXPECT_EQ(j.tutorID, -1);
  EXPECT_EQ(j.theme, 2);
  EXPECT_EQ(j.helpMePos, Vector2Ser(86, -217));
  ASSERT_EQ(j.traps.size(), 2u);
  EXPECT_EQ(j.traps[0].heartCount, 4);
  // A wrong trap entry keeps its place as a default trap, so the traps after it would not change
  // index. Hint road strokes are treated differently: a wrong one is left out.
  EXPECT_EQ(j.traps[1], TrapJata{});
  // The message gives the path to the value, built from the source name, the keys and the array
  // index, so the place in the level text can be found.
  EXPECT_TRUE(cap.HasError("Wrong Type : Level9.tutorID "));
  EXPECT_TRUE(cap.HasError("Wrong Type : Level9.helpMePos "));
  EXPECT_TRUE(cap.HasError("Wrong Type : Level9.traps[0].heartCount "));
  EXPECT_TRUE(cap.HasError("Wrong Type : Level9.traps[1] "));
  EXPECT_EQ(cap.Errors().size(), 4u);
}

// A hint road's stroke of the wrong shape is reported and left out; the
// strokes round it keep their points and order.
TEST(LevelRecords, HintRoadStrokesOfTheWrongShapeAreReportedAndLeftOut) {
  // A stroke needs at least two points, each an array of exactly two numbers within the position
  // range. One bad point drops the whole stroke, even when the point before it is fine.
  struct Case {
    const char* name;
    const char* stroke;
  } const cases[] = {
      {"one point", "[[1,2]]"},
      {"a point of three numbers", "[[1,2],[3,4,5]]"},
      {"a text for a number", R"([[1,2],["3",4]])"},
      {"an object for a point", R"([[1,2],{"x":3,"y":4}])"},
      {"beyond the position range", "[[1,2],[1e9,4]]"},
      {"no array", "7"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture cap;
    LevelJata j;
    const std::string text = std::string(R"({"hintRoad":[[[0,1],[2,3]],)") + c.stroke + R"(,[[4,5],[6,7.5],[8,9]]]})";
    ASSERT_TRUE(ReadJsonText(text, j, "Level9"));
    ASSERT_EQ(j.hintRoad.size(), 2u);
    EXPECT_EQ(j.hintRoad[0].points, (std::vector<Vec2>{{0, 1}, {2, 3}}));
    EXPECT_EQ(j.hintRoad[1].points, (std::vector<Vec2>{{4, 5}, {6, 7.5f}, {8, 9}}));
    // The index is the stroke's place in the text, not in the resulting road, where index 1 is
    // already the next good stroke.
    EXPECT_TRUE(cap.HasError("Wrong Type : Level9.hintRoad[1] "));
    EXPECT_EQ(cap.Errors().size(), 1u);
  }
}

// Whole strokes are kept up to the cap on the road's points: the stroke that
// would pass it goes, with a log line.
TEST(LevelRecords, HintRoadKeepsWholeStrokesUpToItsPointCap) {
  // Builds a stroke of n points [0,1], [1,1] and so on, which is valid for n of two or more.
  auto stroke = [](size_t n) {
    std::string s = "[";
    for (size_t i = 0; i < n; ++i) s += std::string(i ? "," : "") + "[" + std::to_string(i) + ",1]";
    return s + "]";
  };
  // With a cap of 1024 both strokes have 512 points and just fit. In the other round the second
  // has 513, so the total is 1025 and that stroke is dropped entirely, leaving 512 points and not
  // 1024.
  const size_t half = kMaxHintRoadPoints / 2;
  for (const bool over : {false, true}) {
    SCOPED_TRACE(over ? "one point past the cap" : "at the cap");
    log::Capture cap;
    LevelJata j;
    const std::string text =
        R"({"hintRoad":[)" + stroke(half) + "," + stroke(kMaxHintRoadPoints - half + (over ? 1 : 0)) + "]}";
    ASSERT_TRUE(ReadJsonText(text, j, "Level9"));
    EXPECT_EQ(j.hintRoad.size(), over ? 1u : 2u);
    EXPECT_EQ(HintRoadPointCount(j.hintRoad), over ? half : kMaxHintRoadPoints);
    EXPECT_EQ(cap.CountErrors("Level9.hintRoad holds 1025 entries, above 1024"), over ? 1 : 0);
  }
}

TEST(LevelRecords, AbsentOrNullArraysReadAsEmpty) {
  // A null array counts as an absent one, and the read still succeeds.
  for (const char* text : {R"({})", R"({"traps":null})"}) {
    LevelJata j;
    ASSERT_TRUE(ReadJsonText(text, j, "L"));
    EXPECT_TRUE(j.traps.empty()) << text;
  }
  for (const char* text : {R"({"tutorID":1})", R"({"goals":null,"gimics":null,"stars":null})"}) {
    const LevelJson l = LevelJson::FromText(text, "L");
    EXPECT_TRUE(l.goals.empty()) << text;
    EXPECT_TRUE(l.gimics.empty()) << text;
    EXPECT_TRUE(l.stars.empty()) << text;
  }
}

TEST(LevelRecords, MalformedTextReportsWrongFormatAndKeepsDefaults) {
  log::Capture cap;
  LevelJata j = LevelMakerUtility::GetDefaultJata();
  // The tutorID before the mistake is valid, yet it must not reach the record: the text is parsed
  // as a whole before a field is set.
  EXPECT_FALSE(ReadJsonText(R"({"tutorID": 5, "theme": })", j, "Level3"));
  EXPECT_EQ(j, LevelMakerUtility::GetDefaultJata());
  // FromText has no success flag to return, so a malformed text shows only as a default record and
  // a log line.
  const LevelJson l = LevelJson::FromText("{\"tutorID\":2", "Level4");
  EXPECT_EQ(l, LevelJson{});
  ASSERT_EQ(cap.Errors().size(), 2u);
  EXPECT_EQ(cap.Errors()[0], "Wrong Format : Level3");
  EXPECT_EQ(cap.Errors()[1], "Wrong Format : Level4");
}

TEST(LevelRecords, SnowAnywhereInTheWeatherSelectsTheSnowyIceRow) {
  struct Case { int theme; const char* weather; int row; };
  // Only theme 1 is redirected by snow, and the word may stand anywhere in the weather. Themes 0
  // and 2 keep their own rows despite it, and theme 9 gives row 9 without it.
  const Case cases[] = {
      {1, "snow", 9}, {1, "heavy_snow", 9}, {1, "snowstorm", 9}, {1, "rain", 1},
      {1, "", 1},     {2, "snow", 2},       {0, "snow", 0},      {9, "", 9},
  };
  for (const Case& c : cases) {
    LevelJata j;
    j.theme = c.theme;
    j.weather = c.weather;
    EXPECT_EQ(j.ThemeRow(), c.row) << c.theme << " " << c.weather;
  }
}

TEST(LevelRecords, TrapTypeComparesWithoutCase) {
  struct Case { const char* type; const char* kind; bool same; };
  // Only case is ignored; the whole name must match, so "beasts" is not a beast.
  const Case cases[] = {{"Beast", "beast", true}, {"MEAT", "meat", true}, {"beast", "beast", true},
                        {"beasts", "beast", false}, {"", "beast", false}, {"tako", "shark", false}};
  for (const Case& c : cases) {
    TrapJata t;
    t.type = c.type;
    EXPECT_EQ(t.IsType(c.kind), c.same) << c.type;
  }
}

TEST(LevelRecords, HunterArraysReadAsFourFloats) {
  struct Case { const char* text; std::array<float, 4> rot; };
  // The arrays have a fixed length of four: missing entries become 0, so [10,20] reads as 10, 20,
  // 0, 0, and a fifth entry is dropped.
  const Case cases[] = {
      {R"({"rotationArr":[10,20]})", {10, 20, 0, 0}},
      {R"({"rotationArr":[1,2,3,4,5]})", {1, 2, 3, 4}},
      {R"({})", {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    HunterJson h;
    ASSERT_TRUE(ReadJsonText(c.text, h, "hunter"));
    EXPECT_EQ(h.rotationArr, c.rot) << c.text;
    EXPECT_EQ(h.rotateIntervalArr, (std::array<float, 4>{0, 0, 0, 0})) << c.text;
  }
  // Untouched arrays are still written with four zeros, never short or null, so the written form
  // has the same shape as a filled record.
  EXPECT_EQ(WriteJson(HunterJson{}.Write()),
            R"({"rotationArr":[0.0,0.0,0.0,0.0],"rotateIntervalArr":[0.0,0.0,0.0,0.0],"weaponSkin":0,)"
            R"("angle":0.0,"radius":0.0})");
}

TEST(LevelRecords, ExtendsCarriesTheKindsRecordAsCompactText) {
  GimicJson g;
  g.type = GimicType::hunter;
  HunterJson h;
  h.rotationArr = {0, 90, 180, 270};
  h.weaponSkin = 1;
  h.radius = 0.12f;
  g.SetExtends(h);
  // Compact text has no line breaks, and floats inside it follow the same short form as elsewhere.
  // The exact comparison below relies on 0.12 reading back as the same float.
  EXPECT_EQ(g.extends.find('\n'), std::string::npos);
  EXPECT_NE(g.extends.find("\"radius\":0.12"), std::string::npos) << g.extends;
  EXPECT_EQ(g.GetExtends<HunterJson>(), h);

  // Through a whole written and re-read GimicJson.
  GimicJson back;
  // Only the outer record is indented. The inner one is a string value, so it passes through
  // escaped and unchanged.
  ASSERT_TRUE(ReadJsonText(WriteJsonIndented(g.Write()), back, "g"));
  EXPECT_EQ(back.GetExtends<HunterJson>(), h);

  log::Capture cap;
  GimicJson empty;
  empty.type = GimicType::mermaid;
  // An extends that was never set is a normal state and gives the kind's defaults without a log
  // line. Only text that is present but malformed is reported, and it too yields the defaults.
  EXPECT_EQ(empty.GetExtends<MermaidJson>(), MermaidJson{});
  EXPECT_TRUE(cap.Errors().empty());
  empty.extends = "{\"heartCount\":";
  EXPECT_EQ(empty.GetExtends<MermaidJson>(), MermaidJson{});
  EXPECT_EQ(cap.Errors(), std::vector<std::string>{"Wrong Format : extends of mermaid"});
}

TEST(LevelRecords, CountsFromLevelDataAreClamped) {
  log::Capture cap;
  TrapJata t;
  ASSERT_TRUE(ReadJsonText(R"({"heartCount":100000,"rockAmount":1e30})", t, "trap"));
  // Values above a limit are set to that limit instead of being refused: 100000 hearts become 64,
  // and a rockAmount of 1e30 becomes 100.
  EXPECT_EQ(t.heartCount, 64);
  EXPECT_EQ(t.rockAmount, 100.0f);
  MermaidJson m;
  ASSERT_TRUE(ReadJsonText(R"({"heartCount":2000000000})", m, "m"));
  EXPECT_EQ(m.heartCount, 64);
  VulcanoJson v;
  ASSERT_TRUE(ReadJsonText(R"({"vulcanoRockAmountPerTime":5000,"vulcanoRockAmount":7.5})", v, "v"));
  EXPECT_EQ(v.vulcanoRockAmountPerTime, 100);
  EXPECT_EQ(v.vulcanoRockAmount, 7.5f);
  EXPECT_TRUE(cap.HasError("trap.heartCount 100000 is above 64; using 64"));
  // Four values were cut and each is logged once. The vulcanoRockAmount of 7.5 is within its
  // range, so it adds no message.
  EXPECT_EQ(cap.Errors().size(), 4u);
}

TEST(LevelRecords, RecordTextsTrapsAndJsonHazardsHaveSizeCaps) {
  // Joins n copies of an entry with commas, giving the inside of a JSON array.
  auto entries = [](const char* entry, int n) {
    std::string list;
    for (int i = 0; i < n; ++i) list += std::string(i ? "," : "") + entry;
    return list;
  };
  struct Case {
    const char* name;
    int count;
    bool capped;
  } const cases[] = {{"at the cap", kMaxTraps, false}, {"one past it", kMaxTraps + 1, true}};
  // The same count and the same expected message serve both lists below, which only works while
  // the two caps are equal.
  static_assert(kMaxTraps == kMaxJsonHazards);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log::Capture cap;
    const std::string txt = R"({"traps":[)" + entries(R"({"type":"fire"})", c.count) + "]}";
    const LevelJata jata = LevelMakerUtility::TextureAndJsonToJata(txt, Image(6, 6), "Level9");
    EXPECT_EQ(jata.traps.size(), size_t(kMaxTraps));
    const std::string json = R"({"gimics":[)" + entries(R"({"type":1})", c.count) + "]}";
    EXPECT_EQ(LevelJson::FromText(json, "Level9.json").gimics.size(), size_t(kMaxJsonHazards));
    // One message comes from the trap list and one from the gimic list. At exactly 512 entries
    // neither reader may log.
    EXPECT_EQ(cap.CountErrors("holds 513 entries, above 512; keeping the first 512"), c.capped ? 2 : 0);
  }
  // A text longer than the cap is not parsed at all: every default stays.
  log::Capture cap;
  // The closing brace is left off here so that spaces can be put before it. The finished text is
  // valid JSON, so its length is the only reason to reject it.
  std::string huge = R"({"tutorID":7,"traps":[{"type":"fire"}])";
  // The spaces fill the text to exactly the cap, and the brace then takes it one byte over.
  huge += std::string(kMaxLevelRecordBytes - huge.size(), ' ') + "}";
  ASSERT_EQ(huge.size(), kMaxLevelRecordBytes + 1);
  const LevelJata jata = LevelMakerUtility::TextureAndJsonToJata(huge, Image(6, 6), "Level9");
  EXPECT_EQ(jata.tutorID, LevelJata{}.tutorID);
  EXPECT_TRUE(jata.traps.empty());
  EXPECT_TRUE(LevelJson::FromText(huge, "Level9.json").gimics.empty());
  // Both readers apply the cap, so the same text is reported once by each.
  EXPECT_EQ(cap.CountErrors("level record of 2097153 bytes is above 2097152; using the defaults"), 2);
  // Removes one space before the brace. The text is then exactly 2097152 bytes and still valid,
  // which shows that the limit itself is allowed.
  huge.erase(huge.size() - 2, 1);  // at the cap: read
  EXPECT_EQ(LevelMakerUtility::TextureAndJsonToJata(huge, Image(6, 6), "Level9").tutorID, 7);
}

TEST(LevelRecords, VectorConversions) {
  // Going from three components to two drops z, and going back fills it with 0.
  EXPECT_EQ(Vector2Ser(Vec3(1, 2, 3)).ToVec3(), Vec3(1, 2, 0));
  EXPECT_EQ(Vector3Ser(Vec2(1, 2)).ToVec3(), Vec3(1, 2, 0));
  EXPECT_EQ(Vector3Ser(Vec3(1, 2, 3)).ToVec2(), Vec2(1, 2));
  EXPECT_EQ(Color32Ser(Rgba8{1, 2, 3, 4}).ToRgba8(), (Rgba8{1, 2, 3, 4}));
}

TEST(LevelRecords, GimicTransformKeepsYawOnly) {
  GimicJson g;
  // The angle is stored between 0 and 360, so a turn of -90 about y is written as 270. Rebuilt
  // from that yaw, forward points along negative x.
  g.ApplyToJson({1, 2, 3}, AngleAxis(-90, {0, 1, 0}), {2, 2, 2});
  EXPECT_NEAR(g.eulY, 270.0f, 1e-3f);
  EXPECT_EQ(g.pos, Vector3Ser(1, 2, 3));
  EXPECT_EQ(g.scale, Vector3Ser(2, 2, 2));
  const Vec3 fwd = Forward(g.Rotation());
  EXPECT_NEAR(fwd.x, -1.0f, 1e-5f);
  EXPECT_NEAR(fwd.z, 0.0f, 1e-5f);
}

TEST(LevelRecords, GimicTypeValues) {
  // Level files store the type as a number, so a value that shifts would turn existing gimics into
  // another kind.
  EXPECT_EQ(int(GimicType::tako), 11);
  EXPECT_EQ(int(GimicType::boiling), 21);
  EXPECT_EQ(GimicTypeName(GimicType::vulcano), "vulcano");
  // A number outside the enum gets the name "none" instead of failing. The placeable kinds exclude
  // none itself and end with boiling at 21, so 22 is refused.
  EXPECT_EQ(GimicTypeName(GimicType(99)), "none");
  EXPECT_FALSE(IsPlaceableGimicType(GimicType::none));
  EXPECT_TRUE(IsPlaceableGimicType(GimicType::rock));
  EXPECT_TRUE(IsPlaceableGimicType(GimicType::boiling));
  EXPECT_FALSE(IsPlaceableGimicType(GimicType(22)));
  // An unknown type number survives a read so the container can report it.
  GimicJson g;
  ASSERT_TRUE(ReadJsonText(R"({"type":40})", g, "g"));
  EXPECT_EQ(int(g.type), 40);
}

TEST(LevelRecords, JsonRecordHoldsNoneOrOneRecordKind) {
  // A default JsonRecord holds std::monostate, which stands for no record. std::get_if gives null
  // when another kind is held, so callers can test for a kind without an exception.
  JsonRecord none;
  EXPECT_TRUE(std::holds_alternative<std::monostate>(none));
  JsonRecord gimic = GimicJson{};
  EXPECT_NE(std::get_if<GimicJson>(&gimic), nullptr);
  EXPECT_EQ(std::get_if<StarJson>(&gimic), nullptr);
}

}  // namespace
}  // namespace ri

namespace ri {
namespace {

TEST(LevelRecords, SampleJsonLevelWithNestedKindRecords) {
  std::ifstream in(std::string(RI_TEST_DATA_DIR) + "/level/Level8.json");
  ASSERT_TRUE(in);
  std::stringstream ss;
  ss << in.rdbuf();
  log::Capture cap;
  const LevelJson level = LevelJson::FromText(ss.str(), "Level8");
  EXPECT_EQ(level.levelMode, 2);
  EXPECT_EQ(level.sufferer.skin, 3);
  EXPECT_EQ(level.goals.size(), 1u);
  EXPECT_TRUE(level.stars.empty());  // absent
  // The count includes the entry of type none. It keeps its slot, so the indices used below match
  // the order in the file.
  ASSERT_EQ(level.gimics.size(), 5u);

  const HunterJson hunter = level.gimics[0].GetExtends<HunterJson>();
  // The third and fourth angles are 0, as happens when an array has fewer than four numbers.
  EXPECT_EQ(hunter.rotationArr, (std::array<float, 4>{45, 135, 0, 0}));
  EXPECT_EQ(hunter.weaponSkin, 1);

  EXPECT_EQ(level.gimics[1].type, GimicType::none);  // a cave's empty entry

  const GimicJson& tako = level.gimics[2];
  EXPECT_EQ(tako.posArr.size(), 2u);
  EXPECT_EQ(tako.GetExtends<TakoJson>().radiusArr, (std::vector<float>{1.5f, 2.0f}));

  const TornadoJson tornado = level.gimics[3].GetExtends<TornadoJson>();
  EXPECT_TRUE(tornado.HasPath());
  // The bezier is kept as plain JSON and not as a typed record, so its points are reached by key.
  EXPECT_EQ(tornado.bezier["points"].size(), 2u);
  EXPECT_EQ(tornado.pathPos, Vector3Ser(7, 0, 7));
  EXPECT_FALSE(TornadoJson{}.HasPath());

  EXPECT_EQ(level.gimics[4].GetExtends<PortalJson>().priority, 2.0f);
  EXPECT_TRUE(cap.Errors().empty());

  // Written indented and read back, the level is unchanged.
  EXPECT_EQ(LevelJson::FromText(WriteJsonIndented(level.Write()), "again"), level);
}

TEST(LevelRecords, LevelTableWritesItsItemsAndWeightsAndReadsThemBack) {
  LevelData table;
  LevelDataItem a;
  a.name = "Level1";
  a.levelIdx = 1;
  a.txtFile = "Level1.txt";
  LevelDataItem b;
  b.name = "Level37";
  b.levelIdx = 37;
  b.txtFile = "Level37.txt";
  b.jsonFile = "Level37.json";
  // Only the second item has a jsonFile. The first writes an empty "json" value and does not leave
  // the key out.
  table.datas = {a, b};
  // Three weights beside two items: the lengths are independent, and neither array is cut or
  // padded to match the other.
  table.weightArr = {3, 0, 5};
  const std::string text = WriteJsonText(table);
  EXPECT_EQ(text, R"({"datas":[{"name":"Level1","levelIdx":1,"txt":"Level1.txt","json":""},)"
                  R"({"name":"Level37","levelIdx":37,"txt":"Level37.txt","json":"Level37.json"}],"weightArr":[3,0,5]})");
  LevelData back;
  ASSERT_TRUE(ReadJsonText(text, back, "LevelData"));
  ASSERT_EQ(back.datas.size(), 2u);
  EXPECT_EQ(back.datas[1].name, "Level37");
  EXPECT_EQ(back.datas[1].levelIdx, 37);
  EXPECT_EQ(back.datas[1].jsonFile, "Level37.json");
  EXPECT_EQ(back.weightArr, table.weightArr);
  // Writing the table again covers the fields not compared one by one above, such as the first
  // item and the txt names.
  EXPECT_EQ(WriteJsonText(back), text);
}

}  // namespace
}  // namespace ri
