#include <gtest/gtest.h>

#include <string>

#include "hazards/LevelRun.h"

namespace ri {
namespace {

// The fire and bomb levels played headless with their scripts: the road
// through the gap gets past with every bomb armed; the straight road walks
// into a fire or onto a bomb and the leader dies of it (and the level is
// retried, its props fresh again). In 47 the gap is a bear's den: the bear
// sent to the meat first is eating when the team walks through.
Json Play(int levelNumber, const std::string& scriptKind, float seconds) {
  return test::PlayLevel(levelNumber, scriptKind, seconds);
}

struct PropLevel {
  int number;
  const char* kind;
  const char* killer;
  const char* skin;    // every prop's skin ("" for bombs, which have none)
  const char* beasts;  // the beasts' states after the solution ("" where there are none)
};
constexpr PropLevel kLevels[] = {{4, "fire", "fire", "fieldFire_red", ""},
                                 {42, "fire", "fire", "fieldFire_red", ""},
                                 {43, "bomb", "bomb", "", ""},
                                 {47, "fire", "fire", "fieldFire_red", "eating"}};

TEST(PropLevels, TheRoadThroughTheGapWinsAndTheStraightRoadDiesOfTheProp) {
  for (const PropLevel& l : kLevels) {
    SCOPED_TRACE(l.number);
    const Json solved = Play(l.number, "solution", 16);
    EXPECT_EQ(solved["outcome"], "won");
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    EXPECT_EQ(test::StatesOf(solved, "beast"), l.beasts);
    for (const Json& h : solved["hazards"]) {
      if (h["kind"] == "beast" || h["kind"] == "meat") continue;
      EXPECT_EQ(h["kind"], l.kind);
      if (*l.skin) EXPECT_EQ(h["skin"], l.skin);
      else EXPECT_EQ(h["state"], "armed");
    }

    const Json naive = Play(l.number, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], l.killer);
    EXPECT_GE(naive["retryCount"].get<int>(), 1);
  }
}

// A bomb fills the neck: the wolf sent across it to the meat sets it off and
// dies of the blast, and the team then walks the cleared neck; the straight
// road steps on the bomb itself.
TEST(PropLevels, TheWolfSentOverTheBombInTheNeckSetsItOff) {
  const Json solved = Play(48, "solution", 16);
  EXPECT_EQ(solved["firstOutcome"], "won");
  ASSERT_EQ(solved["deaths"].size(), 1u) << solved["deaths"].dump();
  EXPECT_EQ(solved["deaths"][0]["who"], "beast 0 (wolf)");
  EXPECT_EQ(solved["deaths"][0]["killer"], "bomb");
  EXPECT_EQ(test::StatesOf(solved, "bomb"), "exploded");
  EXPECT_EQ(test::StatesOf(solved, "meat"), "idle");  // the wolf never got there

  const Json naive = Play(48, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "bomb");
  EXPECT_EQ(naive["firstOutcome"], "lost");
}

}  // namespace
}  // namespace ri
