#include <gtest/gtest.h>

#include "core/DeathLog.h"
#include "hazards/CreatureScene.h"
#include "hazards/HazardTags.h"
#include "hazards/tako/Tako.h"
#include "platform/components/Collider.h"
#include "platform/ui/AllocCounter.h"

namespace ri {
namespace {

using test::CreatureScene;
using TakoScene = CreatureScene;

Tako* MakeTako(CreatureScene& s, const Vec3& at, float ownRadius, float yaw = 0) {
  auto* t = s.Make<Tako>("tako", at, yaw);
  t->areaRadius = ownRadius;
  return t;
}

// The leader at `p`, the follower far from every octopus.
void LeaderAt(CreatureScene& s, const Vec3& p) {
  s.Leader()->SetPosition(p);
  s.Follower()->SetPosition({-40, 0, -40});
}

GameObject* Hand(const Tako& t, int i) { return t.model->FindChild("hand" + std::to_string(i)); }

TEST_F(TakoScene, TheRangeIsItsOwnCircleAndItsAreasWithFullDistances) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 1.5f);
  t->AddArea({5, 0, 0}, 2.0f);
  t->AddArea({0, 0, 6}, 0.0f);  // radius 0 never guards
  struct Case {
    Vec3 at;
    bool in;
  } kCases[] = {
      {{1.4f, 0, 0}, true},   {{1.6f, 0, 0}, false},  {{0, 1.4f, 0}, true},     // own circle, in 3D
      {{6.9f, 0, 0}, true},   {{7.1f, 0, 0}, false},  {{5, 1.9f, 0}, true},     // an area, in 3D
      {{5, 2.1f, 0}, false},  {{0, 0, 6}, false},                               // above it; the 0 area
  };
  for (const Case& c : kCases) EXPECT_EQ(t->IsInAttackRange(c.at), c.in) << c.at.x << " " << c.at.y << " " << c.at.z;
  // An area whose marker is gone guards nothing and is dropped.
  GameObject* marker = t->areaList[0].obj.Get();
  w.Destroy(marker);
  Frames(1);
  EXPECT_FALSE(t->IsInAttackRange({6.5f, 0, 0}));
  t->RemoveNullTakoArea();
  EXPECT_EQ(t->areaList.size(), 1u);
}

TEST_F(TakoScene, ATrapAreaWithANegativeRadiusTakesTheOctopussOwn) {
  Tako* t = Make<Tako>("tako", {0, 0, 0});
  TrapJata j;
  j.type = "tako";
  j.pos = Vector3Ser(Vec3(1, 0, 1));
  j.radius = 1.5f;
  j.posIdx0 = 0;
  j.pos0 = Vector3Ser(Vec3(6, 0, 1));
  j.radius0 = -1;
  j.posIdx2 = 3;
  j.pos2 = Vector3Ser(Vec3(1, 0, 8));
  j.radius2 = 0.5f;
  j.skin = 1;
  t->SetJata(j);
  ASSERT_EQ(t->areaList.size(), 2u);
  EXPECT_FLOAT_EQ(t->areaList[0].radius, 1.5f);
  EXPECT_FLOAT_EQ(t->areaList[1].radius, 0.5f);
  EXPECT_FLOAT_EQ(t->areaRadius, 1.5f);
  EXPECT_EQ(t->skin, Tako::Skin::white);
  EXPECT_EQ(t->areaList[0].obj->Name(), "TakoTargetPos");
}

TEST_F(TakoScene, TheLeaderIsStruckBeforeAnyBeastAndADeadBeastStillDrawsStrikes) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 2.0f);
  FloorAt(0, 0, 4);  // the dead beast lies where it fell
  Beast* first = MakeBeast({1.6f, 0, 0});
  MakeBeast({-1.6f, 0, 0});
  LeaderAt(*this, {0, 0, 1});
  Frames(2);
  EXPECT_EQ(t->currTarget.Get(), Leader());

  // Without the leader in range: the first beast in the container's order,
  // dead or not.
  Seconds(1.5f);
  LeaderAt(*this, {30, 0, 30});
  first->Dead(0.1f, "test");
  Seconds(1.5f);
  EXPECT_EQ(t->currTarget.Get(), &first->Object());
  EXPECT_NE(t->state, Tako::State::idle);
}

