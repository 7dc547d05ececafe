// The built-in level set, read the way the game reads it: the bundle's level
// table, each picture through the picture scan and each text record through
// the record reader. Also checks the level compiler (tools/levelc.py)
// against the scan for one small layout.
#include <cstdlib>
#include <set>

#include <gtest/gtest.h>

#include "core/InGameData.h"
#include "level/LevelPictureDump.h"
#include "level/records/LevelMakerUtility.h"
#include "level/Theme.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

int CountLumps(const LevelJata& j, LumpType t) {
  int n = 0;
  for (const Lump& l : j.lumps) n += l.type == t;
  return n;
}

TEST(BuiltInLevels, EveryLevelHasItsActorsLayersThemeAndNoErrors) {
  const std::string dataDir = RI_DEFAULT_DATA_DIR;
  auto bundle = InGameDataLoad::LoadNow(dataDir);
  ASSERT_NE(bundle, nullptr);
  bundle->levelData.Refresh();
  ASSERT_GE(bundle->levelData.datas.size(), 12u);
  Theme theme(bundle->themeData);
  const std::set<std::string> kinds = {"vulcano", "steam", "tornado", "beast", "hunter", "meat",  "shark",
                                       "fruit",   "monkey", "tako",   "cave",  "raft",   "mermaid", "bomb",
                                       "swirl",   "skull", "fire",    "fog",   "smoke",  "boiling"};
  std::set<int> rows;
  int withCurves = 0, withCaveOrRaft = 0;
  for (const LevelDataItem& item : bundle->levelData.datas) {
    SCOPED_TRACE(item.name);
    ASSERT_TRUE(item.txt.has_value());
    Image pic;
    std::string err;
    ASSERT_TRUE(LoadPng(dataDir + "/LevelData/" + item.name + ".png", pic, &err)) << err;
    log::Capture cap;
    const LevelJata j = LevelMakerUtility::TextureAndJsonToJata(item.txt->text, pic, item.name);
    const FarmData farm = LevelMakerUtility::GetFarmData(pic);
    theme.SetThemeIdx(j.theme, &j);
    EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();

    EXPECT_EQ(CountLumps(j, LumpType::rescuer), 2);
    EXPECT_EQ(CountLumps(j, LumpType::sufferer), 1);
    EXPECT_EQ(CountLumps(j, LumpType::helicopter), 1);
    EXPECT_GE(CountLumps(j, LumpType::goal), 3);
    EXPECT_GE(CountLumps(j, LumpType::rock), 1);
    EXPECT_GE(CountLumps(j, LumpType::coin) + CountLumps(j, LumpType::diamond) + CountLumps(j, LumpType::key), 2);
    const int raw = LevelMakerUtility::GetLayerCount(pic);
    EXPECT_GE(raw, 1);
    EXPECT_LE(raw, 5);
    EXPECT_EQ(farm.layerCount, raw);
    EXPECT_GE(j.ThemeRow(), 0);
    EXPECT_LT(j.ThemeRow(), ThemeData::kRowCount);
    rows.insert(theme.index);

    // Ground to paint (height 7) and, around an ordinary island, water (a long
    // stage is a field that runs on under the flat plane).
    int ground = 0, water = 0;
    for (uint8_t c : farm.grid) {
      ground += CellHeight(c) == 7;
      water += CellHeight(c) == 3;
    }
    EXPECT_GT(ground, 500);
    if (j.cameraFollow != 2) {
      EXPECT_GT(water, 500);
    }

    // One record per trap lump, each of a kind the builder places.
    EXPECT_EQ(size_t(CountLumps(j, LumpType::trap)), j.traps.size());
    for (const TrapJata& t : j.traps) {
      std::string lower;
      for (char ch : t.type) lower.push_back(char(std::tolower(static_cast<unsigned char>(ch))));
      EXPECT_TRUE(kinds.count(lower)) << t.type;
      withCaveOrRaft += t.IsType("cave") || t.IsType("raft");
    }
    withCurves += CountLumps(j, LumpType::curvePoint) > 0;
  }
  EXPECT_EQ(rows.size(), size_t(ThemeData::kRowCount)) << "every theme row appears";
  EXPECT_GE(withCurves, 1);
  EXPECT_GE(withCaveOrRaft, 2);
}

