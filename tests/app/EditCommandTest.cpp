// The edit command on a copy of a fixture level: the actions reach the
// layout, the picture and the record; a refused action writes nothing.
#include <gtest/gtest.h>

#include "app/RunGame.h"

#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace ri {
namespace {

namespace fs = std::filesystem;

using Result = test::GameRun;

// Returns the file's exact bytes, so pictures can be compared as strings. A file that cannot be
// opened gives an empty string and no error.
std::string Slurp(const fs::path& p) {
  std::ifstream f(p, std::ios::binary);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Gives each test its own small level folder, with the picture and record at the top and the
// layout under src, and runs the edit command on it as a separate program.
class EditCommandRun : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the name, so whatever is left there is removed first.
    dir_ = fs::temp_directory_path() / ("ri-edit-test-" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_ / "src");
    // The program writes into the folder it is given, so it gets copies and the fixture level
    // stays as it is.
    const fs::path from = fs::path(RI_TEST_DATA_DIR) / "solve";
    fs::copy_file(from / "Level1.png", dir_ / "Level1.png");
    fs::copy_file(from / "Level1.txt", dir_ / "Level1.txt");
    fs::copy_file(from / "src" / "Level1.lvl", dir_ / "src" / "Level1.lvl");
  }
  void TearDown() override { fs::remove_all(dir_); }

  Result Edit(const std::string& actions) {
    // The temporary stream closes at the end of this statement, so the actions are on disk before
    // the program starts.
    std::ofstream(dir_ / "actions.json") << actions;
    return test::RunGameProgram("edit --levels '" + dir_.string() + "' --level 1 --actions '" + (dir_ / "actions.json").string() + "'");
  }

  fs::path dir_;
};

TEST_F(EditCommandRun, SavesTheLayoutAndRebuildsItsPictureAndRecord) {
  const std::string png = Slurp(dir_ / "Level1.png");
  const Result r = Edit(R"([{"do": "set", "field": "weight", "value": 5},
                            {"do": "paint", "char": "O", "x": 3, "y": 3, "radius": 0}])");
  ASSERT_EQ(r.exit, 0) << r.out;
  const std::string layout = Slurp(dir_ / "src" / "Level1.lvl");
  EXPECT_NE(layout.find("\"weight\": 5"), std::string::npos) << layout;
  EXPECT_NE(Slurp(dir_ / "Level1.txt").find("\"weight\": 5"), std::string::npos);
  // The picture is compared with the bytes read before the edit; the weight alone would not show
  // that the painted rock reached it.
  EXPECT_NE(Slurp(dir_ / "Level1.png"), png) << "the rock is in the picture";
}

// A level without a tutorial carries its solution's road as the hint; a
// save from the editor keeps it, as the level tool's own build would.
TEST_F(EditCommandRun, ASaveKeepsTheHintRoadOfTheSolutionBesideTheLayout) {
  // The script has to lie beside the layout before the edit runs, because the rebuild takes the
  // hint road from it. The closing up event carries no point.
  std::ofstream(dir_ / "src" / "Level1.solution.json") << R"([{"t": 1.0, "type": "down", "world": [1.0, 2.0]},
    {"t": 1.1, "type": "move", "world": [1.0, 4.0]}, {"t": 1.2, "type": "move", "world": [3.0, 6.0]},
    {"t": 1.3, "type": "up"}])";
  const Result r = Edit(R"([{"do": "set", "field": "weight", "value": 4}])");
  ASSERT_EQ(r.exit, 0) << r.out;
  const std::string record = Slurp(dir_ / "Level1.txt");
  EXPECT_NE(record.find("\"hintRoad\""), std::string::npos) << record;
  // The new weight shows that the record was rebuilt by this save, so the hint road went through
  // the rebuild as well.
  EXPECT_NE(record.find("\"weight\": 4"), std::string::npos) << record;
}

TEST_F(EditCommandRun, ARefusedActionWritesNothing) {
  const std::string layout = Slurp(dir_ / "src" / "Level1.lvl"), txt = Slurp(dir_ / "Level1.txt");
  // The first action is valid by itself, yet its weight must not be saved either: the actions are
  // applied all or none. The message counts actions from 1, so the bad theme is action 2.
  const Result r = Edit(R"([{"do": "set", "field": "weight", "value": 3}, {"do": "set", "field": "theme", "value": 99}])");
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("action 2: theme 99 is not a row of the theme table"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("nothing written"), std::string::npos) << r.out;
  EXPECT_EQ(Slurp(dir_ / "src" / "Level1.lvl"), layout);
  EXPECT_EQ(Slurp(dir_ / "Level1.txt"), txt);
}

TEST_F(EditCommandRun, ALayoutTheLevelToolRefusesReplacesNothing) {
  const std::string layout = Slurp(dir_ / "src" / "Level1.lvl"), png = Slurp(dir_ / "Level1.png");
  // The sufferer sits at column 9 of row 2: painted over, the level has none.
  const Result r = Edit(R"([{"do": "paint", "char": ".", "x": 9, "y": 2, "radius": 0}])");
  // Here the paint action itself is accepted and the refusal comes later, from building the level,
  // so the old layout and picture must both survive that late failure.
  EXPECT_EQ(r.exit, 1);
  EXPECT_NE(r.out.find("the level tool refused the edited layout"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("sufferer"), std::string::npos) << r.out;
  EXPECT_EQ(Slurp(dir_ / "src" / "Level1.lvl"), layout);
  EXPECT_EQ(Slurp(dir_ / "Level1.png"), png);
}

TEST_F(EditCommandRun, ANewBlankIslandSavesAsALayoutTheLevelToolAccepts) {
  // An empty action list, so that what is saved is the blank island alone. Level 2 has no files in
  // the copied folder, which lets --new create it.
  std::ofstream(dir_ / "none.json") << "[]";
  const std::string base = "edit --levels '" + dir_.string() + "' --level 2 --actions '" + (dir_ / "none.json").string() + "'";
  const Result r = test::RunGameProgram(base + " --new 16x20");
  ASSERT_EQ(r.exit, 0) << r.out;
  const fs::path layout = dir_ / "src" / "Level2.lvl";
  const std::string text = Slurp(layout);
  // Stops the test when no layout was written; the substr below would throw on an empty text.
  ASSERT_FALSE(text.empty());
  // Skips the 4 characters of the "---" line and takes 17: the first map row, 16 water cells for
  // the width in 16x20, and its line break.
  EXPECT_EQ(text.substr(text.find("---\n") + 4, 17), std::string(16, '~') + "\n") << text;
  EXPECT_TRUE(fs::file_size(dir_ / "Level2.png") > 0 && fs::file_size(dir_ / "Level2.txt") > 0);
  // Runs the level tool directly, which needs python3 on the path. Its output is dropped, so the
  // exit status alone decides.
  const std::string check = std::string("python3 '") + RI_TEST_DATA_DIR + "/../../tools/levelc.py' --check '" +
                            layout.string() + "' --data '" + RI_DEFAULT_DATA_DIR + "' >/dev/null 2>&1";
  EXPECT_EQ(std::system(check.c_str()), 0) << text;
  // A layout that is there already is never replaced by a blank one.
  const Result again = test::RunGameProgram(base + " --new 30x30");
  // The second run asks for 30x30, so a replaced layout could not pass for the first one.
  EXPECT_EQ(again.exit, 1);
  EXPECT_NE(again.out.find("already exists; not replaced"), std::string::npos) << again.out;
  EXPECT_EQ(Slurp(layout), text);
}

}  // namespace
}  // namespace ri
