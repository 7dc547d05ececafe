#include <gtest/gtest.h>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;
using test::StatesOf;

// The octopus levels played with their scripts: the intended strokes paint
// over the octopus first and then the road through its reach, nobody dies;
// the straight road walks into its reach and the leader is struck.
struct TakoLevel {
  int number;
  const char* endStates;  // the octopuses after the intended strokes, in container order
};
constexpr TakoLevel kLevels[] = {{76, "dead"}, {79, "dead idle"}};

TEST(TakoLevels, PaintingOverTheOctopusClearsTheRoadAndTheStraightRoadIsStruck) {
  for (const TakoLevel& l : kLevels) {
    SCOPED_TRACE(l.number);
    const Json solved = PlayLevel(l.number, "solution", 10);
    EXPECT_EQ(solved["level"]["realIndex"], l.number);
    EXPECT_EQ(StatesOf(solved, "tako"), l.endStates);
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    EXPECT_EQ(solved["firstOutcome"], "won");

    const Json naive = PlayLevel(l.number, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], "octopus") << naive["deaths"].dump();
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

}  // namespace
}  // namespace ri
