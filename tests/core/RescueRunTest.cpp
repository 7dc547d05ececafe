// Whole rescues headless: a road painted through the real input path, the
// team's walk there and back, and the level's outcome.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/G.h"
#include "app/Game.h"
#include "actors/Raft.h"
#include "core/Level.h"
#include "level/GimmickModule.h"
#include "meta/KeyIcon.h"
#include "meta/TopBar.h"
#include "meta/UIManager.h"
#include "meta/WordSign.h"
#include "platform/ui/UIText.h"
#include "platform/input/InputScript.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The plain fixture island: the team at (3.4 | 5.5, 2.9), the sufferer at (4.5, 7.1).
AppOptions PlainIsland() {
  AppOptions o;
  o.headless = true;
  o.levelFile = std::string(RI_TEST_DATA_DIR) + "/level/Plain.png";
  o.levelText = std::string(RI_TEST_DATA_DIR) + "/level/Plain.txt";
  return o;
}

Json RunRescue(const AppOptions& o, InputScript script, float seconds) {
  Game g(o);
  g.SetScript(std::move(script));
  EXPECT_TRUE(g.Boot());
  for (int i = 0; i < int(seconds / kDt); ++i) g.Frame(kDt);
  return g.Report();
}

// The fixture islands joined by a cave pair or crossed by a raft: the team
// at (3.4 | 5.5, 1.8); the sufferer on the other island.
AppOptions FixtureIsland(const std::string& name) {
  AppOptions o;
  o.headless = true;
  o.levelFile = std::string(RI_TEST_DATA_DIR) + "/level/" + name + ".png";
  o.levelText = std::string(RI_TEST_DATA_DIR) + "/level/" + name + ".txt";
  return o;
}

InputScript Parse(const char* text) {
  InputScript s;
  std::string err;
  EXPECT_TRUE(s.Parse(text, &err)) << err;
  return s;
}

float GroundDist(const Json& a, const Json& b) {
  const float dx = a[0].get<float>() - b[0].get<float>();
  const float dz = a[2].get<float>() - b[2].get<float>();
  return std::sqrt(dx * dx + dz * dz);
}

TEST(RescueRun, ARoadToTheSuffererIsWalkedThereAndBackAndWon) {
  const Json r = RunRescue(PlainIsland(), Parse(R"([
      {"t": 1.0, "type": "down", "world": [4.47, 3.0]}, {"t": 1.05, "type": "move", "world": [4.47, 4.0]},
      {"t": 1.1, "type": "move", "world": [4.47, 5.0]}, {"t": 1.15, "type": "move", "world": [4.47, 6.0]},
      {"t": 1.2, "type": "move", "world": [4.47, 6.9]}, {"t": 1.25, "type": "up"}])"),
                     6.0f);
  EXPECT_EQ(r["outcome"], "won") << r.dump();
  ASSERT_TRUE(r["pickUpAt"].is_number());
  EXPECT_GT(r["pickUpAt"].get<float>(), r["interactiveAt"].get<float>());
  EXPECT_GT(r["wonAt"].get<float>(), r["pickUpAt"].get<float>());
  EXPECT_TRUE(r["deaths"].empty());
  // The way back ends at the helicopter's goal, the follower's start.
  const Json& goals = r["goals"];
  EXPECT_EQ(goals.back()["name"], "Heli[999]");
  EXPECT_LT(GroundDist(goals.back()["pos"], Json::array({5.53, 0, 2.87})), 0.05f);
  EXPECT_LT(GroundDist(r["team"]["leader"], goals.back()["pos"]), 0.25f);
}

// The helicopter's goal is the follower's start, a block beside the one road
// painted up from the helicopter: the way back still ends at the helicopter.
TEST(RescueRun, AHelicopterSpotBesideTheRoadIsReachedOnTheWayBack) {
  const Json r = RunRescue(FixtureIsland("HeliBesideRoad"), Parse(R"([
      {"t": 1.0, "type": "down", "world": [4.47, 1.27]}, {"t": 1.05, "type": "move", "world": [4.47, 3.3]},
      {"t": 1.1, "type": "move", "world": [4.47, 5.3]}, {"t": 1.15, "type": "move", "world": [4.47, 7.3]},
      {"t": 1.2, "type": "move", "world": [4.47, 9.27]}, {"t": 1.25, "type": "up"}])"),
                     8.0f);
  ASSERT_TRUE(r["pickUpAt"].is_number()) << r.dump();
  EXPECT_EQ(r["outcome"], "won") << "the team stood for ever on the way back";
  const Json& heli = r["goals"].back();
  EXPECT_EQ(heli["name"], "Heli[999]");
  EXPECT_LT(GroundDist(heli["pos"], Json::array({5.53, 0, 1.27})), 1.5f);
}