TEST_F(TakoScene, AStrikeTurnsRisesLashesForASecondAndTurnsBack) {
  level->state = LevelState::opening;  // it strikes in any phase; outside rescue nobody dies of it
  Tako* t = MakeTako(*this, {0, 0, 0}, 0.0f, 0);
  t->AddArea({0, 0, -3}, 1.0f);
  LeaderAt(*this, {30, 0, 30});
  Frames(2);
  // Idle, it faces away from its area's centre (its front looks at it).
  EXPECT_NEAR(t->Object().Forward().z, 1.0f, 1e-4f);
  GameObject* beast = &MakeBeast({0.5f, 0, -3})->Object();
  // Seconds after the strike starts and the state then.
  struct Step {
    float at;
    Tako::State state;
  } kSteps[] = {{0.1f, Tako::State::ready}, {0.3f, Tako::State::attack}, {1.15f, Tako::State::attack},
                {1.35f, Tako::State::ready}};  // idle at 1.3 s, and the beast still there: at once again
  Frames(1);
  ASSERT_EQ(t->state, Tako::State::ready);
  float now = 0;
  for (const Step& s : kSteps) {
    Seconds(s.at - now);
    now = s.at;
    EXPECT_EQ(t->state, s.state) << s.at;
  }
  // While striking it faces the beast with its front.
  Seconds(0.3f);
  Vec3 toBeast = beast->Position() - t->Object().Position();
  toBeast.y = 0;
  EXPECT_GT(glm::dot(-t->Object().Forward(), glm::normalize(toBeast)), 0.99f);
}

TEST_F(TakoScene, StrikeAfterStrikeMakesNothingNew) {
  level->state = LevelState::opening;  // the beast stays to be struck again
  Tako* t = MakeTako(*this, {0, 0, 0}, 2.0f);
  LeaderAt(*this, {30, 0, 30});
  MakeBeast({1.6f, 0, 0});
  Seconds(1.5f);
  test::AllocCounter count;
  Seconds(3);  // two more strikes
  EXPECT_EQ(count.Count(), 0);
  EXPECT_NE(t->state, Tako::State::idle);
}

TEST_F(TakoScene, ATargetGoneMidTurnSendsItBackToIdleAtOnce) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 2.0f);
  LeaderAt(*this, {30, 0, 30});
  Beast* b = MakeBeast({1.6f, 0, 0});
  Frames(3);
  ASSERT_EQ(t->state, Tako::State::ready);
  w.Destroy(&b->Object());
  Frames(2);
  EXPECT_EQ(t->state, Tako::State::idle);
  EXPECT_TRUE(t->doLookAtRange);
}

TEST_F(TakoScene, TheArmsLieInsideTheBodyAtRestAndReachTheTargetInTheStrike) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 0.0f);
  t->AddArea({0, 0, -3}, 1.2f);
  LeaderAt(*this, {30, 0, 30});
  Frames(5);
  float rest = 0;
  for (int i = 0; i < 4; ++i) {
    Vec3 d = Hand(*t, i)->Position() - t->Object().Position();
    d.y = 0;
    rest = std::max(rest, glm::length(d));
  }
  EXPECT_LT(rest, 0.6f);
  MakeBeast({0, 0, -3});
  float reach = 0;
  for (int f = 0; f < 80; ++f) {
    Frames(1);
    Vec3 d = Hand(*t, 0)->Position() - t->Object().Position();
    d.y = 0;
    reach = std::max(reach, glm::length(d));
  }
  EXPECT_GT(reach, 2.7f);
}

TEST_F(TakoScene, AnArmKillsTheLeaderAndABeastWhileTheOctopusLives) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 1.0f);
  LeaderAt(*this, {30, 0, 30});
  Frames(2);
  // A "TakoHand" object without an octopus above it does nothing.
  GameObject* stray = w.CreateObject("stray");
  stray->SetTag(std::string(tags::TakoHand));
  Rescuer* f = team->rescuer1.Get();
  f->OnTriggerEnter(Touching(stray));
  EXPECT_FALSE(f->isDead);
  GameObject* hand = Hand(*t, 0);
  Rescuer* r = team->rescuer0.Get();
  r->OnTriggerEnter(Touching(hand));
  EXPECT_TRUE(r->isDead);
  Beast* b = MakeBeast({2.5f, 0, 0});  // out of its reach: only the touch kills
  Frames(2);
  b->OnTriggerEnter(Touching(hand));
  EXPECT_TRUE(b->isDead());
  const auto killerOf = [](std::string_view who) {
    for (const DeathEntry& e : DeathLog::Entries())
      if (e.who == who) return e.killer;
    return std::string();
  };
  EXPECT_EQ(killerOf("rescuer0"), "octopus");
  EXPECT_EQ(killerOf("beast 0 (wolf)"), "octopus");
}

