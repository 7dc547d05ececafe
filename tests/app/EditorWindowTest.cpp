// The editor's window end to end: a scripted brush stroke paints the layout,
// F5 plays the level and F6 returns to it as it was, and the report times
// the frames. Needs a display (CI starts a virtual one); skipped without.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "platform/data/Files.h"
#include "platform/data/Json.h"

namespace ri {
namespace {

namespace fs = std::filesystem;

TEST(EditorWindow, AScriptedStrokePaintsAndAPlayReturnsToTheLayoutAsItWas) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("ri-editor-window-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "src");
  fs::copy_file(fs::path(RI_TEST_DATA_DIR) / "solve" / "src" / "Level1.lvl", dir / "src" / "Level1.lvl");
  // In a 1280x900 window the 20x22 map has blocks of 40 pixels from (20, 10):
  // the stroke runs along row 4 (the brush, of radius 1, spares the sufferer on row 2) from column 4 to column 14 (y up in the script).
  const std::string script = R"([
    {"t": 0.2, "type": "down", "screen": [0.156, 0.789]},
    {"t": 0.3, "type": "move", "screen": [0.3, 0.789]},
    {"t": 0.4, "type": "move", "screen": [0.469, 0.789]},
    {"t": 0.5, "type": "up"},
    {"t": 1.0, "type": "key", "key": "f5"},
    {"t": 2.0, "type": "key", "key": "f6"}])";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic((dir / "input.json").string(), std::string_view(script), &err)) << err;
  const std::string cmd = std::string("'") + RI_GAME_BINARY + "' edit --levels '" + dir.string() +
                          "' --level 1 --window 1280x900 --frames 180 --input '" + (dir / "input.json").string() +
                          "' --report '" + (dir / "report.json").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string text;
  Json report;
  ASSERT_TRUE(ReadFileText((dir / "report.json").string(), text, &err) && ParseJson(text, report, &err)) << err;
  const std::string layout = report["layout"].get<std::string>();
  const std::string row4 = layout.substr(layout.find("---\n") + 4 + 4 * 21, 20);
  EXPECT_EQ(row4, "~~3#############.3~~") << layout;
  EXPECT_GT(report["timing"]["painting"]["frames"].get<int>(), 0);
  EXPECT_GT(report["timing"]["playing"]["frames"].get<int>(), 10) << "F5 played the level";
  EXPECT_GT(report["timing"]["editing"]["frames"].get<int>(), 120 - 60) << "F6 came back to editing";
  // Nothing was saved: the layout on disk is the fixture's.
  std::string onDisk;
  ASSERT_TRUE(ReadFileText((dir / "src" / "Level1.lvl").string(), onDisk, &err));
  EXPECT_EQ(onDisk.find("#################"), std::string::npos);
  fs::remove_all(dir);
}

// The panel's buttons take a scripted pointer as they take the mouse: the
// stroke is saved by Save and then taken back by Undo.
TEST(EditorWindow, AScriptPressesThePanelsSaveAndUndo) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const fs::path dir = fs::temp_directory_path() / ("ri-editor-buttons-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir / "src");
  fs::copy_file(fs::path(RI_TEST_DATA_DIR) / "solve" / "src" / "Level1.lvl", dir / "src" / "Level1.lvl");
  // The stroke of the test above; in a 1280x900 window the panel's Undo
  // button is at (866, 63) and Save at (953, 63) from the top left.
  const std::string script = R"([
    {"t": 0.2, "type": "down", "screen": [0.156, 0.789]},
    {"t": 0.3, "type": "move", "screen": [0.3, 0.789]},
    {"t": 0.4, "type": "move", "screen": [0.469, 0.789]},
    {"t": 0.5, "type": "up"},
    {"t": 0.7, "type": "down", "screen": [0.7445, 0.93]},
    {"t": 0.8, "type": "up"},
    {"t": 1.0, "type": "down", "screen": [0.6766, 0.93]},
    {"t": 1.1, "type": "up"}])";
  std::string err;
  ASSERT_TRUE(WriteFileAtomic((dir / "input.json").string(), std::string_view(script), &err)) << err;
  const std::string cmd = std::string("'") + RI_GAME_BINARY + "' edit --levels '" + dir.string() +
                          "' --level 1 --window 1280x900 --frames 90 --input '" + (dir / "input.json").string() +
                          "' --report '" + (dir / "report.json").string() + "'";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  std::string text, onDisk;
  Json report;
  ASSERT_TRUE(ReadFileText((dir / "report.json").string(), text, &err) && ParseJson(text, report, &err)) << err;
  ASSERT_TRUE(ReadFileText((dir / "src" / "Level1.lvl").string(), onDisk, &err)) << err;
  EXPECT_NE(onDisk.find("~~3#############.3~~"), std::string::npos) << "Save wrote the stroke:\n" << onDisk;
  EXPECT_TRUE(fs::exists(dir / "Level1.png")) << "Save rebuilt the picture";
  const std::string layout = report["layout"].get<std::string>();
  EXPECT_EQ(layout.find("#############"), std::string::npos) << "Undo took the stroke back:\n" << layout;
  fs::remove_all(dir);
}

}  // namespace
}  // namespace ri
