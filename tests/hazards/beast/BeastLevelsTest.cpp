#include <gtest/gtest.h>

#include <string>

#include "app/LevelScriptRun.h"

namespace ri {
namespace {

// The beast levels played headless with their scripts: the intended road
// gets past the beasts (fed, fighting or left alone) with nobody dead; the
// straight road lets a beast reach the leader and kill it.
Json Play(int levelIdx, const std::string& scriptKind, float seconds) {
  return test::PlayLevelScript(levelIdx, scriptKind, seconds);
}

struct BeastLevel {
  int idx;
  const char* endStates;  // the beasts' states after the intended road, in container order
};
constexpr BeastLevel kLevels[] = {
    {13, "idle"},   {14, "eating"},          {15, "eating"}, {16, "fighting fighting"}, {17, "idle"},
    {18, "idle"},   {19, "eating"},          {20, "fighting fighting"}, {21, "eating"}, {22, "eating eating"},
};

std::string BeastStates(const Json& report) {
  std::string out;
  for (const Json& h : report["hazards"])
    if (h["kind"] == "beast") out += (out.empty() ? "" : " ") + h["state"].get<std::string>();
  return out;
}

TEST(BeastLevels, TheIntendedRoadGetsPastTheBeastsAndTheStraightRoadIsBitten) {
  for (const BeastLevel& l : kLevels) {
    SCOPED_TRACE(l.idx);
    const Json solved = Play(l.idx, "solution", 12);
    EXPECT_EQ(solved["level"]["index"], l.idx);
    EXPECT_EQ(BeastStates(solved), l.endStates);
    EXPECT_TRUE(solved["deaths"].empty()) << solved["deaths"].dump();

    const Json naive = Play(l.idx, "naive", 8);
    ASSERT_FALSE(naive["deaths"].empty());
    EXPECT_EQ(naive["deaths"][0]["who"], "rescuer0");
    EXPECT_EQ(naive["deaths"][0]["killer"].get<std::string>().rfind("beast ", 0), 0u) << naive["deaths"].dump();
    EXPECT_GE(naive["retryCount"].get<int>(), 1);  // the loss led to a retry
  }
}

TEST(BeastLevels, TheReportListsEachHazardWithItsKindStateAndPosition) {
  const Json r = Play(14, "solution", 6);
  ASSERT_EQ(r["hazards"].size(), 2u);
  const Json& beast = r["hazards"][0];
  EXPECT_EQ(beast["kind"], "beast");
  EXPECT_EQ(beast["state"], "eating");
  const Json& meat = r["hazards"][1];
  EXPECT_EQ(meat["kind"], "meat");
  EXPECT_EQ(meat["state"], "eaten");
  // The beast ate where the meat lies.
  const float dx = beast["position"][0].get<float>() - meat["position"][0].get<float>();
  const float dz = beast["position"][2].get<float>() - meat["position"][2].get<float>();
  EXPECT_LT(dx * dx + dz * dz, 1.0f);
}

}  // namespace
}  // namespace ri
