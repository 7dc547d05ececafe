#include <gtest/gtest.h>

#include <string>

#include "app/LevelScriptRun.h"

namespace ri {
namespace {

// The fire and bomb levels played headless with their scripts: the road
// through the gap gets past with every bomb armed; the straight road walks
// into a fire or onto a bomb and the leader dies of it (and the level is
// retried, its props fresh again).
Json Play(int levelIdx, const std::string& scriptKind, float seconds) {
  return test::PlayLevelScript(levelIdx, scriptKind, seconds);
}

struct PropLevel {
  int idx;
  const char* kind;
  const char* killer;
  const char* skin;  // every prop's skin ("" for bombs, which have none)
};
constexpr PropLevel kLevels[] = {
    {4, "fire", "fire", "fieldFire_red"}, {42, "fire", "fire", "fieldFire_red"}, {43, "bomb", "bomb", ""}};

TEST(PropLevels, TheRoadThroughTheGapWinsAndTheStraightRoadDiesOfTheProp) {
  for (const PropLevel& l : kLevels) {
    SCOPED_TRACE(l.idx);
    const Json solved = Play(l.idx, "solution", 14);
    EXPECT_EQ(solved["outcome"], "won");
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();
    for (const Json& h : solved["hazards"]) {
      EXPECT_EQ(h["kind"], l.kind);
      if (*l.skin) EXPECT_EQ(h["skin"], l.skin);
      else EXPECT_EQ(h["state"], "armed");
    }

    const Json naive = Play(l.idx, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"], l.killer);
    EXPECT_GE(naive["retryCount"].get<int>(), 1);
  }
}

}  // namespace
}  // namespace ri
