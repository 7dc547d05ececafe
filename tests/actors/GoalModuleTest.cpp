/*
 * Checks how GoalModule orders, names, reuses and moves its goals. Each test gets a fresh world
 * with one module, feeds it picture positions, records or actors, and compares the order and
 * positions it returns. Where a test depends on a destroyed object being gone or a goal following
 * its actor, it runs a frame before looking.
 */
#include <gtest/gtest.h>

#include "ProcessStatics.h"

#include <string>
#include <vector>

#include "actors/GoalModule.h"
#include "core/G.h"
#include "core/Level.h"
#include "app/LevelScene.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// A cave opening as a goal of its own priority.
struct CaveGoal : Component, IGoal {
  // The default lies between the first two picture goals, whose priorities are 1 and 2.
  float p = 1.5f;
  // Stays -1 until the module writes the goal's place in the order through index(int).
  int idx = -1;
  float priority() const override { return p; }
  Vec3 pos() const override { return Object().Position(); }
  int index() const override { return idx; }
  void index(int i) override { idx = i; }
};

struct Goals : ::testing::Test {
  World w;
  // Initialised from w, so it must be declared after it. The world owns the module; this pointer
  // is valid as long as the world keeps it.
  GoalModule* m = w.CreateObject("GoalModule")->AddComponent<GoalModule>();
  // Runs while w and its objects still exist, since the fixture's members are destroyed after
  // TearDown.
  void TearDown() override { test::ResetProcessStatics(); }

  std::vector<std::string> Names(const std::vector<Vec3>& positions) {
    // Names of the goals at these positions, in order (positions are distinct).
    std::vector<std::string> out;
    // Exact comparison works because the positions come unchanged from the goals themselves. IGoal
    // offers no object, hence the cast to Component. A position without a goal adds no name, so
    // the list comes out short and the comparison fails.
    for (const Vec3& p : positions)
      for (int i = 0; i < m->Length(); ++i)
        if (const auto* c = dynamic_cast<const Component*>((*m)[i]); c && (*m)[i]->pos() == p)
          out.push_back(c->Object().Name());
    return out;
  }
};

TEST(GoalNames, PriorityWithOneDecimalOrTheWholeNumber) {
  struct Case {
    Goal::Type type;
    float priority;
    const char* name;
  };
  const Case cases[] = {{Goal::Type::suff, 0, "Suff[0]"},
                        {Goal::Type::normal, 3, "Goal[3]"},
                        {Goal::Type::normal, 2.0f, "Goal[2]"},
                        {Goal::Type::normal, 2.5f, "Goal[2.5]"},
                        {Goal::Type::heli, 999, "Heli[999]"}};
  for (const Case& c : cases) EXPECT_EQ(GoalObjectName(c.type, c.priority), c.name);
}

TEST_F(Goals, ForwardOrderWithACaveAtOneAndAHalfAndItsReverse) {
  // Every goal gets a position of its own, because Names tells goals apart by position alone.
  m->heliGoal->Object().SetPosition({9, 0, 9});
  m->suffGoal->Object().SetPosition({0, 0, 0});
  const std::vector<Vec3> picture = {{1, 0, 0}, {2, 0, 0}};
  m->SetStaticGoalsFromJata(picture);
  GameObject* caveObj = w.CreateObject("cave[1.5]");
  caveObj->SetPosition({1.5f, 0, 0});
  auto* cave = caveObj->AddComponent<CaveGoal>();
  m->AddDynamicGoal(cave);
  m->RefreshGoals();
  // The module's own sufferer and helicopter goals, two picture goals and the cave make five.
  ASSERT_EQ(m->Length(), 5);
  const std::vector<Vec3> forward = m->GetGoalPosArr();
  EXPECT_EQ(Names(forward), (std::vector<std::string>{"Suff[0]", "Goal[1]", "cave[1.5]", "Goal[2]", "Heli[999]"}));
  // Places count from 0 in forward order: the sufferer has 0, the first picture goal 1 and the
  // cave 2.
  EXPECT_EQ(cave->idx, 2);
  const std::vector<Vec3> back = m->GetBackGoalPosArr();
  EXPECT_EQ(Names(back), (std::vector<std::string>{"Heli[999]", "Goal[2]", "cave[1.5]", "Goal[1]", "Suff[0]"}));
  // A destroyed cave leaves the order at the next request.
  w.Destroy(caveObj);
  w.RunFrame(kDt);
  EXPECT_EQ(m->GetGoalPosArr().size(), 4u);
}

TEST_F(Goals, EqualPrioritiesKeepTheirRegistrationOrder) {
  const std::vector<Vec3> picture = {{1, 0, 0}, {2, 0, 0}, {3, 0, 0}};
  m->SetStaticGoalsFromJata(picture);
  // Picture goals start with priorities 1, 2 and 3; levelling them leaves registration order as
  // the one thing that can separate them.
  for (const Ref<Goal>& g : m->staticGoals) g->priorityValue = 1;  // all equal
  m->RefreshGoals();
  // Asking repeatedly would show equal goals trading places from one request to the next. Entry 0
  // is the sufferer's goal, so the picture goals begin at 1.
  for (int round = 0; round < 3; ++round) {
    const std::vector<Vec3> p = m->GetGoalPosArr();
    EXPECT_EQ(p[1], picture[0]);
    EXPECT_EQ(p[2], picture[1]);
    EXPECT_EQ(p[3], picture[2]);
  }
}

