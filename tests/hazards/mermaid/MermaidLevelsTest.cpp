#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;

// The mermaid levels played with their scripts: the intended road keeps out
// of her hearts' reach (or passes while she dives) and wins; on the straight
// road a heart charms the team, which walks to her song into the sea: the
// leader falls first, and the follower's fall loses the level.
constexpr int kLevels[] = {12, 77, 80, 82};

TEST(MermaidLevels, TheRoadOutOfHerSongWinsAndTheStraightRoadIsCharmedIntoTheSea) {
  for (const int n : kLevels) {
    SCOPED_TRACE(n);
    const Json solved = PlayLevel(n, "solution", 10);
    EXPECT_EQ(solved["level"]["realIndex"], n);
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    EXPECT_EQ(solved["firstOutcome"], "won");

    const Json naive = PlayLevel(n, "naive", 9);
    ASSERT_EQ(naive["deaths"].size(), 2u) << naive["deaths"].dump();
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], "fall");
    EXPECT_EQ(naive["deaths"][1]["who"], "rescuer1");
    EXPECT_EQ(naive["deaths"][1]["killer"], "fall");
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

}  // namespace
}  // namespace ri
