// The level builder: placing a picture level's lumps (actors, goals, rocks,
// hazards matched to trap records), the hazard container's JSON records, and
// the JSON round trip of every built-in level.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "ProcessStatics.h"
#include "TestPictures.h"
#include "core/G.h"
#include "core/InGameData.h"
#include "app/LevelScene.h"
#include "hazards/Hazard.h"
#include "level/GimmickModule.h"
#include "actors/GoalModule.h"
#include "level/LevelMaker.h"
#include "level/records/LevelMakerUtility.h"
#include "level/Theme.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"

namespace ri {
namespace {

using test::DrawPicture;
using test::Rgb;

// Ground everywhere (green 120: height 7), markers on top.
const std::map<char, Rgba8> kLegend = {
    {'.', Rgb(0, 120, 0)},   {'T', Rgb(0, 120, 255)}, {'P', Rgb(0, 120, 127)}, {'R', Rgb(240, 120, 0)},
    {'S', Rgb(190, 120, 0)}, {'H', Rgb(140, 120, 0)}, {'O', Rgb(255, 120, 0)}, {'a', Rgb(0, 200, 0)},
    {'b', Rgb(0, 255, 0)},   {'c', Rgb(0, 160, 0)},   {'C', Rgb(170, 120, 0)}};

// World x of the centre of pixel column px (0.8 units per 6 cells).
float CentreX(int px) { return 0.8f * float(px) / 6.0f; }

// Builds picture levels into one World per test. The builder publishes its modules through the
// process-wide G, so the statics are reset on both sides of a test; TearDown runs before the World
// member is destroyed.
class LevelMakerTest : public ::testing::Test {
 protected:
  void SetUp() override { test::ResetProcessStatics(); }
  void TearDown() override { test::ResetProcessStatics(); }

  // May be called again within a test: it then builds over the level already in w, and a
  // LevelMaker pointer from the first call is still used afterwards.
  LevelMaker* Build(const std::vector<std::string>& rows, const std::string& txt) {
    return BuildLevelFromPicture(w, DrawPicture(WithActors(rows), kLegend), txt, "test");
  }
  // A level needs its sufferer and its helicopter: rows that draw neither
  // get them in a row of their own on top.
  static std::vector<std::string> WithActors(std::vector<std::string> rows) {
    // One S or H anywhere is enough to leave the rows as they are, so a test that draws one of
    // them has to draw the other too.
    for (const std::string& r : rows)
      if (r.find_first_of("SH") != std::string::npos) return rows;
    // The new row copies the width of the first one and needs at least two pixels. At the usual
    // 36, S lands in column 34 and H in column 35, so tests keep their own markers' columns.
    std::string top(rows.empty() ? 36 : rows[0].size(), '.');
    top[top.size() - 2] = 'S';
    top[top.size() - 1] = 'H';
    rows.insert(rows.begin(), top);
    return rows;
  }

  // Reads the list through G::gimmick, so a level must have been built first. The order is that of
  // the list, which the tests index into; entries that are no Hazard are skipped.
  std::vector<Hazard*> Hazards() {
    std::vector<Hazard*> out;
    for (const Ref<Gimic>& r : G::gimmick->list)
      if (auto* h = dynamic_cast<Hazard*>(r.Get())) out.push_back(h);
    return out;
  }

