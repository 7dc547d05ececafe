#include "core/LevelManager.h"
#include "core/LoadingRecorder.h"
#include "level/LevelSource.h"

#include <gtest/gtest.h>

#include <filesystem>

#include <chrono>
#include <fmt/format.h>
#include <set>
#include <thread>

#include "core/CoreTestSupport.h"
#include "core/G.h"
#include "core/InGameData.h"
#include "level/records/LevelData.h"
#include "level/records/LevelJson.h"
#include "meta/record/MyPrefs.h"
#include "platform/core/Log.h"
#include "platform/data/Image.h"
#include "platform/data/TempDir.h"
#include "platform/render/Texture.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

// An entry of the built-in table: its loop weight and tutorial id (no text
// record when both are "none").
struct Entry {
  int weight = 0;
  int tutor = -1;
  bool hasText = true;
};

struct LevelManagerTest : test::CoreTest {
  PrefsStore store;
  LevelData table;
  log::Capture logs;
  std::unique_ptr<LevelManager> lm;
  // What the builder was handed: the source's name and record.
  struct Built {
    std::string name;
    int weight;
    int tutor;
    bool startAsNew;
    bool json = false;
  };
  std::vector<Built> built;
  std::vector<std::string> picturesAsked;
  std::set<std::string> missingPictures;

  void SetUp() override {
    CoreTest::SetUp();
    store.OpenInMemory();
    MyPrefs::SetStore(&store);
  }
  void TearDown() override {
    lm.reset();
    CoreTest::TearDown();
  }

  static std::string Text(const Entry& e) { return fmt::format(R"({{"weight": {}, "tutorID": {}}})", e.weight, e.tutor); }

  void MakeTable(const std::vector<Entry>& entries) {
    table.datas.clear();
    for (size_t i = 0; i < entries.size(); ++i) {
      LevelDataItem item;
      item.levelIdx = int(i) + 1;
      item.name = fmt::format("Level{}", item.levelIdx);
      if (entries[i].hasText) item.txt = TextAsset{item.name, Text(entries[i])};
      table.datas.push_back(std::move(item));
    }
    G::levelData = &table;
  }
  // n plain entries (weight 0), then the given weights at the given list indices.
  void MakePlainTable(int n, const std::vector<std::pair<int, int>>& weights = {}) {
    std::vector<Entry> entries(static_cast<size_t>(n));
    for (auto [idx, w] : weights) entries[size_t(idx)].weight = w;
    MakeTable(entries);
  }

  LevelManager& Make(bool onPhone = true) {
    LevelManager::Config c;
    c.onPhone = onPhone;
    lm = std::make_unique<LevelManager>(c);
    lm->buildLevel = [this](const std::shared_ptr<const LevelSource>& src, bool startAsNew) {
      ASSERT_TRUE(src && src->hasTerrain && src->farm.width > 0);
      built.push_back({src->name, src->jata.weight, src->jata.tutorID, startAsNew});
    };
    lm->loadPicture = [this](const std::string& name, Image& out) {
      picturesAsked.push_back(name);
      if (missingPictures.count(name)) return false;
      out = Image(2, 2, Rgba8{0, 120, 0, 255});
      out.At(0, 0).r = 190;  // the sufferer
      out.At(1, 1).r = 140;  // the helicopter
      return true;
    };
    lm->Scan();
    return *lm;
  }
  int Stored() const { return MyPrefs::GetInt("CurrLevelIdx", -100); }
  // The level flow's step after a win.
  void WinAndMoveOn() {
    if (lm->IsNeedRestartFromLevel1()) lm->GotoLevelIdx(1, true);
    else lm->NextLevel();
  }
};

// 161 entries with 12 loop entries: weight 5 at 3, 7; weight 4 at 1, 2, 4;
// weight 2 at 50, 60, 70, 80, 90; weight 1 at 100, 101; weights 6 and -1
// are never looped.
const std::vector<std::pair<int, int>> kTwelveLoopEntries = {
    {3, 5},  {7, 5},  {1, 4},  {2, 4},   {4, 4},   {50, 2}, {60, 2},
    {70, 2}, {80, 2}, {90, 2}, {100, 1}, {101, 1}, {120, 6}, {130, -1}};
const std::vector<int> kTwelveLoopOrder = {7, 3, 2, 1, 4, 70, 90, 60, 80, 50, 101, 100};

