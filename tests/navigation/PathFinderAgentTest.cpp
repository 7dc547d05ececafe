#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "NavTestScene.h"
#include "platform/core/Log.h"
#include "terrain/TerrainSceneFixture.h"

namespace ri {
namespace {

using test::NavTestScene;

bool Finite(const Vec3& p) { return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z); }

// One agent on a road of cells x 0..60 (8 units), 1.6 units wide.
struct AgentScene : ::testing::Test {
  NavTestScene s{96, 12};
  PathFinderAgent* agent = nullptr;
  std::vector<ObjRef> targets;
  int reached = 0;

  PathFinderAgent* MakeAgent(const Vec3& at) {
    GameObject* o = s.w.CreateObject("beast");
    o->SetPosition(at);
    agent = o->AddComponent<PathFinderAgent>();
    agent->pathFinder->query = &s.nav.Query();
    agent->onRequestTargets = [this](std::vector<ObjRef>& out) {
      for (const ObjRef& t : targets) out.push_back(t);
    };
    agent->onReachGoal = [this] { ++reached; };
    agent->canFindPath = true;
    agent->Restart();
    return agent;
  }
  GameObject* Target(const Vec3& at) {
    GameObject* t = s.w.CreateObject("meat");
    t->SetPosition(at);
    targets.push_back(t);
    return t;
  }
  Vec3 Pos() const { return agent->Object().Position(); }
};

TEST_F(AgentScene, WaitsForTheStartDelayThenRunsToAReachableTarget) {
  s.Road(0, 0, 60, 12);
  MakeAgent(NavTestScene::Cell(6, 6));
  Target(NavTestScene::Cell(54, 6));
  const Vec3 start = Pos();
  s.Frames(23);  // 0.38 s
  EXPECT_EQ(Pos(), start);
  EXPECT_EQ(agent->pathFinder->targetIdx, -1);
  s.Frames(3);  // past 0.4 s: the first query, then running at 10.5 units per second
  EXPECT_EQ(agent->state, PathFinderAgent::State::run);
  EXPECT_GT(Pos().x, start.x);
  const float x0 = Pos().x;
  s.Frames(6);
  EXPECT_NEAR(Pos().x - x0, 10.5f * 6 * NavTestScene::kDt, 1e-3f);
}

TEST_F(AgentScene, WandersBetweenItsPointsAtWalkSpeedWhenNothingIsReachable) {
  s.Road(0, 0, 60, 12);
  s.Road(84, 0, 96, 12);  // a target on a piece of road of its own
  MakeAgent(NavTestScene::Cell(30, 6));
  Target(NavTestScene::Cell(90, 6));
  const Vec3 w0 = NavTestScene::Cell(6, 6), w1 = NavTestScene::Cell(54, 6);
  agent->SetWanderPos(w0, w1);
  s.Frames(30);  // 0.5 s: the first query heads for wanderPos1
  ASSERT_EQ(agent->state, PathFinderAgent::State::idle);
  const float x0 = Pos().x;
  s.Frames(30);
  EXPECT_NEAR(Pos().x - x0, 2.0f * 30 * NavTestScene::kDt, 1e-3f);

  // It turns back within 0.01 of wanderPos1, then heads for wanderPos0.
  int turnFrame = -1;
  for (int f = 0; f < 200 && turnFrame < 0; ++f) {
    s.Frames(1);
    if (agent->wanderDir < 0) {
      turnFrame = f;
      EXPECT_LT(std::abs(Pos().x - w1.x), 0.01f);
    }
  }
  ASSERT_GE(turnFrame, 0);
  s.Frames(31);
  EXPECT_LT(Pos().x, w1.x - 0.9f);
  EXPECT_EQ(agent->state, PathFinderAgent::State::idle);
  EXPECT_EQ(agent->Object().Name(), "beast");
  EXPECT_EQ(agent->wanderPosObj1->Name(), "wanderPos1");
}

// A wander point just past the road's end: the path to it is complete (within
// the completion tolerance) but ends short of it, where the agent must turn.
TEST_F(AgentScene, TurnsBackAtTheEndOfThePathToAWanderPointTheMeshCannotReach) {
  s.Road(0, 0, 60, 12);
  MakeAgent(NavTestScene::Cell(30, 6));
  const Vec3 w0 = NavTestScene::Cell(6, 6), w1 = NavTestScene::Cell(61, 6);  // just off the road
  agent->SetWanderPos(w0, w1);
  float furthest = 0.0f;
  bool turned = false;
  for (int f = 0; f < 600 && !turned; ++f) {  // 10 s: the beat is 3 units at 2 units per second
    s.Frames(1);
    furthest = std::max(furthest, Pos().x);
    turned = agent->wanderDir < 0;
  }
  ASSERT_TRUE(turned) << "stopped at x " << Pos().x << " short of the wander point at " << w1.x;
  EXPECT_LT(furthest, w1.x);
  s.Frames(90);  // back towards wanderPos0
  EXPECT_LT(Pos().x, furthest - 1.0f);
  EXPECT_EQ(agent->state, PathFinderAgent::State::idle);
}

TEST_F(AgentScene, SwitchesToRunWithinAQueryPeriodOnceTheTargetBecomesReachable) {
  s.Road(0, 0, 60, 12);
  s.Road(72, 0, 96, 12);
  MakeAgent(NavTestScene::Cell(30, 6));
  Target(NavTestScene::Cell(90, 6));
  agent->SetWanderPos(NavTestScene::Cell(6, 6), NavTestScene::Cell(54, 6));
  s.Frames(45);
  ASSERT_EQ(agent->state, PathFinderAgent::State::idle);
  s.Road(60, 0, 72, 12);  // the missing stretch
  int frames = 0;
  while (agent->state != PathFinderAgent::State::run && frames < 60) {
    s.Frames(1);
    ++frames;
  }
  EXPECT_LE(frames, 30);  // 0.5 s
  EXPECT_EQ(agent->pathFinder->targetIdx, 0);
  // The walk restarts from the start of the new path.
  EXPECT_NEAR(agent->moveDis, 10.5f * NavTestScene::kDt, 1e-4f);
}

TEST_F(AgentScene, TheReachedIndexNamesALiveTargetWhenAnEarlierOneWasDestroyed) {
  s.Road(0, 0, 60, 12);
  MakeAgent(NavTestScene::Cell(10, 6));
  GameObject* gone = Target(NavTestScene::Cell(30, 6));
  GameObject* live = Target(NavTestScene::Cell(50, 6));
  s.w.Destroy(gone);
  s.Frames(30);
  ASSERT_EQ(agent->state, PathFinderAgent::State::run);
  const int idx = agent->pathFinder->targetIdx;
  ASSERT_GE(idx, 0);
  EXPECT_TRUE(agent->targetList[size_t(idx)] == ObjRef(live));
}

TEST_F(AgentScene, ReportsTheEndOfAPathOnceWhileStandingThere) {
  s.Road(0, 0, 60, 12);
  MakeAgent(NavTestScene::Cell(20, 6));
  Target(NavTestScene::Cell(40, 6));
  s.Frames(60);
  EXPECT_EQ(reached, 1);
  EXPECT_TRUE(agent->isReachGoal);
  s.Frames(120);  // four more queries, each a path of no length
  EXPECT_EQ(reached, 1);
  EXPECT_NEAR(glm::distance(Pos(), NavTestScene::Cell(40, 6)), 0.0f, 0.05f);
}

TEST_F(AgentScene, WithoutTargetsOrWanderPointsItIsLoggedAndStandsStill) {
  s.Road(0, 0, 60, 12);
  log::Capture cap;
  MakeAgent(NavTestScene::Cell(20, 6));
  Target(NavTestScene::Cell(40, 6));
  s.Frames(40);
  ASSERT_EQ(agent->state, PathFinderAgent::State::run);
  targets.clear();  // the owner stops offering targets mid-walk
  const Vec3 before = Pos();
  s.Frames(120);
  EXPECT_EQ(cap.CountErrors(PathFinderAgent::kNoTargetsError), 1);
  EXPECT_TRUE(Finite(Pos()));
  EXPECT_LT(glm::distance(Pos(), before), 0.5f);  // at most the frames before the next query
  const Vec3 held = Pos();
  s.Frames(60);
  EXPECT_EQ(Pos(), held);
}

TEST_F(AgentScene, FreezesWhileItsOwnerWithdrawsPermission) {
  s.Road(0, 0, 60, 12);
  MakeAgent(NavTestScene::Cell(6, 6));
  Target(NavTestScene::Cell(54, 6));
  s.Frames(30);
  agent->canFindPath = false;
  const Vec3 held = Pos();
  s.Frames(30);
  EXPECT_EQ(Pos(), held);
}

TEST_F(AgentScene, DestroyingTheAgentTakesItsFinderAndMarkersAlong) {
  s.Road(0, 0, 60, 12);
  MakeAgent(NavTestScene::Cell(6, 6));
  agent->SetWanderPos(NavTestScene::Cell(6, 6), NavTestScene::Cell(54, 6));
  const ObjRef finder = &agent->pathFinder->Object();
  const ObjRef pin = agent->wanderPosObj0;
  EXPECT_EQ(finder->Name(), "FathFinder_beast");
  s.w.Destroy(&agent->Object());
  s.Frames(2);
  EXPECT_TRUE(finder.IsNone());
  EXPECT_TRUE(pin.IsNone());
}

// The whole chain in a terrain level: a target across bare ground is out of
// reach; painting the gap rebakes the mesh and the agent runs to it.
TEST(AgentOnPaintedRoad, ChasesATargetOnceTheRoadIsPainted) {
  // 48 x 24 cells: road left of x = 19 and right of x = 29, base ground
  // between (world x 2.5 to 3.9).
  const std::string row = std::string(19, '#') + std::string(11, '.') + std::string(18, '#');
  const std::vector<std::string> rows(24, row);
  test::TerrainScene s(rows, 2);
  s.Frames(2);
  GameObject* prey = s.w.CreateObject("prey");
  prey->SetPosition({5.2f, 0, 1.6f});
  GameObject* o = s.w.CreateObject("beast");
  o->SetPosition({1.2f, 0, 1.6f});
  auto* agent = o->AddComponent<PathFinderAgent>();
  ObjRef preyRef = prey;
  agent->onRequestTargets = [preyRef](std::vector<ObjRef>& out) { out.push_back(preyRef); };
  int reached = 0;
  agent->onReachGoal = [&reached] { ++reached; };
  agent->canFindPath = true;
  agent->Restart();
  s.Frames(60);
  EXPECT_EQ(agent->pathFinder->targetIdx, -1);
  EXPECT_NEAR(o->Position().x, 1.2f, 1e-4f);

  s.MouseStroke({2.0f, 0, 1.6f}, {4.4f, 0, 1.6f});
  s.Frames(90);
  EXPECT_EQ(agent->state, PathFinderAgent::State::run);
  EXPECT_EQ(reached, 1);
  EXPECT_NEAR(o->Position().x, 5.2f, 0.1f);
  EXPECT_NEAR(o->Position().z, 1.6f, 0.1f);
}

}  // namespace
}  // namespace ri