  World w;
};

// A row of 36 pixels with markers at the given columns.
std::string Row(std::initializer_list<std::pair<int, char>> marks) {
  // The columns index the string unchecked and must lie in 0..35. When two marks name the same
  // column, the later one wins.
  std::string row(36, '.');
  for (auto [x, c] : marks) row[size_t(x)] = c;
  return row;
}

TEST_F(LevelMakerTest, TrapRecordsGoToTrapLumpsByXAndTakeTheirPosPoints) {
  // Trap lumps at x = 30, 6 and 18 (scan order); pos points at x = 24 and 3.
  const std::vector<std::string> rows = {Row({{30, 'T'}, {6, 'T'}}), Row({}), Row({{18, 'T'}}), Row({}),
                                         Row({{24, 'P'}, {3, 'P'}})};
  // The records go to the lumps from the left: the beast to x = 6, the hunter to x = 18. The
  // capital in "Hunter" must not matter. The beast's point indices are crossed (1, then 0), so
  // mixing up the two points would show.
  const std::string txt = R"({"traps": [
      {"type": "beast", "offsetY": 0.5, "posIdx0": 1, "posIdx1": 0, "posIdx2": 7},
      {"type": "Hunter", "rotation": 90}]})";
  log::Capture cap;
  Build(rows, txt);

  const std::vector<Hazard*> hz = Hazards();
  ASSERT_EQ(hz.size(), 2u);  // the lump at x = 30 stays empty
  EXPECT_EQ(hz[0]->Type(), GimicType::beast);
  EXPECT_EQ(hz[0]->Object().Name(), "beast");
  EXPECT_EQ(hz[0]->Object().Tag(), "Beast");
  EXPECT_FLOAT_EQ(hz[0]->Object().Position().x, CentreX(6));
  EXPECT_FLOAT_EQ(hz[0]->Object().Position().y, 0.5f);
  EXPECT_EQ(hz[1]->Type(), GimicType::hunter);
  EXPECT_FLOAT_EQ(hz[1]->Object().Position().x, CentreX(18));
  EXPECT_NEAR(hz[1]->Object().Euler().y, 90.0f, 1e-3f);

  // "pos" points sorted by x: [x=3, x=24]; index 7 is past the list.
  const TrapJata& j = hz[0]->Jata();
  // posIdx0 is 1, the second point from the left: pixel 24, or 0.8 * 24 / 6 = 3.2 in world units.
  EXPECT_FLOAT_EQ(j.pos0.x, CentreX(24));
  EXPECT_FLOAT_EQ(j.pos1.x, CentreX(3));
  EXPECT_EQ(j.pos2, Vector3Ser(0, 0, 0));
  EXPECT_EQ(j.pos3, Vector3Ser(0, 0, 0));  // posIdx3 = -1: no point, no error
  EXPECT_TRUE(cap.HasError("can't find posIdx:7"));
  // The lump left without a record is said too.
  EXPECT_TRUE(cap.HasError("test: traps has 2 record(s) for the picture's 3 trap lumps"));
  // The exact count also proves that nothing else was reported, such as the hunter's record, which
  // names no points at all.
  EXPECT_EQ(cap.Errors().size(), 2u);
}

TEST_F(LevelMakerTest, UnknownTrapTypePlacesNothingAndMeatIgnoresTheOffset) {
  // The unknown record still uses up the lump at x = 6. The meat therefore stands at x = 18, the
  // lump of its own record, and doesn't move up into the free place.
  const std::vector<std::string> rows = {Row({{6, 'T'}, {18, 'T'}}), Row({})};
  const std::string txt = R"({"traps": [{"type": "dragon"}, {"type": "MEAT", "offsetY": 2}]})";
  log::Capture cap;
  Build(rows, txt);
  const std::vector<Hazard*> hz = Hazards();
  ASSERT_EQ(hz.size(), 1u);
  EXPECT_EQ(hz[0]->Type(), GimicType::meat);
  EXPECT_EQ(hz[0]->Object().Tag(), "Meat");
  EXPECT_FLOAT_EQ(hz[0]->Object().Position().x, CentreX(18));
  EXPECT_FLOAT_EQ(hz[0]->Object().Position().y, 0.0f);
  EXPECT_EQ(cap.Errors(), (std::vector<std::string>{"test: traps[0].type 'dragon' is no hazard kind; nothing is placed for it"}));
  // The summary counts what was placed, so the refused record leaves no entry in it.
  EXPECT_EQ(LevelSummary(w)["hazards"], (Json{{"meat", 1}}));
}

TEST_F(LevelMakerTest, GoalsAreNumberedByGreenHighestFirst) {
  // The greens from left to right are 200, 255 and 160, neither rising nor falling, so numbering
  // the goals by x in either direction would fail the test.
  const std::vector<std::string> rows = {Row({{3, 'a'}, {15, 'b'}, {27, 'c'}}), Row({{9, 'R'}, {21, 'R'}})};
  LevelMaker* m = Build(rows, "{}");
  ASSERT_EQ(m->goals.size(), 3u);
  const int expectX[] = {15, 3, 27};  // green 255, 200, 160
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_FLOAT_EQ(m->goals[i].priority, float(i + 1));
    EXPECT_FLOAT_EQ(m->goals[i].obj->Position().x, CentreX(expectX[i]));
    EXPECT_EQ(m->goals[i].obj->Name(), GoalName("Goal", float(i + 1)));
  }
  EXPECT_EQ(m->goals[0].obj->Name(), "Goal[1]");
  // The goal module holds them between the sufferer's goal and the helicopter's.
  GoalModule* gm = G::goals.Get();
  ASSERT_NE(gm, nullptr);
  const Json list = gm->GoalsReport();
  // Three picture goals plus one for the sufferer and one for the helicopter. Their priorities 0
  // and 999 put these two at the ends.
  ASSERT_EQ(list.size(), 5u);
  EXPECT_EQ(list[0]["name"], "Suff[0]");
  EXPECT_EQ(list[1]["name"], "Goal[1]");
  EXPECT_EQ(list[1]["pos"][0], m->goals[0].obj->Position().x);
  EXPECT_EQ(list[4]["name"], "Heli[999]");
  EXPECT_FLOAT_EQ(m->rescuer0->Position().x, CentreX(9));
  EXPECT_FLOAT_EQ(m->rescuer1->Position().x, CentreX(21));
  EXPECT_EQ(LevelSummary(w)["goals"], 3);
}

