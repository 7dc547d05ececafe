// The editor's play of the level as it stands: the game builds the edited
// island, and back in the editor the layout is the one left.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "SlowBuild.h"
#include "app/EditorSession.h"
#include "app/Game.h"
#include "platform/input/InputScript.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

class EditorPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("ri-editor-play-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src");
    fs::copy_file(fs::path(RI_TEST_DATA_DIR) / "solve" / "src" / "Level1.lvl", dir_ / "src" / "Level1.lvl");
    EditOptions o;
    o.dataDir = RI_DEFAULT_DATA_DIR;
    o.levelsDir = dir_.string();
    o.level = 1;
    o.solver = RI_GAME_BINARY;
    std::string why;
    ASSERT_TRUE(session_.Open(o, &why)) << why;
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Plays until the level is built and a few seconds more; the hazards the game placed.
  Json Play(const char* script) {
    std::string why;
    EXPECT_TRUE(session_.StartPlay({}, &why)) << why;
    Game* g = session_.Playing();
    if (!g) return Json();
    InputScript s;
    EXPECT_TRUE(s.Parse(script, &why)) << why;
    g->SetScript(std::move(s));
    for (int i = 0; i < 600 && !g->LevelBuilt(); ++i) g->Frame(1.0f / 60);
    for (int i = 0; i < 180; ++i) g->Frame(1.0f / 60);
    return g->Report();
  }

  fs::path dir_;
  EditorSession session_;
};

TEST_F(EditorPlay, PlaysTheIslandAsItStandsAndReturnsToItAsItWas) {
  EditorDocument& doc = session_.Doc();
  std::string why;
  ASSERT_TRUE(doc.PlaceHazard("bomb", 4, 4, &why)) << why;
  const std::string edited = doc.Text();
  // A stroke over the island in the play paints the game's terrain, not the layout.
  const Json report = Play(R"([{"t": 1.0, "type": "down", "world": [3, 3.2]}, {"t": 1.2, "type": "move", "world": [5, 3.2]},
                               {"t": 1.3, "type": "move", "world": [7, 3.2]},
                               {"t": 1.4, "type": "up"}])");
  std::vector<std::string> kinds;
  for (const Json& h : report["hazards"]) kinds.push_back(h.value("kind", std::string()));
  EXPECT_EQ(kinds, (std::vector<std::string>{"bomb", "beast", "meat"})) << report["hazards"].dump();
  EXPECT_GT(report.value("paintedCells", 0), 0) << "the play took the stroke";
  session_.StopPlay();
  EXPECT_EQ(session_.Playing(), nullptr);
  EXPECT_EQ(doc.Text(), edited);
  // The edit is still the one step to undo, and a second play builds the level afresh.
  ASSERT_TRUE(doc.Undo());
  EXPECT_FALSE(doc.CanUndo());
  const Json again = Play("[]");
  EXPECT_EQ(again["hazards"].size(), 2u);
  EXPECT_EQ(again.value("paintedCells", -1), 0);
  EXPECT_TRUE(session_.Unsaved() == false) << "undone to the layout as read";
}

TEST_F(EditorPlay, ALayoutTheLevelToolRefusesDoesNotPlay) {
  std::string why;
  // The sufferer painted over: the tool builds no level.
  ASSERT_TRUE(session_.Doc().Paint('.', 9, 2, 0, &why));
  EXPECT_FALSE(session_.StartPlay({}, &why));
  EXPECT_NE(why.find("sufferer"), std::string::npos) << why;
  EXPECT_EQ(session_.Playing(), nullptr);
}

const CheckItem* Item(const SolveOutcome& out, const std::string& rule) {
  for (const CheckItem& c : out.checklist)
    if (c.rule == rule) return &c;
  return nullptr;
}

TEST_F(EditorPlay, TheSolverJudgesTheLayoutAsItStandsWithThisLevelsRules) {
  RI_SKIP_TIMED_SEARCH_UNDER_SANITIZERS();
  // The wolf's den fills the only neck; the meat lures it away. The record says the level needs the meat.
  std::string why;
  ASSERT_TRUE(session_.StartSolve(&why)) << why;
  session_.WaitForSolve();
  ASSERT_TRUE(session_.SolveReady());
  const SolveOutcome first = session_.TakeSolved();
  ASSERT_NE(Item(first, "level tool check"), nullptr);
  EXPECT_TRUE(Item(first, "level tool check")->pass) << Item(first, "level tool check")->why;
  EXPECT_TRUE(Item(first, "a road wins")->pass) << Item(first, "a road wins")->why;
  EXPECT_TRUE(Item(first, "rule needs")->pass) << Item(first, "rule needs")->why;
  EXPECT_FALSE(Item(first, "solution wins")->pass) << "no solution script lies beside the fixture's layout";
  EXPECT_FALSE(first.report.runs.empty());
  // Without the meat (trap record 1, at column 16) nothing wins: the checklist says so.
  ASSERT_EQ(session_.Doc().Trap(1).value("type", std::string()), "meat");
  ASSERT_TRUE(session_.Doc().Remove(16, 16, &why)) << why;
  ASSERT_TRUE(session_.StartSolve(&why)) << why;
  session_.WaitForSolve();
  const SolveOutcome second = session_.TakeSolved();
  EXPECT_FALSE(Item(second, "a road wins")->pass) << Item(second, "a road wins")->why;
  EXPECT_EQ(second.report.shortestWin, -1);
}

}  // namespace
}  // namespace ri
