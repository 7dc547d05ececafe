#include <gtest/gtest.h>

#include "navigation/TeamTestScene.h"
#include "platform/anim/Animator.h"
#include "terrain/FarmGroup.h"
#include "terrain/TerrainSceneFixture.h"

namespace ri {
namespace {

using test::TeamTestScene;

float GroundDist(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

TEST(RescueTeam, EachGoalIsReportedOncePerPhaseAndOnlyTowardTheFront) {
  TeamTestScene s(8, 20);
  s.Road(0, 0, 8, 20);
  s.Start(TeamTestScene::Cell(4, 10), TeamTestScene::Cell(4, 2), TeamTestScene::Cell(4, 18));
  s.nav->findGoalIdx = 3;
  struct Step {
    int reached, reported;
  } steps[] = {{2, 2}, {2, 2}, {1, 1}, {3, 1}};
  for (const Step& st : steps) {
    s.team->OnReachGoal(st.reached);
    EXPECT_EQ(s.team->reachGoalIdx, st.reported) << "reached " << st.reached;
    EXPECT_EQ(s.level->state, LevelState::rescue);
  }
  s.team->OnReachGoal(0);
  EXPECT_EQ(s.level->state, LevelState::pick);
  s.FramesUntil([&] { return s.level->state == LevelState::back; }, 60);
  // On the way back every goal can be reported again, once.
  EXPECT_EQ(s.team->reachGoalIdx, INT_MAX);
  s.team->OnReachGoalBack(2);
  s.team->OnReachGoalBack(2);
  EXPECT_EQ(s.team->reachGoalIdx, 2);
}

// A goal a little off the walkable road (the road's edge is eroded by the
// agent's radius) still has a complete path, which ends short of it: the
// leader standing at that end has reached it, both ways.
TEST(RescueTeam, TheEndOfACompletePathReachesAGoalJustOffTheRoad) {
  TeamTestScene s(8, 40);
  s.Road(0, 3, 8, 30);
  // The sufferer beyond one end of the road, the helicopter's spot (the
  // follower's start) beyond the other.
  const Vec3 suff = TeamTestScene::Cell(4, 31.5), heli = TeamTestScene::Cell(4, 1.5);
  s.Start(TeamTestScene::Cell(4, 20), heli, suff);
  s.nav->RefreshPath();
  ASSERT_EQ(s.nav->findGoalIdx, 0);
  s.FramesUntil([&] { return s.level->state == LevelState::pick; }, 240);
  ASSERT_EQ(s.level->state, LevelState::pick);
  EXPECT_GT(GroundDist(s.LeaderPos(), suff), std::sqrt(RescueTeam::kReachDistSq)) << "short of the goal itself";
  s.FramesUntil([&] { return s.level->state == LevelState::leave; }, 600);
  ASSERT_EQ(s.level->state, LevelState::leave);
  EXPECT_GT(GroundDist(s.LeaderPos(), heli), std::sqrt(RescueTeam::kReachDistSq));
}

TEST(RescueTeam, ThePickUpComes04SecondsAfterReachingTheSuffererWithTheSwapAndTheTurnAbout) {
  TeamTestScene s(8, 60);
  s.Road(0, 0, 8, 60);
  const Vec3 suff = TeamTestScene::Cell(4, 52);
  s.Start(TeamTestScene::Cell(4, 30), TeamTestScene::Cell(4, 6), suff);
  s.nav->RefreshPath();
  ASSERT_EQ(s.nav->findGoalIdx, 0);
  s.Frames(6);
  const Animator* legs = s.team->rescuer1->anim.Get();
  ASSERT_NE(legs, nullptr);
  EXPECT_EQ(legs->GetFloat("Speed_f"), 1.0f) << "both walk";
  EXPECT_EQ(legs->speed, 1.0f);
  s.FramesUntil([&] { return s.level->state == LevelState::pick; }, 120);
  EXPECT_EQ(legs->GetFloat("Speed_f"), 0.0f) << "standing at the sufferer";
  ASSERT_EQ(s.level->state, LevelState::pick);
  const double reached = s.w.GetClock().time;
  const Vec3 leaderAt = s.LeaderPos(), followerAt = s.FollowerPos();
  const Vec3 leaderFwd = s.team->Leader()->Forward();
  EXPECT_LT(GroundDist(leaderAt, suff), 0.2f);
  s.FramesUntil([&] { return s.level->pickUpAt >= 0; }, 60);
  EXPECT_NEAR(s.level->pickUpAt - reached, RescueTeam::kPickUpDelay, TeamTestScene::kDt * 1.5);
  EXPECT_TRUE(s.team->stretcher->isCarrySufferer);
  EXPECT_LT(GroundDist(s.LeaderPos(), followerAt), 0.05f) << "the rescuers swap places";
  EXPECT_LT(GroundDist(s.FollowerPos(), leaderAt), 0.05f);
  EXPECT_LT(glm::dot(s.team->Leader()->Forward(), leaderFwd), -0.99f) << "and turn about";
  s.FramesUntil([&] { return s.level->state == LevelState::back; }, 10);
  s.Frames(2);
  EXPECT_EQ(legs->speed, 2.0f) << "the way back plays the walk at double speed";
  // Back to the helicopter's spot at the follower's start, then the take-off.
  s.FramesUntil([&] { return s.level->isGameWin; }, 300);
  EXPECT_TRUE(s.level->isGameWin);
  EXPECT_FALSE(s.team->Leader()->ActiveSelf()) << "the team boards";
}

// A charmed team walks east toward a mermaid off the island's edge.
struct CharmedWalk {
  test::TerrainScene s{Rows(), 1};
  static std::vector<std::string> Rows() {
    // 8 units of painted road, then water.
    return std::vector<std::string>(8, std::string(60, '#') + std::string(30, '~'));
  }
  RescueTeam* team = nullptr;
  GameObject* mermaid = nullptr;
  CharmedWalk(float leaderX, float followerX) {
    Level* flow = s.Flow();
    team = s.w.CreateObject("RescueTeam")->AddComponent<RescueTeam>();
    ComposeLevelScene({.paint = s.paint, .level = flow, .team = team, .vibration = s.vibration});
    s.Paint()->firstStartPaint = true;
    s.Frame();
    const float z = 0.5f;
    team->Place({leaderX, 0, z}, 90, {followerX, 0, z});
    mermaid = s.w.CreateObject("mermaid");
    mermaid->SetPosition({40, 0, z});
    team->CharmTowards(*mermaid);
  }
};

TEST(RescueTeam, CharmedTheLeaderFallingOffTheFloorDiesAloneWhileTheFollowersFallEndsTheLevel) {
  CharmedWalk c(6.0f, 3.0f);
  Level* flow = c.s.flow;
  // The charm: the turn and the song, then the walk at half speed.
  c.s.Frames(int(0.75f / test::TerrainScene::kDt));
  ASSERT_TRUE(c.team->isCharmed);
  const float x0 = c.team->Leader()->Position().x;
  c.s.Frames(30);
  EXPECT_NEAR(c.team->Leader()->Position().x - x0, 0.5f * c.team->moveSpeed * 0.5f, 0.05f) << "5 units a second";
  c.s.Frames(int(0.6f / test::TerrainScene::kDt));
  ASSERT_TRUE(c.team->rescuer0->isDead);
  ASSERT_FALSE(flow->isGameLose) << "the leader's fall leaves the level going";
  ASSERT_EQ(c.team->deaths.size(), 1u);
  EXPECT_EQ(c.team->deaths[0].who, 0);
  EXPECT_EQ(c.team->deaths[0].cause, "fall");
  c.s.Frames(int(1.0f / test::TerrainScene::kDt));
  EXPECT_TRUE(c.team->rescuer1->isDead);
  EXPECT_TRUE(flow->isGameLose) << "the follower's fall ends it";
  EXPECT_FALSE(c.team->stretcher->isDead) << "the stretcher survives a fall";
  ASSERT_EQ(c.team->deaths.size(), 2u);
  EXPECT_EQ(c.team->deaths[1].who, 1);
  EXPECT_EQ(c.team->deaths[1].cause, "fall");
}

}  // namespace
}  // namespace ri