// Fractions matter because a JSON level may give a goal a priority such as 2.5, and the object's
// name has to show it.
TEST_F(LevelMakerTest, GoalNamesWriteOneDecimalOrTheWholeNumber) {
  EXPECT_EQ(GoalName("Goal", 2.0f), "Goal[2]");
  EXPECT_EQ(GoalName("Goal", 2.5f), "Goal[2.5]");
  EXPECT_EQ(GoalName("Suff", 0.0f), "Suff[0]");
}

TEST_F(LevelMakerTest, RocksTurn252DegreesEach) {
  const std::vector<std::string> rows = {Row({{3, 'O'}, {9, 'O'}, {15, 'O'}, {21, 'O'}})};
  Build(rows, "{}");
  const std::vector<Hazard*> hz = Hazards();
  ASSERT_EQ(hz.size(), 4u);
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(hz[i]->Type(), GimicType::rock);
    EXPECT_EQ(hz[i]->Object().Name(), "stone");
    EXPECT_EQ(hz[i]->Object().Tag(), "Rock");
    // Compares directions and not angles, since one turn can be written as several angles: 252
    // degrees is also -108. The four rocks stand at 0, 252, 144 and 36 degrees once full turns are
    // taken off.
    const Vec3 expect = AngleAxis(252.0f * float(i), {0, 1, 0}) * Vec3(0, 0, 1);
    const Vec3 got = hz[i]->Object().Forward();
    EXPECT_NEAR(glm::length(got - expect), 0.0f, 1e-4f);
  }
  EXPECT_NEAR(hz[2]->Object().Euler().y, 144.0f, 1e-3f);  // 504 degrees
}

TEST_F(LevelMakerTest, TwoRescuerLumpsAreNeededToMoveTheRescuers) {
  Build({Row({{9, 'R'}, {21, 'R'}}), Row({{12, 'S'}, {30, 'H'}})}, R"({"rescuer": {"rotation": 45}})");
  // The test keeps this pointer across the second build below, which works on the same LevelMaker.
  LevelMaker* m = w.FindComponent<LevelMaker>();
  const Vec3 before = m->rescuer0->Position();
  EXPECT_NEAR(m->rescuer0->Euler().y, 45.0f, 1e-3f);
  EXPECT_FLOAT_EQ(m->sufferer->Position().x, CentreX(12));
  EXPECT_FLOAT_EQ(m->helicopter->Position().x, CentreX(30));
  // One rescuer lump keeps the rescuers in place.
  const Vec3 suff = m->sufferer->Position();
  // The lone rescuer lump sits at x = 3, away from both earlier ones at 9 and 21, so a rescuer
  // that followed it would be seen to move.
  Build({Row({{3, 'R'}}), Row({{12, 'S'}, {30, 'H'}})}, "{}");
  EXPECT_EQ(m->rescuer0->Position(), before);
  EXPECT_EQ(m->sufferer->Position(), suff);
}

