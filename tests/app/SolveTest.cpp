// The solve command end to end on small fixture islands (tests/data/solve):
//   Level1  a wolf's den fills the only neck, meat lies below: only the
//           bait stroke first, then the rescue road, wins;
//   Level2  the sufferer's island has no way across: nothing wins;
//   Level3  two banks open at opposite ends: a maze the straight road stalls in.
#include <gtest/gtest.h>

#include "SlowBuild.h"
#include "platform/data/TempDir.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/data/Json.h"
#include "app/RunGame.h"

namespace ri {
namespace {

using Result = test::GameRun;

const std::string kLevels = std::string(RI_TEST_DATA_DIR) + "/solve";

Result Solve(int level, const std::string& extra = "") {
  return test::RunGameProgram("solve --levels '" + kLevels + "' --level " + std::to_string(level) + " --jobs 4 " + extra);
}

// The text between "<what> (" and its closing ")" on the families line.
std::string Listed(const std::string& out, const std::string& what) {
  const size_t at = out.find(what + " (");
  if (at == std::string::npos) return "";
  const size_t from = at + what.size() + 2;
  int depth = 1;
  for (size_t k = from; k < out.size(); ++k) {
    if (out[k] == '(') ++depth;
    if (out[k] == ')' && --depth == 0) return out.substr(from, k - from);
    if (out[k] == '\n') break;
  }
  return "";
}

std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> out;
  std::stringstream ss(list);
  for (std::string item; std::getline(ss, item, ',');) {
    while (!item.empty() && item.front() == ' ') item.erase(0, 1);
    out.push_back(item);
  }
  return out;
}

// The first attempt's outcome of a script on a fixture level.
std::string Play(int level, const std::string& script) {
  const Result r = test::RunGameProgram("sim --levels '" + kLevels + "' --level " + std::to_string(level) +
                       " --seconds 60 --until-outcome --report - --input '" + script + "'");
  Json j;
  const size_t at = r.out.find('{');
  if (r.exit != 0 || at == std::string::npos || !ParseJson(r.out.substr(at), j)) return "error: " + r.out;
  return j.value("firstOutcome", std::string("none"));
}

TEST(SolveCommand, OnlyTheBaitFirstOrderWinsAndTheBaitFreeRoadsAreReportedLosing) {
  RI_SKIP_TIMED_SEARCH_UNDER_SANITIZERS();
  // A folder of its own: runs of the suite side by side never share it.
  const test::TempDir tmp;
  ASSERT_FALSE(tmp.Path().empty());
  const std::filesystem::path out = tmp.Path();
  const Result r = Solve(1, "--out '" + out.string() + "'");
  ASSERT_EQ(r.exit, 0) << r.out;
  const std::vector<std::string> won = Split(Listed(r.out, " won")), lost = Split(Listed(r.out, " lost"));
  ASSERT_FALSE(won.empty()) << r.out;
  for (const std::string& f : won) EXPECT_EQ(f.rfind("bait ", 0), 0u) << f << "\n" << r.out;
  for (const char* f : {"straight", "shortest", "left shore", "right shore", "wide beast 0"})
    EXPECT_NE(std::find(lost.begin(), lost.end(), f), lost.end()) << f << "\n" << r.out;
  EXPECT_NE(r.out.find("straight road: lost"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("killed by beast 0 (wolf)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shortest winning road: bait"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", puzzle;"), std::string::npos) << r.out;

  // The scripts it wrote play as it said: the solution's two strokes win,
  // the naive one loses.
  const std::string solution = (out / "Level1.solution.json").string(), naive = (out / "Level1.naive.json").string();
  std::ifstream in(solution);
  std::stringstream text;
  text << in.rdbuf();
  Json script;
  ASSERT_TRUE(ParseJson(text.str(), script)) << text.str();
  int downs = 0;
  for (const Json& e : script) downs += e.value("type", std::string()) == "down";
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(Play(1, solution), "won");
  EXPECT_EQ(Play(1, naive), "lost");
}

TEST(SolveCommand, ALevelWithoutAWinningRoadIsReportedAndExitsOne) {
  const Result r = Solve(2);
  EXPECT_EQ(r.exit, 1) << r.out;
  EXPECT_NE(r.out.find("Level2: 2 candidate families: 0 won"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("  no winning road"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("no winning road on 1: Level2"), std::string::npos) << r.out;
}

TEST(SolveCommand, AMazeIsSolvedWithinASmallBudget) {
  RI_SKIP_TIMED_SEARCH_UNDER_SANITIZERS();
  // No run starts after 3 s: the maze's way through is among the first roads tried.
  const Result r = Solve(3, "--budget 3");
  ASSERT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("straight road: stall"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("shortest winning road:"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(", maze;"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ri
