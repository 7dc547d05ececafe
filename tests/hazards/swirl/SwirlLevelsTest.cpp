#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;

// The whirlpool level played with its scripts: the far raft crosses the
// strait and the whirlpool swallows nobody; the straight road takes the near
// raft, whose course runs through the whirlpool, and the team is swallowed.
TEST(SwirlLevels, TheFarRaftCrossesAndTheNearOneSailsIntoTheWhirlpool) {
  const Json solved = PlayLevel(117, "solution", 14);
  EXPECT_EQ(solved["firstOutcome"], "won");
  EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
  for (const Json& h : solved["hazards"])
    if (h["kind"] == "swirl") {
      EXPECT_EQ(h["swallowed"], 0);
    }

  const Json naive = PlayLevel(117, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "whirlpool") << naive["deaths"].dump();
  EXPECT_EQ(naive["firstOutcome"], "lost");
}

}  // namespace
}  // namespace ri
