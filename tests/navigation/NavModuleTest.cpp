#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "navigation/PathDrawer.h"
#include "navigation/PathRecorder.h"
#include "navigation/TeamGates.h"
#include "navigation/TeamTestScene.h"

namespace ri {
namespace {

using test::TeamTestScene;
constexpr float kCell = navfixture::kCellSize;

float GroundDist(const Vec3& a, const Vec3& b) { return glm::length(Vec2(a.x - b.x, a.z - b.z)); }

// A road up the middle of an 8-cell-wide strip, from z = 0 to z = 100, with
// a gap at [60, 70) until it is painted. Team at the bottom facing up, the
// sufferer beyond the gap, goal 1 beyond the gap, goal 2 before it.
struct GapRoad : ::testing::Test {
  TeamTestScene s{8, 100};
  const Vec3 suff = TeamTestScene::Cell(4, 92);
  const Vec3 picture[2] = {TeamTestScene::Cell(4, 80), TeamTestScene::Cell(4, 45)};
  void SetUp() override {
    s.Road(0, 0, 8, 60);
    s.Road(0, 70, 8, 100);
    s.Start(TeamTestScene::Cell(4, 10), TeamTestScene::Cell(4, 2), suff, picture);
  }
};

TEST_F(GapRoad, PaintingTheMissingStretchTurnsTheTeamTowardTheSuffererFromWhereItStands) {
  s.nav->RefreshPath();
  ASSERT_EQ(s.nav->findGoalIdx, 2) << "only goal 2 lies before the gap";
  s.Frames(12);  // 0.2 s of walking
  const Vec3 walked = s.LeaderPos();
  EXPECT_GT(walked.z, TeamTestScene::Cell(4, 10).z + 1.5f);

  s.Road(0, 60, 8, 70);
  s.nav->RefreshPath();
  EXPECT_EQ(s.nav->findGoalIdx, 0);
  EXPECT_EQ(s.nav->moveDis, 0.0f);
  s.Frames(1);
  // The new path starts where the leader stood, not back at the start.
  EXPECT_LT(GroundDist(s.LeaderPos(), walked), s.team->moveSpeed * TeamTestScene::kDt + 0.05f);
  s.FramesUntil([&] { return s.level->state != LevelState::rescue; }, 120);
  EXPECT_EQ(s.level->state, LevelState::pick);
  EXPECT_LT(GroundDist(s.LeaderPos(), suff), 0.2f) << "the leader arrives at the sufferer";
}

TEST_F(GapRoad, WhileRescuingTheTargetOnlyMovesTowardTheSufferer) {
  // Heading for goal 1 (as after an earlier refresh); only goal 2 and the
  // helicopter's goal can be reached now.
  struct Case {
    int held, expected;
  } cases[] = {{-1, 2}, {1, 1}, {3, 2}, {2, 2}};
  for (const Case& c : cases) {
    s.nav->findGoalIdx = c.held;
    s.nav->RefreshPath();
    EXPECT_EQ(s.nav->findGoalIdx, c.expected) << "held " << c.held;
  }
}

TEST_F(GapRoad, ARefreshThatCompletesNothingLeavesTheLeaderWhereItStands) {
  s.nav->RefreshPath();
  s.Frames(12);
  const Vec3 stood = s.LeaderPos();
  // The road ahead is washed away and the helicopter's goal lies beyond
  // the gap: no goal can be reached now, while goal 2 is still held.
  ASSERT_LT(stood.z, TeamTestScene::Cell(4, 30).z);
  s.Road(0, 30, 8, 40, false);
  s.team->rescuer0Pos->SetPosition(TeamTestScene::Cell(4, 85));
  s.goals->SetHeliGoalPos(0);
  s.nav->RefreshPath();
  ASSERT_EQ(s.nav->findGoalIdx, 2);
  ASSERT_FALSE(s.nav->pathFinder->IsComplete());
  const Vec3 followerStood = s.FollowerPos();
  s.Frames(30);
  EXPECT_EQ(s.LeaderPos(), stood) << "never the zero vector";
  EXPECT_EQ(s.FollowerPos(), followerStood);
}

TEST(NavModuleFollowFinger, TheLeaderStaysTwoUnitsShortOfTheDrawnEndAndNeverBeforeItsFirstSegment) {
  struct Case {
    float firstLen, totalLen, expected;
  } cases[] = {
      {1.0f, 10.0f, 8.0f},  // 2 units short of the end
      {1.0f, 2.5f, 1.0f},   // the first segment wins over the upper limit
      {0.5f, 0.5f, 0.5f},   // a drawn path of one segment
  };
  for (const Case& c : cases) {
    TeamTestScene s(8, 20);
    s.Road(0, 0, 8, 20);
    s.Start(TeamTestScene::Cell(4, 8), TeamTestScene::Cell(4, 2), TeamTestScene::Cell(4, 18));
    s.nav->mode = NavModule::Mode::followFinger;
    PathDrawer* d = s.nav->pathDrawer.Get();
    d->Clear();
    d->AddPoint({0, 0, 0});
    d->AddPoint({c.firstLen, 0, 0});
    if (c.totalLen > c.firstLen) d->AddPoint({c.totalLen, 0, 0});
    s.Frames(1);
    EXPECT_GE(s.nav->moveDis, std::min(c.firstLen, c.expected)) << c.totalLen;
    s.Frames(120);
    EXPECT_NEAR(s.nav->moveDis, c.expected, 1e-4f) << c.totalLen;
    EXPECT_NEAR(s.LeaderPos().x, c.expected, 1e-4f) << "the leader walks the drawn path";
    EXPECT_FALSE(s.nav->hasFollowFingerFindGoal);
  }
}

TEST(NavModuleFollowFinger, TheSuffererFoundByFingerHandsTheLeaderToTheShortestPath) {
  TeamTestScene s(8, 40);
  s.Road(0, 0, 8, 40);
  const Vec3 suff = TeamTestScene::Cell(4, 36);
  s.Start(TeamTestScene::Cell(4, 8), TeamTestScene::Cell(4, 2), suff);
  s.nav->mode = NavModule::Mode::followFinger;
  ASSERT_TRUE(s.nav->ClearAndFindPathDraw(TeamTestScene::Cell(4, 34)));
  EXPECT_FALSE(s.nav->ClearAndFindPathDraw({40, 0, 40})) << "a stroke that starts off the road draws nothing";
  s.Frames(5);
  EXPECT_FALSE(s.nav->hasFollowFingerFindGoal) << "no search before a stroke has ended";
  s.nav->SetCanFingerSearchGoal(true);
  s.Frames(1);
  EXPECT_TRUE(s.nav->hasFollowFingerFindGoal);
  EXPECT_EQ(s.nav->findGoalIdx, 0);
  s.FramesUntil([&] { return s.level->state != LevelState::rescue; }, 120);
  EXPECT_EQ(s.level->state, LevelState::pick);
  EXPECT_LT(GroundDist(s.LeaderPos(), suff), 0.2f);
}

// Once the finger has found the sufferer the leader walks the path query; a
// later refresh (a new stroke) starts that path from where the leader stands,
// so the leader never moves faster than the team walks.
TEST(NavModuleFollowFinger, ARefreshAfterTheSuffererIsFoundGoesOnFromWhereTheLeaderStands) {
  TeamTestScene s(8, 80);
  s.Road(0, 0, 8, 80);
  const Vec3 suff = TeamTestScene::Cell(4, 76);
  s.Start(TeamTestScene::Cell(4, 8), TeamTestScene::Cell(4, 2), suff);
  s.nav->mode = NavModule::Mode::followFinger;
  ASSERT_TRUE(s.nav->ClearAndFindPathDraw(TeamTestScene::Cell(4, 40)));
  s.nav->SetCanFingerSearchGoal(true);
  s.Frames(1);
  ASSERT_TRUE(s.nav->hasFollowFingerFindGoal);
  float maxStep = 0.0f;
  Vec3 last = s.LeaderPos();
  for (int f = 0; f < 60 && s.level->state == LevelState::rescue; ++f) {
    if (f == 20) s.nav->RefreshPath();  // the second rebake after a later stroke
    s.Frames(1);
    maxStep = std::max(maxStep, GroundDist(s.LeaderPos(), last));
    last = s.LeaderPos();
  }
  EXPECT_LE(maxStep, s.team->moveSpeed * TeamTestScene::kDt + 1e-3f);
}

// A cave opening for the transfer: entered forward, coming out at `other`.
class TestCave : public Component, public ICaveGate {
 public:
  Vec3 other{0};
  bool forward = true;
  bool IsForward() const override { return forward; }
  Vec3 OtherPos() const override { return other; }
  float CavePriority() const override { return 1.5f; }
};

TEST(NavModuleCave, AtTeamSpeedTenTheFollowerClosesUpIn031SecondsThenBothComeOutAtTheOtherOpening) {
  TeamTestScene s(8, 120);
  s.Road(0, 0, 8, 120);
  s.Start(TeamTestScene::Cell(4, 30), TeamTestScene::Cell(4, 6), TeamTestScene::Cell(4, 115));
  auto* cave = s.w.CreateObject("cave")->AddComponent<TestCave>();
  cave->other = TeamTestScene::Cell(4, 50);
  s.team->cave = cave;
  s.nav->findGoalIdx = 1;
  s.nav->OnReachGoal(1);
  ASSERT_TRUE(s.nav->needCloserTwoRescuer);
  const float start = s.nav->twoRescuerDis;
  ASSERT_FLOAT_EQ(start, 3.2f);
  const int frames = s.FramesUntil([&] { return !s.nav->needCloserTwoRescuer; }, 100, 0.01f);
  EXPECT_NEAR(float(frames) * 0.01f, 0.31f, 0.0101f);
  EXPECT_FLOAT_EQ(s.nav->twoRescuerDis, NavModule::kCloseUpDis);
  EXPECT_LT(GroundDist(s.FollowerPos(), cave->other), 0.2f) << "moved on the frame it closed up";
  EXPECT_LT(GroundDist(s.LeaderPos(), cave->other), 2.0f);
  const int back = s.FramesUntil([&] { return s.nav->twoRescuerDis >= s.nav->originTwoRescuerDis; }, 100, 0.01f);
  EXPECT_NEAR(float(back) * 0.01f, 0.31f, 0.0101f) << "drops back at walking speed";
}

// A refresh turns the leader out of the cave while the follower closes up
// (the cave leaves the team, as the leader's trigger reports): the follower
// drops back to its distance and the stretcher opens out again, whether the
// leader leaves before or after the close-up reaches its end.
TEST(NavModuleCave, ACloseUpEndsWhenTheLeaderIsTurnedOutOfTheCave) {
  for (const float leaveAfter : {0.1f, 0.5f}) {
    TeamTestScene s(8, 120);
    s.Road(0, 0, 8, 120);
    s.Start(TeamTestScene::Cell(4, 30), TeamTestScene::Cell(4, 6), TeamTestScene::Cell(4, 115));
    auto* cave = s.w.CreateObject("cave")->AddComponent<TestCave>();
    cave->other = TeamTestScene::Cell(4, 50);
    cave->forward = false;  // no transfer at the end of the close-up
    s.team->cave = cave;
    s.nav->findGoalIdx = 1;
    s.nav->needCloserTwoRescuer = true;
    s.Frames(int(leaveAfter / 0.01f), 0.01f);
    s.team->cave = {};
    const int back = s.FramesUntil([&] { return s.nav->twoRescuerDis >= s.nav->originTwoRescuerDis; }, 200, 0.01f);
    EXPECT_LT(back, 200) << "left after " << leaveAfter << " s: still at " << s.nav->twoRescuerDis;
    EXPECT_FALSE(s.nav->needCloserTwoRescuer);
  }
}

// The way back from the sufferer to the helicopter's spot along a straight
// road of `len` units, walked after the pick-up.
struct WayBack {
  float len, backSpeed, teamSpeed, walkTime;
};

TEST(NavModuleWayBack, TheEstimatedWayBackIsWalkedInAtMost08SecondsNeverSlowerThanTheTeam) {
  const WayBack cases[] = {{40.0f, 50.0f, 50.0f, 0.8f}, {4.0f, 5.0f, 10.0f, 0.4f}};
  for (const WayBack& c : cases) {
    const int cells = int(std::lround(c.len / kCell));
    TeamTestScene s(8, cells + 12);
    s.Road(0, 0, 8, cells + 12);
    const Vec3 heli = TeamTestScene::Cell(4, 4);
    const Vec3 suff = TeamTestScene::Cell(4, 4.0f + float(cells));
    s.Start(TeamTestScene::Cell(4, 7), heli, suff);
    // As the pick-up leaves them: the leader at the sufferer, facing back.
    s.team->rescuer0->Object().SetPosition(suff);
    s.team->rescuer1->Object().SetPosition(suff + Vec3(0, 0, 3.2f));
    s.level->state = LevelState::pick;
    s.nav->OnPickUpSufferer();
    EXPECT_NEAR(s.nav->backSpeed, c.backSpeed, c.backSpeed * 0.02f) << c.len;
    EXPECT_NEAR(s.goals->heliGoal->pos().z, heli.z, 1e-4f) << "the helicopter's goal at the follower's start";
    s.level->state = LevelState::back;
    const int frames = s.FramesUntil([&] { return s.level->state == LevelState::leave; }, 600);
    EXPECT_NEAR(s.team->backSpeed, c.teamSpeed, c.teamSpeed * 0.02f) << c.len;
    EXPECT_NEAR(float(frames) * TeamTestScene::kDt, c.walkTime, 0.05f) << c.len;
  }
}

}  // namespace
}  // namespace ri
