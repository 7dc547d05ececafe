#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;
using test::StatesOf;

// The tornado levels played with their scripts.
// 10: the road along a shore never meets the tornado running up the middle;
// 119: the road through the narrow pass by the east shore never meets the
// tornado pacing the middle pass. In both the straight road runs along its
// track and is caught.
constexpr int kShoreRoadLevels[] = {10, 119};

TEST(TornadoLevels, TheShoreRoadBesideItsTrackWinsAndTheRoadAlongItIsCaught) {
  for (const int number : kShoreRoadLevels) {
    SCOPED_TRACE(number);
    const Json solved = PlayLevel(number, "solution", 12);
    EXPECT_EQ(solved["firstOutcome"], "won");
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    ASSERT_EQ(solved["hazards"].size(), 1u);
    EXPECT_EQ(solved["hazards"][0]["caught"], 0);

    const Json naive = PlayLevel(number, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], "tornado") << naive["deaths"].dump();
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

// 116: the bear sent through the tornado's pass to the meat is caught, and
// the spent tornado lets the team through; the straight road wakes the bear.
TEST(TornadoLevels, TheBearSentThroughThePassIsTakenAndTheTeamCrossesAfter) {
  const Json solved = PlayLevel(116, "solution", 14);
  EXPECT_EQ(solved["firstOutcome"], "won");
  ASSERT_EQ(solved["deaths"].size(), 1u) << solved["deaths"].dump();
  EXPECT_EQ(solved["deaths"][0]["who"], "beast 0 (bear)");
  EXPECT_EQ(solved["deaths"][0]["killer"], "tornado");
  EXPECT_EQ(StatesOf(solved, "tornado"), "caught");

  const Json naive = PlayLevel(116, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "beast 0 (bear)") << naive["deaths"].dump();
  EXPECT_EQ(naive["firstOutcome"], "lost");
}

}  // namespace
}  // namespace ri