TEST(RescueRun, TheLeaderArrivesAtTheSufferersGoal) {
  AppOptions o = PlainIsland();
  Game g(o);
  g.SetScript(Parse(R"([
      {"t": 1.0, "type": "down", "world": [4.47, 3.0]}, {"t": 1.1, "type": "move", "world": [4.47, 5.0]},
      {"t": 1.2, "type": "move", "world": [4.47, 6.9]}, {"t": 1.25, "type": "up"}])"));
  ASSERT_TRUE(g.Boot());
  for (int i = 0; i < 300 && !(G::level.Get() && G::level->state == LevelState::pick); ++i) g.Frame(kDt);
  ASSERT_EQ(G::level->state, LevelState::pick);
  const Json r = g.Report();
  const Json& suff = r["goals"][0];
  EXPECT_EQ(suff["name"], "Suff[0]");
  EXPECT_LT(GroundDist(r["team"]["leader"], suff["pos"]), 0.2f);
  EXPECT_EQ(r["nav"]["findGoalIdx"], 0);
  // The praise over the sufferer, once.
  std::vector<WordSign*> words;
  g.GetWorld().FindComponents(words);
  ASSERT_EQ(words.size(), 1u);
  EXPECT_EQ(words[0]->text->Text(), "Excellent!");
  for (int i = 0; i < 10; ++i) g.Frame(kDt);
  words.clear();
  g.GetWorld().FindComponents(words);
  EXPECT_LE(words.size(), 1u);
}

TEST(RescueRun, ARoadThatStopsShortOfTheSuffererIsNotWon) {
  const Json r = RunRescue(PlainIsland(), Parse(R"([
      {"t": 1.0, "type": "down", "world": [4.47, 3.0]}, {"t": 1.05, "type": "move", "world": [4.47, 4.0]},
      {"t": 1.1, "type": "move", "world": [4.47, 4.8]}, {"t": 1.15, "type": "up"}])"),
                     8.0f);
  EXPECT_EQ(r["outcome"], "running");
  EXPECT_TRUE(r["pickUpAt"].is_null());
  EXPECT_NE(r["nav"]["findGoalIdx"], 0) << "the sufferer is never the target";
}

// Collectibles lie on the painted road a little beside the line the team
// walks through it, where a curve of the stroke went over them: each is
// counted once it has flown to its counter, in the level money and on the
// top bar.
TEST(RescueRun, ARoadOverCollectiblesCountsThemOnTheTopBar) {
  AppOptions o;
  o.headless = true;
  o.levelFile = std::string(RI_TEST_DATA_DIR) + "/level/Collectibles.png";
  o.levelText = std::string(RI_TEST_DATA_DIR) + "/level/Collectibles.txt";
  InputScript s;
  std::string err;
  ASSERT_TRUE(s.Load(std::string(RI_TEST_DATA_DIR) + "/level/Collectibles.walk.json", &err)) << err;
  Game g(o);
  g.SetScript(std::move(s));
  ASSERT_TRUE(g.Boot());
  // Every piece is touched on the way to the sufferer; a second after the
  // pick-up starts each has landed on its counter.
  auto state = [] { return G::level.Get() ? G::level->state : LevelState::opening; };
  for (int i = 0; i < 600 && state() != LevelState::pick; ++i) g.Frame(kDt);
  ASSERT_EQ(state(), LevelState::pick);
  for (int i = 0; i < 60; ++i) g.Frame(kDt);
  ASSERT_TRUE(G::ui.Get() && G::ui->topBar);
  const TopBar& bar = *G::ui->topBar.Get();
  EXPECT_EQ(bar.coinLabel->Text(), "2");
  EXPECT_EQ(bar.diamondLabel->Text(), "1");
  EXPECT_TRUE(bar.keyIcons[0]->IsOn());
  EXPECT_FALSE(bar.keyIcons[1]->IsOn());
  // Nothing more on the way back over the same road.
  for (int i = 0; i < int(5.0f / kDt); ++i) g.Frame(kDt);
  const Json r = g.Report();
  EXPECT_EQ(r["outcome"], "won");
  EXPECT_EQ(r["money"], Json({{"coins", 2}, {"gems", 1}, {"keys", 1}})) << r["money"].dump();
}

