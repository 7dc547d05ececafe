#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;
using test::StatesOf;

// The monkey levels played with their scripts: the intended road fetches
// the fruit first, the monkey takes it from the stretcher and nobody dies;
// the straight road comes into its area empty-handed and it jumps down onto
// the leader.
constexpr int kLevels[] = {11, 78, 81, 83};

TEST(MonkeyLevels, FruitFetchedFirstContentsTheMonkeyAndTheStraightRoadIsJumpedOn) {
  for (const int n : kLevels) {
    SCOPED_TRACE(n);
    const Json solved = PlayLevel(n, "solution", 10);
    EXPECT_EQ(solved["level"]["realIndex"], n);
    EXPECT_EQ(StatesOf(solved, "fruit"), "taken");
    EXPECT_EQ(StatesOf(solved, "monkey"), "hugging");
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    EXPECT_EQ(solved["firstOutcome"], "won");

    const Json naive = PlayLevel(n, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], "monkey") << naive["deaths"].dump();
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

}  // namespace
}  // namespace ri