// A picture without a sufferer or without a helicopter is no level: it is
// refused and the level shown before stays, its goal not moved to the origin.
TEST_F(LevelMakerTest, APictureWithoutTheSuffererOrTheHelicopterIsRefused) {
  LevelMaker* m = Build({Row({{3, 'a'}}), Row({{9, 'R'}, {21, 'R'}}), Row({{12, 'S'}, {30, 'H'}})}, "{}");
  // The goal's old place is at x = 3, while the refused pictures draw theirs at x = 6. A build
  // that stopped halfway, after placing goals, would therefore show below.
  ASSERT_EQ(m->goals.size(), 1u);
  const Vec3 suff = m->sufferer->Position();
  const Vec3 heli = m->helicopter->Position();
  const Vec3 goal = m->goals[0].obj->Position();
  struct Case {
    std::string actors;  // the row that should hold both
    const char* says;
  } const cases[] = {
      {Row({{30, 'H'}}), "Level8: the picture has no sufferer; the level is not built"},
      {Row({{12, 'S'}}), "Level8: the picture has no helicopter; the level is not built"},
      {Row({}), "Level8: the picture has no sufferer"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    log::Capture cap;
    // Draws the picture directly and not through Build, because WithActors would add both actors
    // to the row that has neither, and nothing would be refused.
    const Image pic = DrawPicture({Row({{6, 'a'}}), Row({{9, 'R'}, {21, 'R'}}), c.actors}, kLegend);
    BuildLevelFromPicture(w, pic, "{}", "Level8");
    EXPECT_TRUE(cap.HasError(c.says)) << (cap.Errors().empty() ? "" : cap.Errors()[0]);
    EXPECT_EQ(m->sufferer->Position(), suff);
    EXPECT_EQ(m->helicopter->Position(), heli);
    ASSERT_EQ(m->goals.size(), 1u);
    EXPECT_EQ(m->goals[0].obj->Position(), goal);
  }
}

TEST_F(LevelMakerTest, JsonEntriesOfUnknownTypeAreReportedAndTheRestRead) {
  Build({Row({})}, "{}");
  // Two good entries with two unusable ones between them: type none and the number 22, which
  // stands for no kind that can be placed. Each of the two logs one error and the reading goes on,
  // so the shark becomes the second hazard.
  std::vector<GimicJson> arr(4);
  arr[0].type = GimicType::beast;
  arr[0].pos = {1, 0, 2};
  arr[0].eulY = 90;
  arr[1].type = GimicType::none;
  arr[2].type = GimicType(22);
  arr[3].type = GimicType::shark;
  arr[3].pos = {3, 0, 4};
  arr[3].extends = R"({"pattern":1})";
  log::Capture cap;
  G::gimmick->FromJson(JsonRecord(arr));
  EXPECT_EQ(cap.Errors(), (std::vector<std::string>{"JsonObj is NULL", "JsonObj is NULL"}));
  const std::vector<Hazard*> hz = Hazards();
  ASSERT_EQ(hz.size(), 2u);
  EXPECT_EQ(hz[0]->Object().Name(), "beast");
  EXPECT_EQ(hz[0]->Object().Position(), Vec3(1, 0, 2));
  EXPECT_EQ(hz[1]->Object().Tag(), "Shark");
  EXPECT_TRUE(hz[1]->Object().IsChildOf(G::gimmick->parent.Get()));
  // std::get throws if the module's record holds another kind than a list of entries, so a wrong
  // record kind fails the test here.
  const auto out = std::get<std::vector<GimicJson>>(G::gimmick->ToJson());
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].type, GimicType::beast);
  // The angle has gone through the object's rotation and back, so it is compared with a tolerance.
  EXPECT_NEAR(out[0].eulY, 90.0f, 1e-3f);
  EXPECT_EQ(out[1].GetExtends<SharkJson>().pattern, 1);  // the shark read its own record
}

TEST_F(LevelMakerTest, ClearEmptiesTheListAndDestroysTheHazards) {
  Build({Row({{3, 'O'}, {9, 'O'}})}, "{}");
  GimmickModule* gm = G::gimmick.Get();
  // An ObjRef, unlike a plain pointer, can be asked after the destruction whether its object is
  // gone.
  ObjRef rock = &gm->list[0]->Object();
  gm->Clear();
  EXPECT_TRUE(gm->list.empty());
  // Clear empties the list at once; the object itself is looked at after a frame has run, when its
  // destruction has taken effect.
  w.RunFrame(1.0f / 60.0f);
  EXPECT_TRUE(rock.IsNone());
}

TEST_F(LevelMakerTest, AnEmptyPictureKeepsThePreviousLevel) {
  LevelMaker* m = Build({Row({{3, 'O'}, {9, 'O'}})}, "{}");
  log::Capture cap;
  // The refusal still returns the LevelMaker already in the scene, not null.
  EXPECT_EQ(BuildLevelFromPicture(w, Image(), "{}", "Level7"), m);
  EXPECT_TRUE(cap.HasError("No level picture: Level7"));
  EXPECT_EQ(G::gimmick->list.size(), 2u);
}

