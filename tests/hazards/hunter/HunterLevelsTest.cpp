#include <gtest/gtest.h>

#include <string>

#include "app/LevelScriptRun.h"

namespace ri {
namespace {

// The hunter level played headless with its scripts: the road round the
// end of the hunter's line gets past with the hunter never shooting; the
// straight road crosses its line and the spear kills the leader.
Json Play(int levelIdx, const std::string& scriptKind, float seconds) {
  return test::PlayLevelScript(levelIdx, scriptKind, seconds);
}

TEST(HunterLevels, TheRoadRoundItsLineWinsAndTheStraightRoadIsSpeared) {
  const Json solved = Play(41, "solution", 14);
  EXPECT_EQ(solved["outcome"], "won");
  EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
  ASSERT_EQ(solved["hazards"].size(), 1u);
  EXPECT_EQ(solved["hazards"][0]["state"], "idle");
  EXPECT_EQ(solved["hazards"][0]["weapon"], "held");

  const Json naive = Play(41, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "spear");
  EXPECT_GE(naive["retryCount"].get<int>(), 1);  // the loss led to a retry (the hunter is fresh again)
}

}  // namespace
}  // namespace ri
