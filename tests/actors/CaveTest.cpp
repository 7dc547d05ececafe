// Caves with the real team: which opening of a pair is the way in, the
// transfer there and back, the leader's trigger in every phase, a cave
// without a partner.
#include <gtest/gtest.h>

#include <vector>

#include "../navigation/TeamTestScene.h"
#include "actors/Cave.h"
#include "level/GimmickModule.h"
#include "level/Prefabs.h"
#include "platform/components/Collider.h"

namespace ri {
namespace {

using test::TeamTestScene;

// Two road islands of 8 x 40 cells (z 0..40 and 60..100) with the water
// between them; the team on the lower one, the sufferer on the upper.
struct TwoIslands : ::testing::Test {
  TeamTestScene s{8, 100};
  const Vec3 lowMouth = TeamTestScene::Cell(4, 36);
  const Vec3 highMouth = TeamTestScene::Cell(4, 64);
  const Vec3 suff = TeamTestScene::Cell(4, 95);

  void SetUp() override {
    s.Road(0, 0, 8, 40);
    s.Road(0, 60, 8, 100);
  }

  // A cave from the template, placed as the builder places it: the picture
  // goal at its opening becomes its priority.
  Cave* MakeCave(const Vec3& at) {
    GameObject* o = CreateTemplateCopy(s.w, "cave", s.gimmick->parent.Get());
    auto* c = o->GetComponent<Cave>();
    c->pathFinder->query = &s.navMesh.Query();
    TrapJata j;
    j.type = "cave";
    j.pos = Vector3Ser(at);
    c->SetJata(j);
    return c;
  }

  // Picture goals 1 at the upper mouth and 2 at the lower one, taken over
  // by the caves there.
  void StartWithCaves(Cave*& low, Cave*& high) {
    const Vec3 picture[] = {highMouth, lowMouth};
    s.Start(TeamTestScene::Cell(4, 10), TeamTestScene::Cell(4, 2), suff, picture);
    high = MakeCave(highMouth);
    low = MakeCave(lowMouth);
    s.goals->RefreshGoals();
    s.Frames(2);  // first frame: the caves pair up; then their first flags
  }
};

struct Jump {
  LevelState state;
  Vec3 from, to;
};

TEST_F(TwoIslands, PrioritiesTwoAndOneDecideTheWayInForwardAndBack) {
  Cave *low = nullptr, *high = nullptr;
  StartWithCaves(low, high);
  EXPECT_EQ(low->priority(), 2.0f);
  EXPECT_EQ(high->priority(), 1.0f);
  EXPECT_EQ(low->Object().Name(), "cave[2]");
  EXPECT_TRUE(s.goals->staticGoals.empty()) << "each cave took over the goal at its opening";
  EXPECT_TRUE(low->IsForward());
  EXPECT_FALSE(high->IsForward());

  // The road beyond the upper opening is painted only once the team has
  // come out there and stood a while (it then stands at that opening's goal).
  s.Road(0, 70, 8, 100, false);
  bool painted = false;
  int waited = 0;
  // Walk the whole rescue; note every jump of the leader (a transfer).
  std::vector<Jump> jumps;
  s.nav->RefreshPath();
  Vec3 last = s.LeaderPos();
  s.FramesUntil(
      [&] {
        const Vec3 now = s.LeaderPos();
        if (!painted && glm::distance(now, highMouth) < 0.3f && ++waited > 30) {
          s.Road(0, 70, 8, 100);
          s.nav->RefreshPath();
          painted = true;
        }
        const LevelState st = s.level->state;
        // (the pick-up's swap with the follower is no transfer)
        if (st != LevelState::pick && glm::distance(now, last) > 1.0f) jumps.push_back({st, last, now});
        last = now;
        return s.level->state == LevelState::leave;
      },
      60 * 20);
  ASSERT_EQ(s.level->state, LevelState::leave);
  EXPECT_TRUE(painted);
  ASSERT_EQ(jumps.size(), 2u);
  EXPECT_EQ(jumps[0].state, LevelState::rescue);
  EXPECT_LT(glm::distance(jumps[0].from, lowMouth), 0.3f) << "rescuing, in at the priority-2 opening";
  EXPECT_LT(glm::distance(jumps[0].to, highMouth), 0.01f);
  EXPECT_EQ(jumps[1].state, LevelState::back);
  EXPECT_LT(glm::distance(jumps[1].from, highMouth), 0.3f) << "on the way back, in at the priority-1 opening";
  EXPECT_LT(glm::distance(jumps[1].to, lowMouth), 0.01f);
}

TEST_F(TwoIslands, TheLeadersTriggerRecordsTheCaveInEveryPhaseAndForgetsItOnLeaving) {
  Cave *low = nullptr, *high = nullptr;
  StartWithCaves(low, high);
  // A trigger tagged as a cave but without the component is not remembered.
  GameObject* bare = s.w.CreateObject("bareCave");
  bare->SetTag("Cave");
  bare->SetPosition(TeamTestScene::Cell(4, 20));
  auto* box = bare->AddComponent<BoxCollider>();
  box->SetSize({1, 1, 1});
  box->SetTrigger(true);
  GameObject* leader = s.team->Leader();
  for (const LevelState state : {LevelState::rescue, LevelState::back, LevelState::pick}) {
    SCOPED_TRACE(int(state));
    s.level->state = state;
    leader->SetPosition(TeamTestScene::Cell(4, 20));
    s.Frames(2);
    EXPECT_EQ(s.team->Cave(), nullptr);
    leader->SetPosition(lowMouth);
    s.Frames(2);
    EXPECT_EQ(s.team->Cave(), static_cast<ICaveGate*>(low));
    leader->SetPosition(TeamTestScene::Cell(4, 5));
    s.Frames(2);
    EXPECT_EQ(s.team->Cave(), nullptr);
  }
}

TEST_F(TwoIslands, ACaveWithoutAPartnerOrWithADestroyedOneLeadsNowhere) {
  Cave *low = nullptr, *high = nullptr;
  StartWithCaves(low, high);
  ASSERT_EQ(low->PartnerCave(), &high->Object());
  high->portalFind = portalRescuer;
  EXPECT_EQ(low->FarSideFlags(), portalRescuer);
  s.w.Destroy(&high->Object());
  s.Frames(1);
  EXPECT_EQ(low->PartnerCave(), nullptr);
  EXPECT_FALSE(low->IsForward());
  EXPECT_EQ(low->FarSideFlags(), portalNone);
  EXPECT_EQ(low->OtherPos(), low->Object().Position());
  // The team reaching it stays on its island.
  s.nav->RefreshPath();
  s.Frames(60);
  EXPECT_FALSE(s.nav->needCloserTwoRescuer);
  EXPECT_LT(s.LeaderPos().z, TeamTestScene::Cell(4, 40).z);
}

TEST_F(TwoIslands, EachOpeningKnowsWhatCanBeReachedFromItsMouth) {
  Cave *low = nullptr, *high = nullptr;
  StartWithCaves(low, high);
  // The leader stands on the lower island; nothing else is there to find.
  EXPECT_EQ(low->portalFind, portalRescuer);
  EXPECT_EQ(high->portalFind, portalNone);
  EXPECT_EQ(high->FarSideFlags(), portalRescuer) << "a beast up there would head into the upper cave";
  // A quarter of a second later the flags follow the leader across.
  s.team->Leader()->SetPosition(TeamTestScene::Cell(4, 80));
  s.Frames(16);
  EXPECT_EQ(low->portalFind, portalNone);
  EXPECT_EQ(high->portalFind, portalRescuer);
}

}  // namespace
}  // namespace ri