TEST_F(TakoScene, ADeadOctopussArmsKillNothingAndTheirCollidersAreOff) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 1.0f);
  LeaderAt(*this, {30, 0, 30});
  Frames(2);
  t->Dead();
  Seconds(0.5f);
  EXPECT_FLOAT_EQ(t->model->LocalScale().x, 0.0f);
  EXPECT_TRUE(t->deadFX->ActiveSelf());
  EXPECT_NEAR(t->areaQuadMat->Alpha(), 0.0f, 1e-5f);
  for (const Ref<Collider>& c : t->armColliders) EXPECT_FALSE(c->Enabled());
  GameObject* hand = Hand(*t, 0);
  Rescuer* r = team->rescuer0.Get();
  r->OnTriggerEnter(Touching(hand));
  EXPECT_FALSE(r->isDead);
  Beast* b = MakeBeast({0.5f, 0, 0.5f});
  Frames(2);
  b->OnTriggerEnter(Touching(hand));
  EXPECT_FALSE(b->isDead());
  // Dead for good: the leader walking into its circle draws no strike.
  LeaderAt(*this, {0.2f, 0, 0});
  Seconds(0.5f);
  EXPECT_EQ(t->state, Tako::State::dead);
}

TEST_F(TakoScene, PaintRightOnItOverTheFloorKillsIt) {
  struct Case {
    const char* what;
    bool floor;
    float paintedAway;
    bool dies;
  } kCases[] = {
      {"on the floor, 1.0 away", true, 1.0f, true},
      {"on the floor, 1.2 away", true, 1.2f, false},
      {"no floor under it", false, 0.2f, false},
  };
  float x = 0;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.what);
    x += 20;
    Tako* t = MakeTako(*this, {x, 0.4f, 0}, 1.0f);
    if (c.floor) FloorAt(x, 0);
    LeaderAt(*this, {-30, 0, 30});
    Frames(2);
    // Painted points are on the ground: height does not count.
    gm->OnPaintUpdate({x + c.paintedAway, -0.2f, 0});
    EXPECT_EQ(t->isDead(), c.dies);
  }
}

TEST_F(TakoScene, WithoutAreasItKeepsItsPlacedRotation) {
  Tako* t = MakeTako(*this, {2, 0, 3}, 1.0f, 37);
  LeaderAt(*this, {30, 0, 30});
  Frames(5);
  EXPECT_NEAR(t->Object().Euler().y, 37.0f, 1e-3f);
  Vec3 c;
  EXPECT_FALSE(t->GetAllAreaCenter(c));
  // An area right under it gives no direction either.
  t->AddArea({2, 0, 3}, 1.0f);
  Frames(5);
  EXPECT_NEAR(t->Object().Euler().y, 37.0f, 1e-3f);
  EXPECT_FALSE(glm::any(glm::isnan(t->Object().Forward())));
}

TEST_F(TakoScene, ItsJsonKeepsTheAreasRadiiSkinAndOwnRadius) {
  Tako* t = MakeTako(*this, {1, 0, 2}, 1.25f, 90);
  t->AddArea({4, 0, 2}, 2.0f);
  t->AddArea({1, 0, -3}, 0.75f);
  t->skin = Tako::Skin::white;
  const JsonRecord rec = t->ToJson();
  const auto& j = std::get<GimicJson>(rec);
  EXPECT_EQ(j.type, GimicType::tako);
  ASSERT_EQ(j.posArr.size(), 2u);
  Tako* back = Make<Tako>("tako", {0, 0, 0});
  back->FromJson(rec);
  ASSERT_EQ(back->areaList.size(), 2u);
  EXPECT_FLOAT_EQ(back->areaList[1].radius, 0.75f);
  EXPECT_EQ(back->areaList[1].pos(), Vec3(1, 0, -3));
  EXPECT_FLOAT_EQ(back->areaRadius, 1.25f);
  EXPECT_EQ(back->skin, Tako::Skin::white);
  EXPECT_EQ(back->ToJson(), rec);

  // Three centres and two radii: two areas.
  GimicJson odd = j;
  odd.posArr.push_back(Vector3Ser(Vec3(9, 0, 9)));
  Tako* third = Make<Tako>("tako", {0, 0, 0});
  third->FromJson(odd);
  EXPECT_EQ(third->areaList.size(), 2u);
}

TEST_F(TakoScene, TheReportNamesItsStates) {
  Tako* t = MakeTako(*this, {0, 0, 0}, 2.0f);
  LeaderAt(*this, {30, 0, 30});
  Frames(1);
  EXPECT_EQ(gm->Report()[0]["state"], "idle");
  MakeBeast({1.6f, 0, 0});
  Frames(2);
  EXPECT_EQ(gm->Report()[0]["state"], "ready");
  Seconds(0.3f);
  EXPECT_EQ(gm->Report()[0]["state"], "attacking");
  t->Dead();
  EXPECT_EQ(gm->Report()[0]["state"], "dead");
}

}  // namespace
}  // namespace ri
