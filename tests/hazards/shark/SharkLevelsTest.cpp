#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;
using test::StatesOf;

// The shark level played with its scripts: the raft crosses the strait out
// of the shark's sight and it never leaps; the straight road walks up the
// sandbar straight at it, and it leaps onto the leader.
TEST(SharkLevels, TheRaftCrossesUnseenAndTheSandbarUnderItsSightIsBitten) {
  const Json solved = PlayLevel(8, "solution", 12);
  EXPECT_EQ(solved["firstOutcome"], "won");
  EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
  EXPECT_EQ(StatesOf(solved, "shark"), "swimming");

  const Json naive = PlayLevel(8, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "shark") << naive["deaths"].dump();
  EXPECT_EQ(naive["firstOutcome"], "lost");
}

}  // namespace
}  // namespace ri
