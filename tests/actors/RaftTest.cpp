// Rafts: the priority between their shores, the crossing's time there and
// back, piers at one point, and what each pier can reach.
#include <gtest/gtest.h>

#include <cmath>

#include "../navigation/TeamTestScene.h"
#include "actors/Raft.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"

namespace ri {
namespace {

using test::TeamTestScene;

struct RaftScene : ::testing::Test {
  TeamTestScene s{8, 100};

  // Sets up a raft from a level record: pos is the pier where it starts, pos0 the other one. The
  // copy hangs under the gimmick parent, and its path finder gets the scene's navigation query
  // before the record is applied.
  Raft* MakeRaft(const Vec3& pier0, const Vec3& pier1) {
    GameObject* o = CreateTemplateCopy(s.w, "raft", s.gimmick->parent.Get());
    auto* r = o->GetComponent<Raft>();
    r->pathFinder->query = &s.navMesh.Query();
    TrapJata j;
    j.type = "raft";
    j.pos = Vector3Ser(pier0);
    j.posIdx0 = 0;
    j.pos0 = Vector3Ser(pier1);
    r->SetJata(j);
    return r;
  }
  // Frames until the raft is idle again; the game time they took.
  float SailTime(Raft& r) {
    // The limit of 600 frames lets a raft that never becomes idle fail the time check instead of
    // hanging the run.
    const int n = s.FramesUntil([&] { return r.state == Raft::State::idle; }, 60 * 10);
    return float(n) * TeamTestScene::kDt;
  }
};

TEST_F(RaftScene, ItsPriorityLiesBetweenTheGoalsOfItsTwoShores) {
  const Vec3 goals[] = {TeamTestScene::Cell(4, 10), TeamTestScene::Cell(4, 50), TeamTestScene::Cell(4, 90)};
  struct Case {
    int shore0, shore1;
    float priority;
    const char* name;
  };
  // A goal's priority is its index plus one, and the raft takes the mean of its two shores. Shores
  // 0 and 2 have 1 and 3, giving 2; shores 1 and 2 have 2 and 3, giving 2.5, which puts the raft
  // between its neighbours in the order.
  for (const Case c : {Case{0, 2, 2.0f, "raft[2]"}, Case{1, 2, 2.5f, "raft[2.5]"}}) {
    SCOPED_TRACE(c.name);
    s.Start(TeamTestScene::Cell(4, 2), TeamTestScene::Cell(4, 1), TeamTestScene::Cell(4, 95), goals);
    // Each pier stands 0.3 off its goal, so the raft has to match piers to nearby goals, not to
    // equal positions.
    Raft* r = MakeRaft(goals[c.shore0] + Vec3(0, 0, 0.3f), goals[c.shore1] - Vec3(0, 0, 0.3f));
    EXPECT_FLOAT_EQ(r->priority(), c.priority);
    EXPECT_EQ(r->currGoalPos->Name(), c.name);
    EXPECT_EQ(r->goal0->priority(), float(c.shore0 + 1));
    EXPECT_EQ(r->goal1->priority(), float(c.shore1 + 1));
    EXPECT_EQ(s.goals->staticGoals.size(), 3u) << "the shores' goals stay";
    EXPECT_LT(glm::distance(r->pos(), r->back->Position()), 1e-4f) << "its goal point faces pier 0";
    s.w.Destroy(&r->Object());
    // Lets the removal take effect before the next case starts its own goals.
    s.Frames(1);
  }
}

TEST_F(RaftScene, TwelveUnitsAreSailedInThreeSecondsRescuingAndOneAndAHalfBack) {
  struct Case {
    LevelState state;
    float seconds;
  };
  // Over 12 units, 3 s means 4 units a second and 1.5 s means 8, so the way back is sailed at
  // twice the speed.
  for (const Case c : {Case{LevelState::rescue, 3.0f}, Case{LevelState::back, 1.5f}}) {
    SCOPED_TRACE(int(c.state));
    s.level->state = c.state;
    Raft* r = MakeRaft({0, 0, 0}, {0, 0, 12});
    GameObject* guest = s.w.CreateObject("guest");
    r->Sail(*guest);
    EXPECT_TRUE(r->IsSailing());
    s.Frames(30);
    // Half way or so, the guest rides between the seats.
    const Vec3 mid = (r->seat0->Position() + r->seat1->Position()) * 0.5f;
    // The tolerance is one frame of travel, about 0.07 units rescuing and 0.13 on the way back,
    // because guest and seats may be a frame apart.
    EXPECT_LT(glm::distance(guest->Position(), mid), 12.0f / c.seconds / 60.0f + 1e-3f);
    // The 30 frames already run count as 0.5 s; SailTime measures just the rest.
    const float t = 0.5f + SailTime(*r);
    EXPECT_NEAR(t, c.seconds, 3 * TeamTestScene::kDt);  // to the frame the sequence steps in
    EXPECT_EQ(r->Object().Position(), Vec3(0, 0, 12));
    EXPECT_EQ(r->currPosIdx, 1);
    EXPECT_LT(glm::distance(r->pos(), r->forward->Position()), 1e-4f) << "goal point on the end facing pier 1";
    s.w.Destroy(&r->Object());
    s.Frames(1);
  }
}

TEST_F(RaftScene, PiersAtOnePointOrABadSpeedNeverStallTheCrossing) {
  s.level->state = LevelState::back;
  // A crossing of zero length has no direction and no duration. It must end within a frame, and
  // the guest's position must not turn into NaN through a division by zero.
  Raft* same = MakeRaft({1, 0, 1}, {1, 0, 1});
  GameObject* guest = s.w.CreateObject("guest");
  same->Sail(*guest);
  s.Frames(1);
  EXPECT_EQ(same->state, Raft::State::idle);
  EXPECT_EQ(same->Object().Position(), Vec3(1, 0, 1));
  EXPECT_TRUE(std::isfinite(guest->Position().x));
  // A way-back speed of 0 from the editor sails at the rescuing speed.
  Raft* slow = MakeRaft({0, 0, 0}, {0, 0, 12});
  // The level is still in its back phase, so this speed is the one that applies. The 12 units then
  // take 3 s, not 1.5.
  slow->backSpeed = 0;
  slow->Sail(*guest);
  EXPECT_NEAR(SailTime(*slow), 3.0f, 3 * TeamTestScene::kDt);
}

TEST_F(RaftScene, EachPierKnowsWhatCanBeReachedFromItsGoalAndBeastsReadTheFarOne) {
  // Two strips of road with a gap from 40 to 60, and both piers inside the gap. Pier 0 at 44
  // belongs to the goal at 38 and pier 1 at 56 to the goal at 62, so the raft's goal 0 is the
  // second entry of the array.
  s.Road(0, 0, 8, 40);
  s.Road(0, 60, 8, 100);
  const Vec3 goals[] = {TeamTestScene::Cell(4, 62), TeamTestScene::Cell(4, 38)};
  s.Start(TeamTestScene::Cell(4, 10), TeamTestScene::Cell(4, 2), TeamTestScene::Cell(4, 95), goals);
  Raft* r = MakeRaft(TeamTestScene::Cell(4, 44), TeamTestScene::Cell(4, 56));
  s.Frames(2);
  EXPECT_EQ(r->portalFind0, portalRescuer);  // goal 0 lies on the team's island
  EXPECT_EQ(r->portalFind1, portalNone);
  // The answer depends on where the raft lies: at pier 0 it is portalFind1, at pier 1 portalFind0.
  // The crossing below swaps the two without the flags themselves having to change.
  EXPECT_EQ(r->FarSideFlags(), portalNone) << "at pier 0 the far side is pier 1's";
  GameObject* guest = s.w.CreateObject("guest");
  r->Sail(*guest);
  SailTime(*r);
  EXPECT_EQ(r->currPosIdx, 1);
  EXPECT_EQ(r->FarSideFlags(), portalRescuer) << "at pier 1 it reports what goal 0 reaches";
  EXPECT_TRUE(r->IsIdleRaft());
}

// Landed on the way back with no way yet to the helicopter: the team stays
// seated at the raft's goal, and reaching that goal again does not board
// the raft for another crossing.
TEST_F(RaftScene, SeatedAfterTheWayBackLandingTheTeamDoesNotBoardAgain) {
  s.Start(TeamTestScene::Cell(4, 2), TeamTestScene::Cell(4, 1), TeamTestScene::Cell(4, 95));
  Raft* r = MakeRaft({0, 0, 20}, {0, 0, 26});
  s.Frames(1);
  s.team->Leader()->SetPosition(r->pos());
  s.team->Follower()->SetPosition(r->pos() - Vec3(0, 0, 0.5f));
  s.team->raft = r;
  s.level->state = LevelState::back;
  s.goals->RefreshGoals();
  // The back order runs through the list from its end: among four goals, index 1 would come at
  // place 2. RefreshGoals has to run first, as both the length and the raft's index are read from
  // the refreshed list.
  s.nav->findGoalIdx = s.goals->Length() - 1 - r->index();  // the raft's place in the back order
  r->Sail(*s.team);
  SailTime(*r);
  ASSERT_TRUE(r->IsLanding());
  // Half a second at the goal gives a second boarding time to show: the raft would leave idle, or
  // be on its way back to pier 0.
  s.Frames(30);
  EXPECT_EQ(r->state, Raft::State::idle);
  EXPECT_TRUE(r->IsLanding());
  EXPECT_EQ(r->currPosIdx, 1);
  EXPECT_LT(glm::distance(s.LeaderPos(), r->seat0->Position()), 1e-3f);
}

TEST_F(RaftScene, ItsRecordKeepsBothPiersAndItsPriorityAndFewerPointsPutThemAtTheOrigin) {
  Raft* a = MakeRaft({1, 0, 2}, {1, 0, 9});
  a->priorityValue = 2.5f;
  const JsonRecord saved = a->ToJson();
  const auto& j = std::get<GimicJson>(saved);
  EXPECT_EQ(j.type, GimicType::raft);
  ASSERT_EQ(j.posArr.size(), 2u);
  EXPECT_EQ(j.GetExtends<PortalJson>().priority, 2.5f);

  // This copy gets no level record of its own, so its piers and priority can come from nothing but
  // the saved one.
  Raft* b = CreateTemplateCopy(s.w, "raft", s.gimmick->parent.Get())->GetComponent<Raft>();
  b->FromJson(saved);
  EXPECT_EQ(b->PierPos0(), Vec3(1, 0, 2));
  EXPECT_EQ(b->PierPos1(), Vec3(1, 0, 9));
  EXPECT_EQ(b->Object().Position(), Vec3(1, 0, 2)) << "read back at pier 0";
  EXPECT_EQ(b->currGoalPos->Name(), "raft[2.5]");

  // The one point left is not used for pier 0 either: both piers go to the origin, and the values
  // from the earlier read do not linger.
  GimicJson one = j;
  one.posArr.resize(1);
  b->FromJson(one);
  EXPECT_EQ(b->PierPos0(), Vec3(0));
  EXPECT_EQ(b->PierPos1(), Vec3(0));
  EXPECT_EQ(b->Object().Position(), Vec3(0));
}

}  // namespace
}  // namespace ri
