#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;

// The volcano levels played with their scripts: the intended road keeps out
// of the fan its rocks land in (7: east of the crater; 118: the lane past the
// bear's den, once the bear has gone to the meat) while it erupts all along;
// the straight road runs through the fan and a rock kills the leader.
struct VulcanoLevel {
  int number;
  float seconds;  // long enough for the solution's win
};
constexpr VulcanoLevel kLevels[] = {{7, 10}, {118, 16}};

TEST(VulcanoLevels, TheRoadOutOfItsFanWinsAndTheStraightRoadIsHitByARock) {
  for (const VulcanoLevel& l : kLevels) {
    SCOPED_TRACE(l.number);
    const Json solved = PlayLevel(l.number, "solution", l.seconds);
    EXPECT_EQ(solved["firstOutcome"], "won");
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    for (const Json& h : solved["hazards"])
      if (h["kind"] == "vulcano") {
        EXPECT_GT(h["rocksFired"].get<int>(), 0);
      }

    const Json naive = PlayLevel(l.number, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], "volcano rock") << naive["deaths"].dump();
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

}  // namespace
}  // namespace ri