TEST(FakeShuffleTest, RotatesByHalfThenDealsEvenThenOdd) {
  struct Case {
    std::vector<char> in, out;
  } const cases[] = {
      {{}, {}},
      {{'a'}, {'a'}},
      {{'a', 'b'}, {'b', 'a'}},
      {{'a', 'b', 'c', 'd'}, {'c', 'a', 'd', 'b'}},
      {{'a', 'b', 'c', 'd', 'e'}, {'c', 'e', 'b', 'd', 'a'}},
  };
  for (const Case& c : cases) {
    std::vector<char> v = c.in;
    LevelManager::FakeShuffle(v);
    EXPECT_EQ(v, c.out) << std::string(c.in.begin(), c.in.end());
  }
}

TEST_F(LevelManagerTest, LoopOrderFollowsTheWeightsAndWrapsAround) {
  MakePlainTable(161, kTwelveLoopEntries);
  LevelManager& m = Make();
  EXPECT_EQ(m.totalLevelCount, 161);
  EXPECT_EQ(m.loopLevelIdxs, kTwelveLoopOrder);
  struct Case {
    int levelIdx, listIdx;
  } const cases[] = {{1, 0}, {2, 1}, {161, 160}, {162, 7}, {163, 3}, {167, 70}, {168, 90}, {173, 100}, {174, 7}, {185, 100},
                     {186, 7}, {0, -1}, {-5, -1}, {INT32_MIN, -1}};
  for (const Case& c : cases) EXPECT_EQ(m.LevelIdxToListIdx(c.levelIdx), c.listIdx) << c.levelIdx;

  // Playing on from level 172: 173 is the last loop entry, then level 1.
  ASSERT_TRUE(m.GotoLevelIdx(172, true));
  WinAndMoveOn();
  EXPECT_EQ(m.GetCurrentLevelIdx(), 173);
  EXPECT_EQ(m.currListIdx, 100);
  EXPECT_TRUE(m.IsNeedRestartFromLevel1());
  WinAndMoveOn();
  EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
  EXPECT_EQ(m.currListIdx, 0);
  EXPECT_EQ(Stored(), 1);
  EXPECT_EQ(picturesAsked.back(), "LevelData/Level1");
}

TEST_F(LevelManagerTest, StartingAnEntryHandsItsTextAndPictureToTheBuilder) {
  MakeTable({{0, -1}, {2, 7}, {0, -1, false}});
  LevelManager& m = Make();
  EXPECT_EQ(m.tutorIdxs, (std::vector<int>{-1, 7, -1}));
  EXPECT_EQ(m.weightIdxs, (std::vector<int>{0, 2, 0}));
  ASSERT_TRUE(m.GotoLevelIdx(2, true));
  ASSERT_EQ(built.size(), 1u);
  EXPECT_EQ(built[0].name, "Level2");
  EXPECT_EQ(built[0].weight, 2);
  EXPECT_EQ(built[0].tutor, 7);
  EXPECT_TRUE(built[0].startAsNew);
  EXPECT_EQ(picturesAsked, std::vector<std::string>{"LevelData/Level2"});
  EXPECT_EQ(m.GetCurrentTutorIdx(), 7);
  EXPECT_EQ(m.GetRealLevelIdx(), 2);
  EXPECT_TRUE(m.hasGotoLevel);
  EXPECT_EQ(Stored(), 2);
  m.RestartLevel(false);  // the retry path
  ASSERT_EQ(built.size(), 2u);
  EXPECT_FALSE(built[1].startAsNew);
  m.GotoLevelIdx(3, true);
  EXPECT_EQ(built.back().weight, 0);  // no text record: the defaults
  EXPECT_EQ(built.back().tutor, -1);
}

