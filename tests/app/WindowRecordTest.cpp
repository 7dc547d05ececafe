// A played window run, recorded, replays headless to the same report: the
// window steps the same fixed 1/60 s as `sim`, and the recording keeps each
// event's frame and pixel. Needs a display (CI starts a virtual one).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "platform/data/Json.h"

namespace ri {
namespace {

Json ReadReport(const std::filesystem::path& p) {
  std::ifstream in(p);
  Json j = Json::parse(in, nullptr, false);
  if (j.is_object()) {
    j.erase("timing");
    // Events played from a script: the window ran the hand-written script,
    // the replay the recording (the cover tap is not in it).
    j.erase("inputEvents");
  }
  return j;
}

TEST(WindowRecord, RecordedWindowRunReplaysHeadlessToTheSameReport) {
  const char* display = std::getenv("DISPLAY");
  if (!display || !*display) GTEST_SKIP() << "no display";
  const auto dir = std::filesystem::temp_directory_path() / ("ri-record-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  // The player taps the cover away, paints a stroke, then wins with F3.
  {
    std::ofstream s(dir / "play.json");
    s << R"([{"t": 1.0, "type": "down", "screen": [0.5, 0.5]}, {"t": 1.05, "type": "up"},
             {"t": 1.6, "type": "down", "world": [4, 8]}, {"t": 1.7, "type": "move", "world": [6, 10]},
             {"t": 1.8, "type": "move", "world": [8, 12]}, {"t": 1.9, "type": "up"},
             {"t": 3.0, "type": "key", "key": "f3"}])";
  }
  const std::string bin = std::string("'") + RI_GAME_BINARY + "'";
  const std::string d = dir.string();
  const std::string play = bin + " play --level 1 --prefs '" + d + "/prefs.sqlite' --service-log '" + d +
                           "/services.log' --input '" + d + "/play.json' --record '" + d +
                           "/rec.json' --frames 300 --report '" + d + "/window.json'";
  ASSERT_EQ(std::system(play.c_str()), 0) << play;
  const std::string sim = bin + " sim --level 1 --input '" + d + "/rec.json' --frames 300 --report '" + d +
                          "/sim.json'";
  ASSERT_EQ(std::system(sim.c_str()), 0) << sim;
  const Json window = ReadReport(dir / "window.json"), replay = ReadReport(dir / "sim.json");
  ASSERT_TRUE(window.is_object());
  EXPECT_EQ(window["outcome"], "won");
  EXPECT_GT(window["paintedCells"].get<int>(), 0);
  EXPECT_EQ(window, replay);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace ri