// No picture is built first, so the JSON builder has to provide the actors in the empty World by
// itself.
TEST_F(LevelMakerTest, JsonLevelBuildsIntoAnEmptySceneAndReadsItsActors) {
  LevelJson lj;
  lj.rescuer.pos0 = {1, 0, 1};
  lj.rescuer.pos1 = {2, 0, 1};
  lj.rescuer.eulY0 = 30;
  lj.sufferer.pos = {4, 0, 9};
  lj.sufferer.skin = 3;
  lj.goals = {GoalJson{{4, 0, 8}, 2.5f}};
  lj.stars = {StarJson{{3, 0, 3}, 1}};
  log::Capture cap;
  LevelMaker* m = BuildLevelFromJson(w, lj);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->goals.at(0).obj->Name(), "Goal[2.5]");
  EXPECT_EQ(m->rescuer1->Position(), Vec3(2, 0, 1));
  EXPECT_EQ(m->stars.at(0).obj->Tag(), "Star");
  // Comparing the written text covers the whole record, including the fields left at their
  // defaults above.
  EXPECT_EQ(WriteJson(ExportLevelJson(w).Write()), WriteJson(lj.Write()));
}

// Every built-in level: built from its picture, written out, built again from
// that JSON and written out again gives the same file, caves included (each
// opening keeps its priority; the picture goal it took over is gone).
TEST(LevelMakerBuiltIn, EveryBuiltInLevelSurvivesTheJsonRoundTrip) {
  // This is a plain TEST without the fixture, so it has to reset the statics itself.
  test::ResetProcessStatics();
  const std::string dataDir = RI_DEFAULT_DATA_DIR;
  auto bundle = InGameDataLoad::LoadNow(dataDir);
  ASSERT_NE(bundle, nullptr);
  bundle->levelData.Refresh();
  Theme theme(bundle->themeData);
  // G gets plain addresses into the bundle and the local theme. Both are declared before the
  // World, so they outlive it when the test returns.
  G::prefab = &bundle->prefabData;
  G::theme = &theme;
  World w;
  for (const LevelDataItem& item : bundle->levelData.datas) {
    SCOPED_TRACE(item.name);
    ASSERT_TRUE(item.txt.has_value());
    Image pic;
    ASSERT_TRUE(LoadPng(dataDir + "/LevelData/" + item.name + ".png", pic));
    const LevelJata jata = LevelMakerUtility::TextureAndJsonToJata(item.txt->text, pic, item.name);
    const FarmData farm = LevelMakerUtility::GetFarmData(pic);
    // Caves are counted apart because a cave takes over a picture goal: three drawn goals and one
    // cave export two goals, and 2 + 1 still reaches the 3 asked for below.
    size_t caves = 0;
    for (const TrapJata& t : jata.traps) caves += t.IsType("cave");

    log::Capture cap;
    BuildLevelFromPicture(w, pic, item.txt->text, item.name);
    const LevelJson first = ExportLevelJson(w);
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();
    // Trap records and rocks share one exported list, so its size must be the sum of both; a trap
    // that was not placed or a rock written twice would break it.
    EXPECT_EQ(first.gimics.size(), jata.traps.size() + size_t(LevelSummary(w)["rocks"].get<int>()));
    EXPECT_GE(first.goals.size() + caves, 3u);
    EXPECT_GE(first.stars.size(), 2u);
    // The export holds the type of the theme in use, which need not be the number written in the
    // level's own record.
    EXPECT_EQ(first.theme, int(theme.info.type));
    EXPECT_EQ(std::count_if(first.gimics.begin(), first.gimics.end(),
                            [](const GimicJson& g) { return g.type == GimicType::cave; }),
              std::ptrdiff_t(caves));

    log::Capture cap2;
    // The ground read from the picture is passed beside the JSON record. The argument is optional,
    // as the test of the empty scene leaves it out.
    BuildLevelFromJson(w, first, &farm);
    const LevelJson second = ExportLevelJson(w);
    EXPECT_TRUE(cap2.Errors().empty()) << cap2.Errors().front();
    EXPECT_EQ(WriteJson(second.Write()), WriteJson(first.Write()));
    // Runs one frame on the rebuilt level before the next one is built into the same World;
    // objects already destroyed are gone after it.
    w.RunFrame(1.0f / 60.0f);
  }
  test::ResetProcessStatics();
}

}  // namespace
}  // namespace ri