TEST(RescueRun, TheFirstThreeLevelsAreWonByTheirStraightRoad) {
  for (int level = 1; level <= 3; ++level) {
    AppOptions o;
    o.headless = true;
    o.level = level;
    InputScript s;
    std::string err;
    const std::string path = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level" + std::to_string(level) +
                             ".solution.json";
    ASSERT_TRUE(s.Load(path, &err)) << err;
    const Json r = RunRescue(o, std::move(s), 8.0f);
    EXPECT_EQ(r["outcome"], "won") << "level " << level;
    EXPECT_EQ(r["level"]["index"], level);
  }
}

TEST(RescueRun, TwoIslandsJoinedByCavesAreWonThroughThem) {
  // Road from the team to the lower opening, and from the upper one to the sufferer.
  const Json r = RunRescue(FixtureIsland("CavePair"), Parse(R"([
      {"t": 1.0, "type": "down", "world": [5.8, 1.9]}, {"t": 1.05, "type": "move", "world": [5.37, 1.93]},
      {"t": 1.1, "type": "move", "world": [4.93, 1.97]}, {"t": 1.15, "type": "move", "world": [4.5, 2.0]},
      {"t": 1.2, "type": "move", "world": [4.67, 2.3]}, {"t": 1.25, "type": "move", "world": [4.83, 2.6]},
      {"t": 1.3, "type": "move", "world": [5.0, 2.9]}, {"t": 1.35, "type": "up"},
      {"t": 2.0, "type": "down", "world": [4.5, 6.1]}, {"t": 2.05, "type": "move", "world": [4.49, 6.43]},
      {"t": 2.1, "type": "move", "world": [4.48, 6.77]}, {"t": 2.15, "type": "move", "world": [4.47, 7.1]},
      {"t": 2.2, "type": "up"}])"),
                           8.0f);
  EXPECT_EQ(r["outcome"], "won") << r.dump();
  EXPECT_TRUE(r["deaths"].empty());
  EXPECT_LT(GroundDist(r["team"]["leader"], Json::array({5.53, 0, 1.8})), 0.3f) << "home again";
}

// Only the near shore painted: the raft sails the team across and keeps it
// seated; once the far shore is painted the team walks on and wins.
TEST(RescueRun, ARaftKeepsTheTeamSeatedUntilTheFarShoreIsPaintedAndTheRescueIsWon) {
  Game g(FixtureIsland("RaftCrossing"));
  g.SetScript(Parse(R"([
      {"t": 1.0, "type": "down", "world": [5.8, 1.9]}, {"t": 1.05, "type": "move", "world": [5.36, 1.93]},
      {"t": 1.1, "type": "move", "world": [4.91, 1.97]}, {"t": 1.15, "type": "move", "world": [4.47, 2.0]},
      {"t": 1.2, "type": "move", "world": [4.47, 2.5]}, {"t": 1.25, "type": "move", "world": [4.47, 3.0]},
      {"t": 1.3, "type": "up"},
      {"t": 5.0, "type": "down", "world": [4.47, 6.9]}, {"t": 5.05, "type": "move", "world": [4.47, 7.3]},
      {"t": 5.1, "type": "move", "world": [4.47, 7.7]}, {"t": 5.15, "type": "move", "world": [4.47, 8.1]},
      {"t": 5.2, "type": "up"}])"));
  ASSERT_TRUE(g.Boot());
  for (int i = 0; i < int(4.9f / kDt); ++i) g.Frame(kDt);
  const Raft* raft = nullptr;
  for (const Ref<Gimic>& h : G::gimmick->list)
    if (const auto* r = dynamic_cast<const Raft*>(h.Get())) raft = r;
  ASSERT_NE(raft, nullptr);
  Json r = g.Report();
  EXPECT_EQ(r["outcome"], "running");
  EXPECT_EQ(G::level->state, LevelState::rescue);
  EXPECT_EQ(raft->currPosIdx, 1) << "sailed across";
  EXPECT_TRUE(raft->IsLanding());
  const Vec3 seat = raft->seat0->Position();
  EXPECT_LT(GroundDist(r["team"]["leader"], Json::array({seat.x, seat.y, seat.z})), 0.05f) << "seated";
  for (int i = 0; i < int(4.0f / kDt); ++i) g.Frame(kDt);
  r = g.Report();
  EXPECT_EQ(r["outcome"], "won") << r.dump();
  EXPECT_EQ(raft->currPosIdx, 0) << "and back again";
  EXPECT_GT(r["pickUpAt"].get<float>(), 5.0f);
}

}  // namespace
}  // namespace ri
