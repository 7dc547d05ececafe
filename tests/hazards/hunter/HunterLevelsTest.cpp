#include <gtest/gtest.h>

#include <string>

#include "app/LevelScriptRun.h"
#include "hazards/LevelRun.h"

namespace ri {
namespace {

// The hunter level played headless with its scripts: the road round the
// end of the hunter's line gets past with the hunter never shooting; the
// straight road crosses its line and the spear kills the leader.
Json Play(int levelIdx, const std::string& scriptKind, float seconds) {
  return test::PlayLevelScript(levelIdx, scriptKind, seconds);
}

TEST(HunterLevels, TheRoadRoundItsLineWinsAndTheStraightRoadIsSpeared) {
  const Json solved = Play(41, "solution", 14);
  EXPECT_EQ(solved["outcome"], "won");
  EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
  ASSERT_EQ(solved["hazards"].size(), 1u);
  EXPECT_EQ(solved["hazards"][0]["state"], "idle");
  EXPECT_EQ(solved["hazards"][0]["weapon"], "held");

  const Json naive = Play(41, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "spear");
  EXPECT_GE(naive["retryCount"].get<int>(), 1);  // the loss led to a retry (the hunter is fresh again)
}

// The other hunter levels: the road out of the sight wins with the weapon
// never thrown; the straight road walks into the sight and the weapon kills
// the leader.
struct SightLevel {
  int number;
  const char* killer;
};
constexpr SightLevel kSightLevels[] = {{3, "spear"}, {44, "boomerang"}};

TEST(HunterLevels, TheRoadOutOfItsSightWinsAndTheStraightRoadMeetsItsWeapon) {
  for (const SightLevel& l : kSightLevels) {
    SCOPED_TRACE(l.number);
    const Json solved = test::PlayLevel(l.number, "solution", 12);
    EXPECT_EQ(solved["level"]["realIndex"], l.number);
    EXPECT_EQ(solved["firstOutcome"], "won");
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    ASSERT_EQ(solved["hazards"].size(), 1u);
    EXPECT_EQ(solved["hazards"][0]["weapon"], "held");

    const Json naive = test::PlayLevel(l.number, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], l.killer) << naive["deaths"].dump();
    EXPECT_EQ(naive["firstOutcome"], "lost");
  }
}

// The hunter in the neck throws once: the wolf sent to the meat through its
// sight takes the spear, and the team then walks the same neck unharmed.
TEST(HunterLevels, TheWolfLedThroughItsSightTakesTheOnlySpear) {
  const Json solved = test::PlayLevel(46, "solution", 14);
  EXPECT_EQ(solved["firstOutcome"], "won");
  ASSERT_EQ(solved["deaths"].size(), 1u) << solved["deaths"].dump();
  EXPECT_EQ(solved["deaths"][0]["who"], "beast 0 (wolf)");
  EXPECT_EQ(solved["deaths"][0]["killer"], "spear");
  EXPECT_EQ(test::StatesOf(solved, "hunter"), "shot");

  const Json naive = test::PlayLevel(46, "naive", 8);
  ASSERT_FALSE(naive["deaths"].empty());
  EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
  EXPECT_EQ(naive["deaths"][0]["killer"], "spear");
  EXPECT_EQ(naive["firstOutcome"], "lost");
}

}  // namespace
}  // namespace ri