TEST_F(LevelManagerTest, SavedLevelIndexIsResumedAndValuesAtOrBelowZeroStartLevelOne) {
  MakePlainTable(161, kTwelveLoopEntries);
  struct Case {
    bool stored;
    int saved;
    int levelIdx, listIdx, storedAfter;
  } const cases[] = {
      {false, 0, 1, 0, 1},       {true, 1, 1, 0, 1},          {true, 40, 40, 39, 40}, {true, 162, 162, 7, 162},
      {true, 0, 1, 0, 1},        {true, -7, 1, 0, 1},         {true, 1000, 1000, kTwelveLoopOrder[(1000 - 162) % 12], 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    store.DeleteAll();
    if (c.stored) MyPrefs::SetInt("CurrLevelIdx", c.saved);
    LevelManager& m = Make();
    built.clear();
    m.GotoSavedLevel();
    EXPECT_EQ(built.size(), 1u);
    EXPECT_EQ(m.GetCurrentLevelIdx(), c.levelIdx);
    EXPECT_EQ(m.currListIdx, c.listIdx);
    EXPECT_EQ(Stored(), c.storedAfter);
  }
  // Copies that disagree read as level 1.
  store.SetInt("CurrLevelIdx00", 90);
  Make().GotoSavedLevel();
  EXPECT_EQ(lm->GetCurrentLevelIdx(), 1);
}

TEST_F(LevelManagerTest, PrevLevelAtLevelOneAsksForLevelZeroWhichIsNotFound) {
  MakePlainTable(5);
  LevelManager& m = Make();
  ASSERT_TRUE(m.GotoLevelIdx(1, true));
  built.clear();
  m.PrevLevel();
  EXPECT_TRUE(logs.HasError("Can't Find Level Idx:0"));
  EXPECT_TRUE(built.empty());
  EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
  EXPECT_EQ(Stored(), 1);
  m.NextLevel();
  m.NextLevel();
  m.PrevLevel();
  EXPECT_EQ(m.GetCurrentLevelIdx(), 2);
}

TEST_F(LevelManagerTest, WithoutLoopWeightsEveryLaterIndexPlaysEntryZero) {
  MakePlainTable(161);
  LevelManager& m = Make();
  EXPECT_TRUE(m.loopLevelIdxs.empty());
  EXPECT_EQ(m.LevelIdxToListIdx(162), 0);
  EXPECT_EQ(m.LevelIdxToListIdx(5000), 0);
  m.GotoLevelIdx(160, true);
  EXPECT_FALSE(m.IsNeedRestartFromLevel1());
  m.GotoLevelIdx(161, true);
  EXPECT_TRUE(m.IsNeedRestartFromLevel1());
}

// A purchase stores the level the win goes to: past the end of the loop
// that is level 1, where the win starts play again, not a level inside it.
TEST_F(LevelManagerTest, PreSaveStoresTheLevelTheWinGoesTo) {
  MakeTable({{1}, {0}, {2}});  // 3 ordered + 2 looped
  LevelManager& m = Make();
  struct Case {
    int at, stored;
  } const cases[] = {{1, 2}, {4, 5}, {5, 1}};
  for (const Case& c : cases) {
    m.GotoLevelIdx(c.at, true);
    m.PreSaveNextLevelIdx();
    EXPECT_EQ(Stored(), c.stored) << "at level " << c.at;
    EXPECT_EQ(m.GetCurrentLevelIdx(), c.at) << "nothing started";
  }
}

TEST_F(LevelManagerTest, AShortTableIsNeverReadPast) {
  // Three entries: the ordered run is 3 long, then entries 2 and 0 loop.
  MakeTable({{1}, {0}, {2}});
  LevelManager& m = Make();
  EXPECT_EQ(m.OrderedRunCount(), 3);
  EXPECT_EQ(m.loopLevelIdxs, (std::vector<int>{2, 0}));
  struct Case {
    int saved, listIdx;
  } const cases[] = {{1, 0}, {3, 2}, {4, 2}, {5, 0}, {6, 2}, {161, 0}, {162, 2}, {100000, 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.saved);
    MyPrefs::SetInt("CurrLevelIdx", c.saved);
    built.clear();
    m.GotoSavedLevel();
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(m.currListIdx, c.listIdx);
    EXPECT_EQ(m.GetCurrentLevelIdx(), c.saved);
  }
  m.GotoLevelIdx(4, true);
  EXPECT_FALSE(m.IsNeedRestartFromLevel1());
  m.GotoLevelIdx(5, true);
  EXPECT_TRUE(m.IsNeedRestartFromLevel1());  // 3 ordered + 2 looped
  for (const std::string& name : picturesAsked) {
    EXPECT_TRUE(name == "LevelData/Level1" || name == "LevelData/Level2" || name == "LevelData/Level3") << name;
  }
  // The list entry itself is bounded too.
  built.clear();
  for (int bad : {3, -1, 161}) {
    EXPECT_FALSE(m.GotoListIdx(bad, true));
    EXPECT_TRUE(logs.HasError(fmt::format("Can't Find Level Idx:{}", bad)));
  }
  EXPECT_TRUE(built.empty());
  // A table of one entry without weight: every level index plays it.
  MakePlainTable(1);
  LevelManager& one = Make();
  EXPECT_EQ(one.LevelIdxToListIdx(2), 0);
  one.GotoLevelIdx(1, true);
  EXPECT_TRUE(one.IsNeedRestartFromLevel1());
}

TEST_F(LevelManagerTest, AnEmptyCatalogueIsReportedOnceAndStartsNothing) {
  MakePlainTable(0);
  LevelManager& m = Make();
  EXPECT_EQ(m.totalLevelCount, 0);
  m.GotoSavedLevel();
  m.NextRealLevel();
  m.PrevRealLevel();
  m.GotoRealIdx(5, true);
  m.GotoLevelIdx(1, true);
  m.RestartLevel(true);
  m.NextLevel();
  EXPECT_TRUE(built.empty());
  EXPECT_TRUE(picturesAsked.empty());
  EXPECT_EQ(logs.CountErrors(LevelManager::kEmptyCatalogue), 1);
  EXPECT_FALSE(logs.HasError("Can't Find Level Idx:"));
  EXPECT_EQ(m.GetRealLevelIdx(), -1);
  // No table at all is reported and is an empty catalogue too.
  G::levelData = nullptr;
  Make().GotoSavedLevel();
  EXPECT_TRUE(built.empty());
}

TEST_F(LevelManagerTest, AMissingPictureLeavesThePreviousLevel) {
  MakePlainTable(3);
  LevelManager& m = Make();
  ASSERT_TRUE(m.GotoLevelIdx(1, true));
  missingPictures.insert("LevelData/Level2");
  built.clear();
  EXPECT_FALSE(m.GotoLevelIdx(2, true));
  EXPECT_TRUE(built.empty());
  EXPECT_TRUE(logs.HasError("Can't load level picture LevelData/Level2"));
  EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
  EXPECT_EQ(m.currListIdx, 0);
  EXPECT_EQ(Stored(), 1);
}

// A table name is a file name in the level folder: one that leads out of it
// is reported and never read.
TEST_F(LevelManagerTest, TableNamesThatAreNotPlainFileNamesAreNotRead) {
  const char* const names[] = {"../../outside/Evil", "../Level1", "sub/Level1", "/etc/Level1", "..", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    MakePlainTable(2);
    table.datas[1].name = name;
    table.datas[1].txt.reset();  // (a text asset's own name would rename the entry)
    LevelManager& m = Make();
    ASSERT_TRUE(m.GotoLevelIdx(1, true));
    built.clear();
    picturesAsked.clear();
    logs.Clear();
    EXPECT_FALSE(m.GotoLevelIdx(2, true));
    EXPECT_TRUE(picturesAsked.empty());
    EXPECT_TRUE(built.empty());
    EXPECT_TRUE(logs.HasError("is not a file name in the level folder"));
    EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
  }
}

TEST_F(LevelManagerTest, RealIndicesOffAPhone) {
  MakePlainTable(4);
  // Real indices 10, 20, 30, 40 (the table's names give them).
  for (size_t i = 0; i < table.datas.size(); ++i) table.datas[i].txt->name = fmt::format("Level{}", (i + 1) * 10);
  LevelManager& m = Make(false);
  EXPECT_EQ(m.levelIdxs, (std::vector<int>{10, 20, 30, 40}));
  EXPECT_EQ(m.RealIdxToListIdx(30), 2);
  EXPECT_EQ(m.RealIdxToListIdx(31), -1);
  MyPrefs::SetInt("CurrLevelIdx", 30);
  m.GotoSavedLevel();  // the stored number is a real index here
  EXPECT_EQ(m.currListIdx, 2);
  EXPECT_EQ(m.GetRealLevelIdx(), 30);
  m.NextRealLevel();
  EXPECT_EQ(m.GetRealLevelIdx(), 40);
  m.NextRealLevel();
  EXPECT_EQ(m.GetRealLevelIdx(), 10);  // wraps
  m.PrevRealLevel();
  EXPECT_EQ(m.GetRealLevelIdx(), 40);
  EXPECT_EQ(Stored(), 40);
  // An unknown real index falls back to level 1, entry 0.
  EXPECT_TRUE(m.GotoRealIdx(31, true));
  EXPECT_TRUE(logs.HasError("Can't Find Level Idx:31"));
  EXPECT_EQ(m.currListIdx, 0);
  EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
  EXPECT_EQ(Stored(), 1);
  m.PreSaveNextLevelIdx();
  EXPECT_EQ(Stored(), 2);
  EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
}

// Off a phone a win stores level indices, so a player in the loop past the
// ordered run resumes there instead of restarting at level 1 (and overwriting
// the save).
TEST_F(LevelManagerTest, OffAPhoneAStoredLoopLevelIndexResumesThatLevelIndex) {
  // Four entries, real indices 1..4; entries 1 and 3 loop (weight 5 then 4).
  MakePlainTable(4, {{1, 5}, {3, 4}});
  G::currMaxLevelIdx = 3;  // ordered run: level indices 1..3, loop: 4 and 5
  struct Case {
    int stored;
    int level, list, storedAfter;
  } const cases[] = {
      {2, 2, 1, 2},    // a real index of the table
      {4, 4, 3, 4},    // real index 4 exists: it is taken as a real index
      {5, 5, 3, 5},    // no entry has real index 5: level index 5, the second loop entry
      {6, 1, 0, 1},    // past the loop: no such level, level 1
      {40, 1, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    built.clear();
    MyPrefs::SetInt("CurrLevelIdx", c.stored);
    LevelManager& m = Make(false);
    m.GotoSavedLevel();
    EXPECT_EQ(m.GetCurrentLevelIdx(), c.level);
    EXPECT_EQ(m.currListIdx, c.list);
    EXPECT_EQ(Stored(), c.storedAfter);
    EXPECT_EQ(built.size(), 1u);
  }
}

TEST_F(LevelManagerTest, AMalformedTextRecordIsReportedAndKeepsTheDefaults) {
  MakeTable({{3, 4}, {2, 5}});
  table.datas[1].txt->text = "{ weight: 2";
  LevelManager& m = Make();
  EXPECT_TRUE(logs.HasError("Wrong Format : Level2"));
  EXPECT_EQ(m.tutorIdxs, (std::vector<int>{4, -1}));
  EXPECT_EQ(m.weightIdxs, (std::vector<int>{3, 0}));
}

// ---- disk level data ----

std::string PngBytes() {
  Image img(4, 4, Rgba8{0, 120, 0, 255});
  img.At(0, 0).r = 190;  // the sufferer
  img.At(3, 3).r = 140;  // the helicopter
  std::vector<uint8_t> out;
  EXPECT_TRUE(EncodePng(img, out));
  return std::string(out.begin(), out.end());
}

struct DiskLevelManagerTest : LevelManagerTest {
  test::TempDir dir;
  World w;
  void MakeDisk() {
    G::useDiskLevelData = true;
    LevelManager::Config c;
    c.world = &w;
    c.onPhone = false;
    c.diskPaths = LocalLevelPaths::InOneFolder(dir.Path());
    lm = std::make_unique<LevelManager>(c);
    lm->buildLevel = [this](const std::shared_ptr<const LevelSource>& src, bool startAsNew) {
      ASSERT_TRUE(src && src->hasTerrain && src->farm.width > 0);
      if (src->IsJson()) built.push_back({src->name, src->json->weight, src->json->tutorID, startAsNew, true});
      else built.push_back({src->name, src->jata.weight, src->jata.tutorID, startAsNew});
    };
  }
  template <class F>
  bool RunUntil(F done) {
    for (int i = 0; i < 2000; ++i) {
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      w.RunFrame(test::kDt);
    }
    return done();
  }
};

TEST_F(DiskLevelManagerTest, FolderLevelsAreBoundedAndSavedByTheirRealIndex) {
  dir.Write("Level3.png", PngBytes());
  dir.Write("Level7.png", PngBytes());
  dir.Write("Level7.txt", R"({"weight": 2, "tutorID": 4})");
  MakeDisk();
  LevelManager& m = *lm;
  m.Scan();
  ASSERT_NE(m.GetLocalLevelLoader(), nullptr);
  EXPECT_EQ(m.levelIdxs, (std::vector<int>{3, 7}));
  ASSERT_TRUE(RunUntil([&] { return m.totalLevelCount == 2; }));
  EXPECT_EQ(m.tutorIdxs, (std::vector<int>{-1, 4}));
  EXPECT_EQ(m.loopLevelIdxs, (std::vector<int>{1}));

  MyPrefs::SetInt("CurrLevelIdx", 7);
  m.GotoSavedLevel();
  ASSERT_TRUE(RunUntil([&] { return !built.empty(); }));
  EXPECT_EQ(built[0].name, "Level7");
  EXPECT_EQ(built[0].weight, 2);
  EXPECT_EQ(built[0].tutor, 4);
  EXPECT_EQ(m.GetRealLevelIdx(), 7);
  // The stored number is a real index here; + 1 is taken as a level index,
  // which the bounded mapping keeps inside the folder's two entries.
  built.clear();
  m.NextLevel();
  ASSERT_TRUE(RunUntil([&] { return !built.empty(); }));
  EXPECT_EQ(m.currListIdx, 1);
  EXPECT_FALSE(m.GotoListIdx(2, true));
  EXPECT_TRUE(logs.HasError("Can't Find Level Idx:2"));
  EXPECT_EQ(m.GetRealLevelIdx(), 7);
  // The JSON goes to the current level's own file, not Level<level index>.
  m.currLevelIdx = 1;
  ASSERT_TRUE(m.SaveLevelJson(LevelJson()));
  EXPECT_FALSE(dir.Read("Level7.json").empty());
  EXPECT_TRUE(dir.Read("Level1.json").empty());
}

// A folder level is its picture with its text record, or with its JSON
// level when it has no text record (the text record wins when both are there).
TEST_F(DiskLevelManagerTest, AFolderLevelWithoutATextRecordPlaysItsJsonLevel) {
  struct Case {
    const char* txt;   // nullptr: no Level1.txt
    const char* json;  // nullptr: no Level1.json
    bool asJson;
    int weight;
  } const cases[] = {
      {nullptr, R"({"weight": 3, "tutorID": 2})", true, 3},
      {R"({"weight": 1})", R"({"weight": 3})", false, 1},
      {nullptr, nullptr, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.txt ? "txt " : "") + (c.json ? "json" : ""));
    std::filesystem::remove_all(dir.Path());
    std::filesystem::create_directories(dir.Path());
    dir.Write("Level1.png", PngBytes());
    if (c.txt) dir.Write("Level1.txt", c.txt);
    if (c.json) dir.Write("Level1.json", c.json);
    built.clear();
    MakeDisk();
    lm->Scan();
    ASSERT_TRUE(RunUntil([&] { return lm->totalLevelCount == 1; }));
    ASSERT_TRUE(lm->GotoListIdx(0, true));
    ASSERT_TRUE(RunUntil([&] { return !built.empty(); }));
    EXPECT_EQ(built[0].json, c.asJson);
    EXPECT_EQ(built[0].weight, c.weight);
    EXPECT_EQ(built[0].name, "Level1");
  }
}

TEST_F(DiskLevelManagerTest, AnEmptyFolderIsDoneAtOnceAndStartsNothing) {
  MakeDisk();
  int done = 0;
  lm->onScanDone = [&] { ++done; };
  lm->totalLevelCount = -1;
  lm->Scan();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(lm->totalLevelCount, 0);
  lm->GotoSavedLevel();
  lm->NextRealLevel();
  EXPECT_EQ(logs.CountErrors(LevelManager::kEmptyCatalogue), 1);
}

}  // namespace
}  // namespace ri

