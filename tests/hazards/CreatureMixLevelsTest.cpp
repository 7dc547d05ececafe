#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

using test::PlayLevel;
using test::StatesOf;

// The levels that set a creature beside an earlier family, played with their
// scripts: the intended strokes deal with both and nobody dies; the straight
// road loses to the family that guards it, and the road that answers only
// one of the two is the level's other lesson (checked by the solver).
struct MixLevel {
  int number;
  float seconds;  // long enough for the intended strokes to win
  std::vector<std::pair<const char*, const char*>> endStates;  // kind, its states after the win
  const char* naiveKiller;  // what kills the leader on the straight road
};

const MixLevel kLevels[] = {
    // The song sweeps the west lane, the wolf fills the east pass: it is fed.
    {84, 12, {{"mermaid", "idle"}, {"beast", "eating"}, {"meat", "eaten"}}, "beast 0 (wolf)"},
    // The bananas lie past the end of the hunter's line, who never throws.
    {85, 10, {{"hunter", "idle"}, {"monkey", "hugging"}, {"fruit", "taken"}}, "spear"},
    // Round the west end of the hunter's line, then wide of the mermaid's bay.
    {86, 10, {{"mermaid", "idle"}, {"hunter", "idle"}}, "spear"},
};

TEST(CreatureMixLevels, TheIntendedStrokesAnswerBothFamiliesAndTheStraightRoadLoses) {
  for (const MixLevel& l : kLevels) {
    SCOPED_TRACE(l.number);
    const Json solved = PlayLevel(l.number, "solution", l.seconds);
    EXPECT_EQ(solved["level"]["realIndex"], l.number);
    for (const auto& [kind, states] : l.endStates) EXPECT_EQ(StatesOf(solved, kind), states) << kind;
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    EXPECT_EQ(solved["firstOutcome"], "won");

    const Json naive = PlayLevel(l.number, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], l.naiveKiller) << naive["deaths"].dump();
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

}  // namespace
}  // namespace ri