// The compiler's picture, read back through the game's scan.
TEST(LevelCompiler, OutputMatchesThePictureScan) {
  const std::string tool = std::string(RI_DEFAULT_DATA_DIR) + "/../tools/levelc.py";
  if (std::system("python3 -c 0 > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  test::TempDir dir;
  // scale 2: each character is a 2 x 2 block. Map rows top first.
  dir.Write("small.lvl", R"(# a small island
{"scale": 2, "legend": {"q": [190, 255, 0]},
 "record": {"theme": 7, "weather": "", "traps": [{"type": "beast", "skinName": "wolf"}]}}
---
~~~~~~~
~12.x3~
~R#H#R~
~.Oab.~
~.T.q*~
~~~~~~~
)");
  const std::string cmd = "python3 '" + tool + "' '" + (dir / "small.lvl") + "' '" + (dir / "small.png") + "' '" +
                          (dir / "small.txt") + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0);
  Image pic;
  ASSERT_TRUE(LoadPng(dir / "small.png", pic));
  ASSERT_EQ(pic.width, 14);
  ASSERT_EQ(pic.height, 12);
  log::Capture cap;
  const Json view = InspectLevel(pic, dir.Read("small.txt"), "small");
  EXPECT_TRUE(cap.Errors().empty());
  EXPECT_EQ(view["layerCount"], 5);  // the '1' bank: green 30
  const Json& grid = view["grid"];
  // Picture row 0 is the map's last row (water); the map's second row is picture rows 8..9.
  EXPECT_EQ(grid[0][0], 3);
  EXPECT_EQ(grid[9][2], 4);   // '1'
  EXPECT_EQ(grid[9][4], 5);   // '2'
  EXPECT_EQ(grid[9][6], 7);   // '.'
  EXPECT_EQ(grid[9][8], 7 + 16);  // 'x': unpaintable ground
  EXPECT_EQ(grid[9][10], 6);  // '3'
  EXPECT_EQ(grid[6][2], 8);   // 'R' stands on road
  EXPECT_EQ(grid[4][4], 7 + 16);  // 'O': a rock
  EXPECT_EQ(grid[4][6], 8);   // goal 'a'

  const Json& lumps = view["jata"]["lumps"];
  auto find = [&](int type, int nth) -> const Json* {
    for (const Json& l : lumps)
      if (l["type"] == type && nth-- == 0) return &l;
    return nullptr;
  };
  // Rescuers at map column 1 and 5 of map row 2 (picture rows 6..7).
  const Json* r0 = find(int(LumpType::rescuer), 0);
  const Json* r1 = find(int(LumpType::rescuer), 1);
  ASSERT_TRUE(r0 && r1);
  EXPECT_EQ((*r0)["minX"], 2);
  EXPECT_EQ((*r0)["maxX"], 3);
  EXPECT_EQ((*r0)["minY"], 6);
  EXPECT_EQ((*r1)["minX"], 10);
  EXPECT_FLOAT_EQ((*r0)["pos"]["x"].get<float>(), 0.8f * 2.5f / 6);
  EXPECT_FLOAT_EQ((*r0)["pos"]["z"].get<float>(), 0.8f * 6.5f / 6);
  ASSERT_NE(find(int(LumpType::helicopter), 0), nullptr);
  // 'q' (legend): sufferer and a goal on one block; goals a, b, q by green.
  const Json* s = find(int(LumpType::sufferer), 0);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ((*s)["minX"], 8);
  EXPECT_EQ((*s)["minY"], 2);
  const Json* g0 = find(int(LumpType::goal), 0);
  ASSERT_NE(g0, nullptr);
  EXPECT_EQ((*g0)["minX"], 6);  // 'a' and 'b' touch: one lump whose colour is 'a's
  EXPECT_EQ((*g0)["maxX"], 9);
  EXPECT_EQ((*g0)["color"]["g"], 255);
  EXPECT_NE(find(int(LumpType::trap), 0), nullptr);
  EXPECT_NE(find(int(LumpType::curvePoint), 0), nullptr);
  EXPECT_EQ(view["jata"]["theme"], 7);
  EXPECT_EQ(view["jata"]["traps"][0]["type"], "beast");
}

TEST(LevelCompiler, RejectsLayoutsThatCannotBePlayed) {
  const std::string tool = std::string(RI_DEFAULT_DATA_DIR) + "/../tools/levelc.py";
  if (std::system("python3 -c 0 > /dev/null 2>&1") != 0) GTEST_SKIP() << "python3 not available";
  test::TempDir dir;
  const char* bad[] = {
      "{}\n---\n~R#H~\n~.S.~\n",                // one rescuer
      "{}\n---\n~R#R~\n~.S?~\n",                // unknown character, no helicopter
      "{}\n---\n~R#R#H~\n~.S~\n",               // ragged rows
      "{\"scale\": 1\n---\n~R#R#H~\n~.S...~\n",  // header not JSON
      "{\"record\": {\"traps\": []}}\n---\n~R#R#H~\n~.S.T.~\n",  // trap lump without a record
  };
  int i = 0;
  for (const char* layout : bad) {
    const std::string name = "bad" + std::to_string(i++);
    dir.Write(name + ".lvl", layout);
    const std::string cmd = "python3 '" + tool + "' '" + (dir / (name + ".lvl")) + "' '" + (dir / "o.png") + "' '" +
                            (dir / "o.txt") + "' 2> /dev/null";
    EXPECT_NE(std::system(cmd.c_str()), 0) << layout;
  }
}

}  // namespace
}  // namespace ri