namespace ri {
namespace {

// The shipped bundle: its level table starts and its pictures load from the data folder.
TEST_F(LevelManagerTest, TheShippedTableStartsItsFirstLevelFromTheDataFolder) {
  std::string error;
  std::unique_ptr<InGameData> bundle = InGameDataLoad::LoadNow(RI_DEFAULT_DATA_DIR, &error);
  ASSERT_TRUE(bundle) << error;
  G::FillFromBundle(bundle.get());
  LevelManager::Config c;
  c.dataDir = RI_DEFAULT_DATA_DIR;
  LevelManager m(c);
  std::shared_ptr<const LevelSource> source;
  m.buildLevel = [&](const std::shared_ptr<const LevelSource>& s, bool) { source = s; };
  m.Scan();
  ASSERT_GT(m.totalLevelCount, 0);
  LoadingRecorder::Begin();
  m.GotoSavedLevel();
  ASSERT_TRUE(source);
  EXPECT_EQ(source->name, G::levelData->datas[0].name);
  EXPECT_GT(source->farm.width, 0);
  EXPECT_FALSE(source->jata.lumps.empty());
  // The picture's read is timed.
  const auto& items = LoadingRecorder::list;
  EXPECT_EQ(std::count_if(items.begin(), items.end(), [](const auto& i) { return i.name == "LoadMap"; }), 2);
  EXPECT_EQ(m.GetCurrentLevelIdx(), 1);
  G::FillFromBundle(nullptr);
}

}  // namespace
}  // namespace ri
