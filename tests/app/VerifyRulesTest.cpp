// verify --strict's content rules on a fixture table (tests/data/rules),
// each level breaking one rule:
//   Level1  passes them all (a bait-first level that needs its meat);
//   Level2  naive-loses: its naive script stalls at a bank;
//   Level3  needs: claims meat, yet the plain road wins;
//   Level4  slack: its straight solution runs between two dens a brush's
//           radius from touching either;
//   Level5  outline: Level4's island without the dens;
//   Level6  a hazard-free level among others;
//   Level7  Level6's island marked its variant; the fifth hazard-free level.
#include <gtest/gtest.h>

#include "SlowBuild.h"
#include "platform/data/TempDir.h"
#include "app/RunGame.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace ri {
namespace {

using Result = test::GameRun;

Result Verify(const std::string& dir, const std::string& args) {
  return test::RunGameProgram("verify --strict --jobs 4 --levels '" + dir + "' " + args);
}

const std::string kRules = std::string(RI_TEST_DATA_DIR) + "/rules";

TEST(VerifyRules, EachRuleFailsOnTheLevelThatBreaksItWithALineNamingBoth) {
  RI_SKIP_TIMED_SEARCH_UNDER_SANITIZERS();
  const Result r = Verify(kRules, "");
  EXPECT_EQ(r.exit, 1) << r.out;
  struct Case {
    const char* level;
    const char* rule;  // nullptr: no rule line
  };
  const Case cases[] = {
      {"Level1", nullptr},
      {"Level2", "Level2: rule naive-loses: the naive script stalls"},
      {"Level3", "Level3: rule needs: a road without the meat wins"},
      {"Level4", "Level4: rule slack: the solution wins only"},
      {"Level5", "Level5: rule outline: shares its island outline with Level4"},
      {"Level6", nullptr},
      {"Level7", "Level7: rule hazard-free: 5 levels have no hazard"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    const std::string prefix = std::string(c.level) + ": rule ";
    size_t lines = 0;
    for (size_t at = r.out.find("\n" + prefix); at != std::string::npos; at = r.out.find("\n" + prefix, at + 1)) ++lines;
    if (c.rule) {
      EXPECT_NE(r.out.find(c.rule), std::string::npos) << r.out;
      EXPECT_EQ(lines, 1u) << r.out;
    } else {
      EXPECT_EQ(lines, 0u) << r.out;
    }
  }
  // Level7 shares Level6's outline on purpose.
  EXPECT_EQ(r.out.find("Level7: rule outline"), std::string::npos) << r.out;
  // The difficulty column: Level1 needs its bait (two strokes, the straight
  // road loses), Level6's straight road wins.
  EXPECT_NE(r.out.find("Level1  beach  normal  beast meat  won       8.2 s  lost    4"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("Level6  beach  normal  -           won       2.7 s  -       1           ok"), std::string::npos)
      << r.out;
}

TEST(VerifyRules, ARuleMarkedReportOnlyIsReportedWithoutFailing) {
  RI_SKIP_TIMED_SEARCH_UNDER_SANITIZERS();
  // A folder of its own: runs of the suite side by side never share it.
  const test::TempDir tmp;
  ASSERT_FALSE(tmp.Path().empty());
  const std::filesystem::path dir = tmp.Path();
  for (const char* f : {"Level4.png", "Level4.txt", "Level4.solution.json"})
    std::filesystem::copy_file(std::filesystem::path(kRules) / f, dir / f);
  std::ofstream(dir / "VerifyRules.json") << R"({"reportOnly": ["slack"]})";
  const Result r = Verify(dir.string(), "");
  EXPECT_EQ(r.exit, 0) << r.out;
  EXPECT_NE(r.out.find("Level4: rule slack: the solution wins only"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("(report only)"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("verify: every level passes"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace ri
