/*
 * Loads the game's data bundle from disk and checks the tables, level texts, file names and skin
 * prices read from it. A root file names four tables, and the level table in turn names a text
 * file per level. A broken root or reference fails the whole load with one fatal error, while a
 * damaged table or level text is reported and leaves defaults or an empty asset behind. Most cases
 * write a small bundle into a temporary folder and damage one part of it; the shipped bundle is
 * checked as it stands. Log captures are opened before the call under test, so they see what it
 * reports.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "level/records/LevelMakerUtility.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"
#include "platform/data/TempDir.h"

namespace ri {
namespace {

// A valid root: the failing cases further down are variations of it with one reference missing,
// mistyped or pointing elsewhere.
constexpr const char* kRoot =
    R"({"_prefabData": "P.json", "_levelData": "L.json", "_themeData": "T.json", "_skinData": "S.json"})";

// A minimal bundle in a temporary data folder.
struct BundleFolder {
  test::TempDir dir;
  // Level1 has an empty json reference and Level2 has none at all. The price list is short on
  // purpose, so that clamping to its last entry can be tested.
  BundleFolder() {
    Write("InGameData/InGameData.json", kRoot);
    Write("InGameData/P.json", R"({"pin": {}, "rescuer": {"moveSpeed": 10}})");
    Write("InGameData/L.json", R"({"datas": [{"name": "Level1", "levelIdx": 1, "txt": "Level1.txt", "json": ""},
                                             {"name": "Level2", "levelIdx": 2, "txt": "Level2.txt"}],
                                  "weightArr": [1, 2]})");
    Write("InGameData/T.json", R"({"infos": [{"name": "beach", "type": 0}, {"name": "rain", "type": 8}]})");
    Write("InGameData/S.json", R"({"needGemCostArr": [5, 6]})");
    Write("LevelData/Level1.txt", R"({"tutorID": 3})");
    Write("LevelData/Level2.txt", R"({"weight": 2})");
  }
  void Write(std::string_view name, std::string_view text) const { dir.Write(name, text); }
  const std::string& Path() const { return dir.Path(); }
};

// Guards the shipped data itself, so an edit to the game's tables, level texts or pictures can
// fail here without any code change.
TEST(InGameData, ShippedBundleHasEveryTableAndItsFirstLevel) {
  log::Capture cap;
  std::string error;
  auto data = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR, &error);
  ASSERT_TRUE(data) << error;
  EXPECT_TRUE(cap.Errors().empty()) << cap.Errors().front();

  for (std::string_view name : PrefabData::kNames) {
    EXPECT_NE(data->prefabData.Find(name), nullptr) << name;
    EXPECT_EQ(data->prefabData.Find(name)->name, name);
    EXPECT_TRUE(data->prefabData.Values(name).is_object()) << name;
  }
  EXPECT_EQ(data->prefabData.Values("rescuer")["moveSpeed"], 10);
  EXPECT_EQ(data->prefabData.Values("rescuer")["skins"].size(), 18u);

  ASSERT_EQ(data->themeData.infos.size(), size_t(ThemeData::kRowCount));
  // Row i must hold theme type i: reordering the rows in the data file breaks this even if no row
  // is lost.
  for (int i = 0; i < ThemeData::kRowCount; ++i) EXPECT_EQ(int(data->themeData.infos[size_t(i)].type), i);
  EXPECT_EQ(data->themeData.infos[9].MainType(), ThemeMainType::ice);

  EXPECT_EQ(data->skinData.rescuerSkins.size(), size_t(SkinData::kSkinCount));
  EXPECT_EQ(data->skinData.heliSkins_shadow.size(), size_t(SkinData::kSkinCount));

  // Every table item names its text record, the record reads without
  // errors, and its picture decodes.
  ASSERT_FALSE(data->levelData.datas.empty());
  for (LevelDataItem& item : data->levelData.datas) {
    ASSERT_TRUE(item.txt) << item.name;
    LevelJata jata;
    EXPECT_TRUE(ReadJsonText(item.txt->text, jata, item.name));
    Image pic;
    std::string why;
    EXPECT_TRUE(LoadPng(JoinPath(JoinPath(RI_DEFAULT_DATA_DIR, kLevelDataFolder), item.name + ".png"), pic, &why))
        << why;
    // The layer count is worked out from the picture's pixels; shipped levels must stay within 1
    // to 5.
    const int layers = LevelMakerUtility::GetLayerCount(pic);
    EXPECT_GE(layers, 1) << item.name;
    EXPECT_LE(layers, 5) << item.name;
  }
  // Refresh takes the index from the text asset's name, so this also requires the first row of the
  // table to be Level1.
  data->levelData.Refresh();
  EXPECT_EQ(data->levelData.datas[0].levelIdx, 1);
  EXPECT_TRUE(cap.Errors().empty());
}

TEST(InGameData, ReadsTheTablesAndTheLevelTexts) {
  BundleFolder b;
  auto data = InGameDataLoad::LoadNow(b.Path());
  ASSERT_TRUE(data);
  ASSERT_EQ(data->levelData.datas.size(), 2u);
  EXPECT_EQ(data->levelData.datas[0].txt->name, "Level1");
  EXPECT_EQ(data->levelData.datas[0].txt->text, R"({"tutorID": 3})");
  // An empty reference means no asset, and is not an error.
  EXPECT_FALSE(data->levelData.datas[0].json);
  EXPECT_EQ(data->levelData.weightArr, (std::vector<int>{1, 2}));
  EXPECT_EQ(data->themeData.infos[1].type, ThemeType::rain);
  // The argument indexes the price list: entry 1 of {5, 6} is 6, and 9 is past the end, so it
  // falls back to the last entry.
  EXPECT_EQ(data->skinData.GetNeedGemCost(1), 6);
  EXPECT_EQ(data->skinData.GetNeedGemCost(9), 6);  // clamped to the last price
  // S.json gives no coin prices, so the built-in list stays in force next to the gem prices that
  // were read.
  EXPECT_EQ(data->skinData.GetNeedCoinCost(1), 25);  // default table
  EXPECT_EQ(data->prefabData.Values("rescuer")["moveSpeed"], 10);
}

TEST(InGameData, AsyncLoadReportsRisingProgressAndFinishesWithOne) {
  BundleFolder b;
  InGameDataLoad load;
  load.Start(b.Path());
  std::vector<float> progress{load.Progress()};
  // The wait is bounded: 5000 rounds of at least 1 ms give the load some 5 seconds, after which
  // the check on Ok fails instead of the test hanging.
  for (int i = 0; i < 5000 && !load.Done(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    load.Poll();
    progress.push_back(load.Progress());
  }
  ASSERT_TRUE(load.Ok());
  // Equal neighbours are allowed, since a poll may find no new progress.
  for (size_t i = 1; i < progress.size(); ++i) EXPECT_GE(progress[i], progress[i - 1]);
  EXPECT_EQ(progress.back(), 1.0f);
  EXPECT_TRUE(load.Take());
  EXPECT_FALSE(load.Take());  // moved out once
}

// Each case must give no data, exactly one fatal log entry and a reason that names the trouble.
// The reference that leaves the folder points at a file the fixture really has, so it is refused
// for its path and not for being absent.
TEST(InGameData, MissingOrBrokenBundleFailsOnceWithTheFatalText) {
  struct Case {
    const char* what;
    const char* file;      // written over the fixture ("" = remove the root)
    const char* text;
    const char* reason;    // part of the logged reason
  };
  const Case cases[] = {
      {"no root", "", "", "can't read"},
      {"root not JSON", "InGameData/InGameData.json", "{", "not valid JSON"},
      {"root not an object", "InGameData/InGameData.json", "[1]", "not a JSON object"},
      {"reference missing", "InGameData/InGameData.json",
       R"({"_prefabData": "P.json", "_levelData": "L.json", "_themeData": "T.json"})", "_skinData"},
      {"reference not a string", "InGameData/InGameData.json",
       R"({"_prefabData": 1, "_levelData": "L.json", "_themeData": "T.json", "_skinData": "S.json"})", "_prefabData"},
      {"reference leaves the folder", "InGameData/InGameData.json",
       R"({"_prefabData": "../LevelData/Level1.txt", "_levelData": "L.json", "_themeData": "T.json",
           "_skinData": "S.json"})", "_prefabData"},
      {"referenced table missing", "InGameData/InGameData.json",
       R"({"_prefabData": "P.json", "_levelData": "Nope.json", "_themeData": "T.json", "_skinData": "S.json"})",
       "_levelData"},
  };
  for (const Case& c : cases) {
    // A fresh folder per case, so damage from one case does not reach the next.
    BundleFolder b;
    if (*c.file) b.Write(c.file, c.text);
    else std::filesystem::remove(b.dir / "InGameData/InGameData.json");
    log::Capture cap;
    std::string error;
    auto data = InGameDataLoad::LoadNow(b.Path(), &error);
    EXPECT_FALSE(data) << c.what;
    EXPECT_EQ(cap.CountErrors(kInGameDataFailure), 1) << c.what;
    EXPECT_NE(error.find(c.reason), std::string::npos) << c.what << ": " << error;
  }
}

// Unlike a bad root, these faults do not stop the load: the data comes back, with each fault
// logged under its file or field.
TEST(InGameData, BadTablesAndLevelTextsAreReportedAndKeepDefaults) {
  BundleFolder b;
  b.Write("InGameData/S.json", "{ not json");
  b.Write("InGameData/T.json", R"({"infos": [{"name": "beach", "type": "zero", "bgColor": [1, 2]}]})");
  b.Write("InGameData/L.json", R"({"datas": [{"name": "Level1", "txt": "Level1.txt"},
                                             {"name": "Level9", "txt": "Level9.txt"},
                                             {"name": "Level3", "txt": "../InGameData/P.json"}]})");
  log::Capture cap;
  auto data = InGameDataLoad::LoadNow(b.Path());
  ASSERT_TRUE(data);
  EXPECT_TRUE(cap.HasError("Wrong Format : S.json"));
  // The file is not valid JSON, so the gem prices are the built-in ones.
  EXPECT_EQ(data->skinData.needGemCostArr, (std::vector<int>{10, 10, 20, 40, 60, 80, 100, 120, 140}));
  // The message carries the path to the field, down to the row. The row itself is kept, with its
  // type left at the default.
  EXPECT_TRUE(cap.HasError("Wrong Type : T.json.infos[0].type"));
  EXPECT_EQ(data->themeData.infos[0].type, ThemeType::beach);
  ASSERT_EQ(data->levelData.datas.size(), 3u);
  EXPECT_TRUE(data->levelData.datas[0].txt);
  EXPECT_FALSE(data->levelData.datas[1].txt);  // missing file: reported, no asset
  EXPECT_TRUE(cap.HasError("Level9.txt"));
  // P.json exists in the fixture, so the empty asset shows that the name was refused, not that the
  // file was missing.
  EXPECT_FALSE(data->levelData.datas[2].txt);  // not a plain name: never read
  EXPECT_TRUE(cap.HasError("../InGameData/P.json"));
  EXPECT_EQ(cap.CountErrors(kInGameDataFailure), 0);
}

// A name is accepted only as Level followed by a plain decimal number that fits an int. Anything
// else logs an error and leaves both name and index alone; an item without a text asset is left
// alone silently.
TEST(LevelData, RefreshTakesTheIndexFromTheTextAssetsName) {
  struct Case {
    const char* assetName;  // "" = the item has no text asset
    const char* name;       // expected after Refresh
    int levelIdx;
    bool error;
  };
  const Case cases[] = {
      {"Level120", "Level120", 120, false},
      {"Level37", "Level37", 37, false},
      {"Level0", "Level0", 0, false},
      {"", "Old", 5, false},          // no text asset: keeps its values
      {"Level", "Old", 5, true},      // no number
      {"LevelA", "Old", 5, true},
      {"Level12b", "Old", 5, true},
      {"Stage37", "Old", 5, true},    // not "Level"
      {"level37", "Old", 5, true},
      {"Level-3", "Old", 5, true},    // no sign
      {"Level+3", "Old", 5, true},
      {"Level 3", "Old", 5, true},
      {"Level007", "Old", 5, true},   // not plain decimal
      {"Level99999999999", "Old", 5, true},  // beyond int
  };
  for (const Case& c : cases) {
    LevelData table;
    LevelDataItem item;
    // Values that no accepted case produces, so an untouched item can be told from a refreshed
    // one.
    item.name = "Old";
    item.levelIdx = 5;
    if (*c.assetName) item.txt = TextAsset{c.assetName, "{}"};
    table.datas.push_back(item);
    log::Capture cap;
    table.Refresh();
    EXPECT_EQ(table.datas[0].name, c.name) << c.assetName;
    EXPECT_EQ(table.datas[0].levelIdx, c.levelIdx) << c.assetName;
    EXPECT_EQ(!cap.Errors().empty(), c.error) << c.assetName;
  }
}

// The prefix and extension are matched with case, and what lies between must be a plain decimal
// int. For Level7.png.png that middle part is 7.png, so it is refused; 2147483647 is the largest
// int and passes, one more does not.
TEST(LevelFileNames, OnlyPrefixNumberAndExtensionExactly) {
  struct Case {
    const char* name;
    bool ok;
    int n;
  };
  const Case cases[] = {
      {"Level7.png", true, 7},      {"Level120.png", true, 120},   {"Level0.png", true, 0},
      {"Level2147483647.png", true, 2147483647},
      {"Level2147483648.png", false, 0}, {"Level07.png", false, 0}, {"Level-1.png", false, 0},
      {"LevelA.png", false, 0},     {"Level.png", false, 0},       {"Level7.PNG", false, 0},
      {"Level7.png.png", false, 0}, {"Level7.txt", false, 0},      {"level7.png", false, 0},
      {"Level 7.png", false, 0},    {"Level..png", false, 0},      {"Level7/.png", false, 0},
      {"xLevel7.png", false, 0},    {"Level1e3.png", false, 0},
  };
  for (const Case& c : cases) {
    int n = -1;
    EXPECT_EQ(ParseNumberedName(c.name, kLevelFilePrefix, ".png", n), c.ok) << c.name;
    // The number is checked on success only; what n holds after a refusal is left open.
    if (c.ok) {
      EXPECT_EQ(n, c.n) << c.name;
    }
  }
  EXPECT_EQ(LevelFileName(14, ".json"), "Level14.json");
  EXPECT_EQ(ThumbFileName(3), "Thumb3.png");
  // A negative number gives an empty name, so callers must be ready for one.
  EXPECT_EQ(LevelFileName(-1, ".json"), "");
}

// Without a table the order has 18 entries: 2 kinds times the 9 skins from 9 to 17. With one, it
// holds just the valid entries of that table, not a mix with the built-in order.
TEST(SkinData, BigPrizeOrderIsBuiltInWhenTheTableGivesNone) {
  SkinData s;
  const auto& order = s.GetBirPrizeOrder();
  ASSERT_EQ(order.size(), 18u);
  EXPECT_EQ(order.front(), SkinPair(SkinType::Rescuer, 12));
  EXPECT_EQ(order.back(), SkinPair(SkinType::Heli, 17));
  // Each prize skin (9..17) of each kind exactly once.
  for (SkinType t : {SkinType::Rescuer, SkinType::Heli})
    for (int i = 9; i < 18; ++i) EXPECT_EQ(std::count(order.begin(), order.end(), SkinPair(t, i)), 1);

  Json j;
  // Only the first entry is usable: type 1 is Heli and 10 is a valid skin. Type 4 is no kind, and
  // index 18 is one past the last skin, 17. The two bad entries are dropped with one error each.
  ASSERT_TRUE(ParseJson(R"({"bigPrizeOrder": [{"type": 1, "idx": 10}, {"type": 4, "idx": 1}, {"type": 0, "idx": 18}]})", j));
  SkinData t;
  log::Capture cap;
  t.Read(JsonReader(j, "S"));
  EXPECT_EQ(t.GetBirPrizeOrder(), (std::vector<SkinPair>{SkinPair(SkinType::Heli, 10)}));
  EXPECT_EQ(cap.CountErrors("names no skin"), 2);
  // Default prices: 10 gems while only skin 0 is owned, then 20 ... 140.
  EXPECT_EQ(s.GetNeedGemCost(1), 10);
  EXPECT_EQ(s.GetNeedGemCost(2), 20);
  // Entry 8 is the last of the nine built-in gem prices; s has read no table, so the defaults
  // apply.
  EXPECT_EQ(s.GetNeedGemCost(8), 140);
  EXPECT_EQ(s.GetNeedCoinCost(8), 350);
}

}  // namespace
}  // namespace ri
