// A level file rewritten during a run is rebuilt at the next check (every
// half second of game time headless), with the camera where it was; bad data
// is reported and the game goes on.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

#include "core/CoreTestSupport.h"
#include "core/G.h"
#include "app/Game.h"
#include "level/LevelMaker.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

std::string BuiltIn(const std::string& file) {
  std::string text;
  EXPECT_TRUE(ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/" + file, text)) << file;
  return text;
}

void Put(const fs::path& path, const std::string& text) { ASSERT_TRUE(WriteFileAtomic(path.string(), text)); }

struct HotReloadTest : test::CoreTest {
  fs::path dir;
  void SetUp() override {
    test::CoreTest::SetUp();
    dir = fs::temp_directory_path() / ("ri-hot-" + std::to_string(::getpid()) + "-" +
                                       ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir);
    fs::create_directories(dir);
    Put(dir / "Level1.png", BuiltIn("Level1.png"));
    Put(dir / "Level1.txt", BuiltIn("Level1.txt"));
  }
  void TearDown() override {
    fs::remove_all(dir);
    test::CoreTest::TearDown();
  }

  // A headless game on the folder (or on --file / --txt), run until its
  // level is built and watched.
  std::unique_ptr<Game> Start(bool asFile) {
    AppOptions o;
    o.headless = true;
    if (asFile) {
      o.levelFile = (dir / "Level1.png").string();
      o.levelText = (dir / "Level1.txt").string();
    } else {
      o.levelsDir = dir.string();
    }
    auto g = std::make_unique<Game>(o);
    EXPECT_TRUE(g->Boot());
    for (int i = 0; i < 120 && !g->LevelBuilt(); ++i) g->Frame(test::kDt);
    EXPECT_TRUE(g->LevelBuilt());
    g->Frame(test::kDt);
    return g;
  }
};

// Runs the game past its next file check.
void UntilChecked(Game& g) {
  for (int i = 0; i <= static_cast<int>(0.5f / test::kDt) + 1; ++i) g.Frame(test::kDt);
}

GameObject& Camera(Game& g) { return g.GetWorld().System<RenderSystem>().MainCamera()->Object(); }

TEST_F(HotReloadTest, ARewrittenPictureOrRecordIsRebuiltAtTheNextCheckKeepingTheCamera) {
  for (const bool asFile : {false, true}) {
    SCOPED_TRACE(asFile ? "--file" : "--levels");
    Put(dir / "Level1.png", BuiltIn("Level1.png"));
    Put(dir / "Level1.txt", BuiltIn("Level1.txt"));
    auto g = Start(asFile);
    ASSERT_NE(g->HotReload(), nullptr);
    for (int i = 0; i < 30; ++i) g->Frame(test::kDt);
    EXPECT_EQ(g->HotReload()->Reloads(), 0) << "nothing changed";
    const int loads = G::levelMaker->loads;
    EXPECT_EQ(g->Report()["hazards"].size(), 0u);

    // The designer saves another island.
    const GameObject* camera = &Camera(*g);
    Put(dir / "Level1.png", BuiltIn("Level5.png"));
    UntilChecked(*g);
    EXPECT_EQ(g->HotReload()->Reloads(), 1);
    EXPECT_EQ(G::levelMaker->loads, loads + 1);
    Json r = g->Report();
    EXPECT_EQ(r["lumps"]["trap"], 2) << r.dump();  // Level5's cave openings, from the new picture
    EXPECT_EQ(r["level"]["theme"], "beach");       // still Level1's record
    EXPECT_EQ(r["retryCount"], 0);
    // The same camera goes on following the level (its follower frames the
    // new island); nothing of the level scene is made anew.
    EXPECT_EQ(&Camera(*g), camera);

    // The record alone: a new theme row.
    Put(dir / "Level1.txt", BuiltIn("Level5.txt"));
    UntilChecked(*g);
    EXPECT_EQ(g->HotReload()->Reloads(), 2);
    r = g->Report();
    EXPECT_EQ(r["level"]["theme"], "purple");
    int caves = 0;
    for (const Json& h : r["hazards"]) caves += h["kind"] == "cave" ? 1 : 0;
    EXPECT_EQ(caves, 2) << r.dump();
    g.reset();
    test::ResetCoreStatics();
  }
}

TEST_F(HotReloadTest, BadDataIsReportedAndTheGameGoesOn) {
  auto g = Start(false);
  const int loads = G::levelMaker->loads;
  {
    // A picture that cannot be decoded: reported, the level shown stays.
    log::Capture cap;
    Put(dir / "Level1.png", "not a picture");
    UntilChecked(*g);
    EXPECT_TRUE(cap.HasError("Can't load the level picture Level1.png")) << ::testing::PrintToString(cap.Errors());
    EXPECT_EQ(G::levelMaker->loads, loads);
    EXPECT_EQ(g->Report()["lumps"]["rescuer"], 2);
    for (int i = 0; i < 3; ++i) UntilChecked(*g);
    EXPECT_EQ(cap.CountErrors("Can't load the level picture"), 1) << "reported once per change";
  }
  {
    // A malformed record: reported, the level is built with the defaults.
    log::Capture cap;
    Put(dir / "Level1.png", BuiltIn("Level1.png"));
    Put(dir / "Level1.txt", "{\"theme\": ");
    UntilChecked(*g);
    EXPECT_TRUE(cap.HasError("Wrong Format : Level1")) << ::testing::PrintToString(cap.Errors());
    EXPECT_EQ(G::levelMaker->loads, loads + 1);
    EXPECT_EQ(g->Report()["outcome"], "running");
  }
  {
    // The record deleted: built with the default record; the JSON level
    // appearing beside it is a change too.
    fs::remove(dir / "Level1.txt");
    UntilChecked(*g);
    EXPECT_EQ(G::levelMaker->loads, loads + 2);
    Put(dir / "Level1.json", "{}");
    UntilChecked(*g);
    EXPECT_EQ(G::levelMaker->loads, loads + 3);
  }
  for (int i = 0; i < 60; ++i) g->Frame(test::kDt);
  EXPECT_EQ(G::levelMaker->loads, loads + 3);
}

// A FIFO put in place of a watched file is never waited on: the check goes
// on at once and so does the game.
TEST_F(HotReloadTest, AFifoInPlaceOfALevelFileNeverHoldsTheGame) {
  for (const char* file : {"Level1.txt", "Level1.png"}) {
    SCOPED_TRACE(file);
    auto g = Start(false);
    fs::remove(dir / file);
    ASSERT_EQ(::mkfifo((dir / file).c_str(), 0600), 0);
    log::Capture cap;
    for (int i = 0; i < 3; ++i) UntilChecked(*g);
    EXPECT_EQ(g->Report()["outcome"], "running");
    fs::remove(dir / file);
    Put(dir / file, BuiltIn(file));
    g.reset();
    G::Reset();
  }
}

}  // namespace
}  // namespace ri