TEST_F(Goals, FewerPictureGoalsDestroyTheLastAndReuseTheFirst) {
  m->SetStaticGoalsFromJata(std::vector<Vec3>{{1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0}});
  // Copies the references before the second call, so the test can tell a reused goal from a new
  // one. Going from five positions to three should keep goals 0 to 2 and destroy 3 and 4.
  const std::vector<Ref<Goal>> before = m->staticGoals;
  m->SetStaticGoalsFromJata(std::vector<Vec3>{{7, 0, 0}, {8, 0, 0}, {9, 0, 0}});
  w.RunFrame(kDt);
  ASSERT_EQ(m->staticGoals.size(), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(m->staticGoals[size_t(i)] == before[size_t(i)]);
  EXPECT_TRUE(before[3].IsNone());
  EXPECT_TRUE(before[4].IsNone());
  EXPECT_EQ(m->staticGoals[2]->Object().Name(), "Goal[3]");
  EXPECT_EQ(m->staticGoals[2]->pos(), Vec3(9, 0, 0));
  // From (7.9, 0, 1) the goal at x 8 is about 1.00 away, the one at x 7 about 1.35 and the one at
  // x 9 about 1.49.
  EXPECT_EQ(m->GetNearestGoal({7.9f, 0, 1})->pos(), Vec3(8, 0, 0));
}

TEST_F(Goals, AnIndexOutsideTheListIsLoggedAndGivesNoGoal) {
  // With no picture goals the list holds the sufferer's and the helicopter's goals, so 0 and 1 are
  // the valid indices and 2 is the first one past the end.
  m->RefreshGoals();
  log::Capture cap;
  EXPECT_EQ((*m)[2], nullptr);
  EXPECT_EQ((*m)[-1], nullptr);
  EXPECT_TRUE(cap.HasError("Goal index out of list, index:2, length:2"));
  EXPECT_NE((*m)[1], nullptr);
}

TEST_F(Goals, AGoalRecordWithoutPositionIsLoggedAndSkipped) {
  log::Capture cap;
  // The middle record lacks a position. The third then moves up to place 1 but keeps its own
  // priority of 2.5, which shows that priorities come from the record and not from the place in
  // the array.
  m->FromJsonValue(Json::parse(R"([{"pos": {"x": 1, "y": 0, "z": 2}, "priority": 1},
                                    {"priority": 2},
                                    {"pos": {"x": 3, "y": 0, "z": 4}, "priority": 2.5}])"));
  EXPECT_EQ(cap.CountErrors(GoalModule::kNoPositionError), 1);
  ASSERT_EQ(m->staticGoals.size(), 2u);
  EXPECT_EQ(m->staticGoals[1]->Object().Name(), "Goal[2.5]");
  EXPECT_EQ(m->staticGoals[1]->pos(), Vec3(3, 0, 4));
  // Saved back as records of the goals that were kept.
  const auto saved = std::get<std::vector<GoalJson>>(m->ToJson());
  ASSERT_EQ(saved.size(), 2u);
  EXPECT_FLOAT_EQ(saved[1].priority, 2.5f);
  // Anything but an array leaves no static goals.
  m->FromJsonValue(Json::object());
  w.RunFrame(kDt);
  EXPECT_TRUE(m->staticGoals.empty());
}

TEST_F(Goals, TheHelicopterAndSuffererGoalsFollowTheirActorsUntilTheWayBack) {
  GameObject* levelObj = w.CreateObject("Level");
  Level* level = levelObj->AddComponent<Level>();
  ComposeLevelScene({.level = level});
  level->state = LevelState::rescue;
  GameObject* leader = w.CreateObject("rescuer0");
  GameObject* follower = w.CreateObject("rescuer1");
  GameObject* suff = w.CreateObject("suffer");
  m->rescuer1 = follower;
  // From here a frame in the rescue phase carries the two goals to the leader and the sufferer.
  // The follower is handed over separately through rescuer1, for the pick-up step below.
  m->FollowActors(leader, suff);
  leader->SetPosition({1, 0, 1});
  suff->SetPosition({5, 0, 5});
  w.RunFrame(kDt);
  EXPECT_EQ(m->heliGoal->pos(), Vec3(1, 0, 1));
  EXPECT_EQ(m->suffGoal->pos(), Vec3(5, 0, 5));
  // The first stroke: the helicopter's goal stays at rescuer 0's start.
  m->SetHeliGoalPos(0);
  leader->SetPosition({2, 0, 2});
  w.RunFrame(kDt);
  EXPECT_EQ(m->heliGoal->pos(), Vec3(1, 0, 1));
  // Pick-up: to rescuer 1's start; on the way back nothing follows.
  follower->SetPosition({0, 0, -1});
  m->SetHeliGoalPos(1);
  level->state = LevelState::back;
  // The sufferer moves after the state has changed to back, so its goal staying at (5, 0, 5) shows
  // that following has stopped.
  suff->SetPosition({6, 0, 6});
  w.RunFrame(kDt);
  EXPECT_EQ(m->heliGoal->pos(), Vec3(0, 0, -1));
  EXPECT_EQ(m->suffGoal->pos(), Vec3(5, 0, 5));
}

}  // namespace
}  // namespace ri
