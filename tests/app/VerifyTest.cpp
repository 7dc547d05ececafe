// The verify command end to end on a fixture folder of tiny levels whose
// scripts win with the developer win key:
//   Level1  solution wins, naive script does not;
//   Level2  solution wins, naive script wins too;
//   Level3  no scripts;
//   Level4  a solution script that is not valid JSON;
//   Level5  a solution that loses (the developer lose key).
// All five are the island of tiny.lvl.
#include <gtest/gtest.h>

#include "app/RunGame.h"

#include <sys/wait.h>

#include <cstdio>
#include <string>
#include <vector>

namespace ri {
namespace {

using Result = test::GameRun;

Result Verify(const std::string& args) {
  return test::RunGameProgram(std::string("verify --levels '") + RI_TEST_DATA_DIR + "/verify' --jobs 2 " + args);
}

// The verdict line: "verify: ..." at the end.
std::string Verdict(const std::string& out) {
  const size_t at = out.rfind("verify: ");
  return at == std::string::npos ? std::string() : out.substr(at);
}

TEST(VerifyCommand, JudgesEachLevelsScriptsAndNamesTheFailures) {
  struct Case {
    const char* args;
    int exit;
    std::vector<std::string> failing;  // named in the verdict
    std::vector<std::string> passing;  // not named there
  };
  const Case cases[] = {
      {"",
       1,
       {"Level2 (naive script wins)", "Level4 (solution: unreadable script",
        "Level5 (solution loses)"},
       {"Level1", "Level3"}},
      {"--level 1", 0, {}, {"Level1"}},
      {"--level 2", 1, {"Level2 (naive script wins"}, {}},
      {"--level 3", 0, {}, {"Level3"}},
      {"--level 3 --strict", 1, {"Level3 (no solution script)"}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const Result r = Verify(c.args);
    EXPECT_EQ(r.exit, c.exit) << r.out;
    const std::string verdict = Verdict(r.out);
    ASSERT_FALSE(verdict.empty()) << r.out;
    for (const std::string& f : c.failing) EXPECT_NE(verdict.find(f), std::string::npos) << r.out;
    for (const std::string& p : c.passing) EXPECT_EQ(verdict.find(p), std::string::npos) << r.out;
    EXPECT_EQ(verdict.find("every level passes") != std::string::npos, c.exit == 0) << r.out;
  }
}

TEST(VerifyCommand, TheTableShowsOutcomesAndTheWinningTime) {
  const Result r = Verify("--level 1");
  // Level1's row: theme, mode, no hazards, the solution won at the key's 2 s,
  // the naive stroke ran out of time without a win.
  // Without --strict the solver does not run: no difficulty.
  EXPECT_NE(r.out.find("level   theme  mode    hazards  solution  time   naive   difficulty  verdict"), std::string::npos)
      << r.out;
  EXPECT_NE(r.out.find("Level1  beach  normal  -        won       2.0 s  no win  -           ok"), std::string::npos)
      << r.out;
  const Result none = Verify("--level 3");
  EXPECT_NE(none.out.find("no solution"), std::string::npos) << none.out;
}

TEST(VerifyCommand, NoSuchLevelIsABadCommandLine) {
  const Result r = Verify("--level 9");
  EXPECT_EQ(r.exit, 2) << r.out;
  EXPECT_NE(r.out.find("no level Level9 to verify"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ri
