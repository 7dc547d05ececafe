#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;

// The steam level played with its scripts: the road through the far gap of
// the wall never enters the field, which opens no hole; the shortest road
// goes through the near gap it fills and bursts under the leader.
TEST(SteamLevels, TheRoadOutOfTheFieldOpensNoHoleAndTheRoadThroughItBursts) {
  const Json solved = PlayLevel(6, "solution", 12);
  EXPECT_EQ(solved["firstOutcome"], "won");
  EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
  for (const Json& h : solved["hazards"])
    if (h["kind"] == "steam") {
      EXPECT_EQ(h["holes"], 0);
    }

  const Json naive = PlayLevel(6, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "steam") << naive["deaths"].dump();
  EXPECT_EQ(naive["firstOutcome"], "lost");
}

}  // namespace
}  // namespace ri
