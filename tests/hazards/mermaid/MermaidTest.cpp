/*
 * Tests how a Mermaid sends rings of hearts, dives between her stones and charms the team. Cases
 * set her public fields after Make, then call ShootHears by hand or let her own timer send the
 * volleys. Her hearts sit in her list and as objects under gm->minor, and both are held against
 * what can fly at once. Charming is tested by calling the rescuers' trigger handlers with a heart,
 * so the moment of the touch is exact.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/DeathLog.h"
#include "hazards/CreatureScene.h"
#include "hazards/HazardTags.h"
#include "hazards/mermaid/Mermaid.h"
#include "platform/core/Log.h"
#include "platform/ui/AllocCounter.h"

namespace ri {
namespace {

using test::CreatureScene;

// The team is parked about 57 units from the origin, so that hearts shot there do not meet a
// rescuer by chance.
struct MermaidScene : CreatureScene {
  void SetUp() override {
    CreatureScene::SetUp();
    Leader()->SetPosition({40, 0, 40});
    Follower()->SetPosition({41, 0, 40});
  }
  Mermaid* MakeMermaid(const Vec3& at, float yaw = 0) { return Make<Mermaid>("mermaid", at, yaw); }
  // The hearts of her pool shown and flying.
  static std::vector<MermaidHeart*> Flying(const Mermaid& m) {
    std::vector<MermaidHeart*> out;
    for (const Ref<MermaidHeart>& h : m.hearts)
      if (MermaidHeart* x = h.Get(); x && x->InFlight()) out.push_back(x);
    return out;
  }
  // Counts heart objects whether they fly or not, which gives the size of the pool. It fills a
  // vector and so allocates memory itself.
  int HeartObjects() const {
    std::vector<MermaidHeart*> all;
    for (GameObject* c : gm->minor->Children())
      if (c->GetComponent<MermaidHeart>()) all.push_back(c->GetComponent<MermaidHeart>());
    return int(all.size());
  }
};

// Brings the range of atan2 to 0 to 360: a direction of (-1, 0, -1) gives -135 and comes out as
// 225.
float YawOf(const Vec3& d) {
  float a = glm::degrees(std::atan2(d.x, d.z));
  return a < 0 ? a + 360.0f : a;
}

// Four hearts stand 360 / 4 = 90 degrees apart, from heartBeginAngle 45 on. They start at her x
// and z but at a height of 0.75, although she sits at -0.3.
TEST_F(MermaidScene, AVolleyIsARingInWorldDirectionsAtHeartHeight) {
  Mermaid* m = MakeMermaid({3, -0.3f, 4}, 90);  // her own yaw plays no part
  m->heartCount = 4;
  m->heartBeginAngle = 45;
  Frames(1);
  m->ShootHears();
  const std::vector<MermaidHeart*> h = Flying(*m);
  ASSERT_EQ(h.size(), 4u);
  const float kYaws[] = {45, 135, 225, 315};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(YawOf(h[i]->dir), kYaws[i], 1e-3f);
    EXPECT_EQ(h[i]->originPos, Vec3(3, 0.75f, 4));
    EXPECT_EQ(h[i]->mermaid.Get(), m);
    EXPECT_EQ(h[i]->Object().Tag(), tags::MermaidHeart);
  }
  // None for a count of 0.
  Mermaid* quiet = MakeMermaid({-3, 0, 4});
  quiet->heartCount = 0;
  quiet->ShootHears();
  EXPECT_TRUE(quiet->hearts.empty());
}

// At 0.1 a frame, 60 frames make 6.0, and ten frames of double length add 1.0, not 2.0. Ten more
// would only reach the distance of 8 itself; the eleventh takes the heart past it and ends its
// flight.
TEST_F(MermaidScene, AHeartMovesAFixedStepEachFrameAndGoesPastItsDistance) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  m->heartCount = 1;
  m->heartFlySpeed = 0.1f;
  m->heartFlyDis = 8;
  m->heartShootTime = 100;
  Frames(1);
  m->ShootHears();
  m->shootHeartTick = 0;  // her own next volley a long way off
  MermaidHeart* h = Flying(*m).at(0);
  Frames(60);
  EXPECT_NEAR(glm::distance(h->Object().Position(), h->originPos), 6.0f, 1e-3f);
  // The step does not follow the frame time.
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 30.0f);
  EXPECT_NEAR(glm::distance(h->Object().Position(), h->originPos), 7.0f, 1e-3f);
  Frames(11);
  EXPECT_TRUE(h->IsGone());
  EXPECT_TRUE(Flying(*m).empty());
}

// The three seconds of opening do not count towards the first volley. In rescue the checks fall at
// 0.18, 0.22, 2.12 and 2.27 s, on both sides of the volleys at 0.2 and 2.2 s. The long flight
// distance keeps the first volley listed.
TEST_F(MermaidScene, VolleysStartAFifthOfASecondIntoRescueAndOnlyThere) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  m->heartCount = 3;
  m->heartShootTime = 2;
  m->heartFlyDis = 100;
  level->state = LevelState::opening;
  Seconds(3);
  EXPECT_TRUE(m->hearts.empty());
  level->state = LevelState::rescue;
  Seconds(0.18f);
  EXPECT_TRUE(m->hearts.empty());
  Seconds(0.04f);
  EXPECT_EQ(m->hearts.size(), 3u);
  Seconds(1.9f);
  EXPECT_EQ(m->hearts.size(), 3u);
  Seconds(0.15f);
  EXPECT_EQ(m->hearts.size(), 6u);
}

// She swims from x -2 to x 4, so half way is x 1. At 1.55 s the dive has begun and the hearts have
// stopped; at 1.85 s they are gone. At 3.6 s she is at the other stone but still in the swim
// state, and by 3.85 s she is idle.
TEST_F(MermaidScene, ADiveWithdrawsTheHeartsAndFollowsTheSwimCurveToTheOtherStone) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  TrapJata j;
  j.pos = Vector3Ser(Vec3(-2, 0, 0));
  j.posIdx0 = 0;
  j.pos0 = Vector3Ser(Vec3(4, 0, 0));
  j.heartCount = 2;
  j.heartShootTime = 1;
  j.heartFlyDis = 100;
  j.swimTime = 1.5f;
  m->SetJata(j);
  EXPECT_EQ(m->stone0->Name(), "MermaidStone0");
  EXPECT_EQ(m->pos1(), Vec3(4, 0, 0));
  EXPECT_FALSE(m->stone->ActiveSelf());
  Seconds(1.45f);  // volleys at 0.2 and 1.2 s
  ASSERT_EQ(Flying(*m).size(), 4u);
  // Kept by pointer, since Flying leaves out hearts that are no longer in flight.
  const std::vector<MermaidHeart*> before = Flying(*m);
  Seconds(0.1f);
  EXPECT_EQ(m->state, Mermaid::State::swim);
  for (MermaidHeart* h : before) EXPECT_FALSE(h->doFly);
  Seconds(0.3f);
  for (MermaidHeart* h : before) EXPECT_TRUE(h->IsGone());
  // Half way: the curve's lowest point, 0 x 5 - 2 under the water.
  Seconds(0.6f);
  EXPECT_NEAR(m->Object().Position().y, m->swimCurve.Evaluate(0.5f) * 5 - 2, 0.15f);
  EXPECT_NEAR(m->Object().Position().x, 1.0f, 0.3f);
  Seconds(1.15f);
  EXPECT_EQ(m->Object().Position(), Vec3(4, 0, 0));
  EXPECT_EQ(m->currPosIdx, 1);
  EXPECT_EQ(m->state, Mermaid::State::swim);
  Seconds(0.25f);
  EXPECT_EQ(m->state, Mermaid::State::idle);
  // Without stones she never dives.
  Mermaid* still = MakeMermaid({0, 0, 10});
  still->swimTime = 0.1f;
  Seconds(1);
  EXPECT_EQ(still->state, Mermaid::State::idle);
}

// A heart needs about 21 frames, 0.35 s, to pass 2 units at 0.1 a frame, less than the 0.5 s
// between volleys. So one volley of 8 is in the air at most, and 100 volleys have to reuse the
// same eight objects.
TEST_F(MermaidScene, HerHeartsListAndPoolStayBoundedOverManyVolleys) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  m->heartCount = 8;
  m->heartShootTime = 0.5f;
  m->heartFlyDis = 2;
  m->heartFlySpeed = 0.1f;
  Seconds(50);  // 100 volleys
  EXPECT_LE(m->hearts.size(), 8u);
  EXPECT_LE(HeartObjects(), 8);
}

TEST_F(MermaidScene, VolleysAndDivesFromAGrownPoolMakeNothingNew) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  m->CreateWanderStones();
  m->swimTime = 1.0f;
  m->heartCount = 24;
  m->heartShootTime = 0.7f;
  m->heartFlyDis = 5;
  m->heartFlySpeed = 0.15f;
  Seconds(3);  // the pool has grown to what flies at once
  // Read before the counter starts, and again only after its count is checked, because
  // HeartObjects allocates.
  const int pool = HeartObjects();
  test::AllocCounter count;
  Seconds(3.2f);  // more volleys, and a dive withdrawing hearts in flight
  EXPECT_EQ(count.Count(), 0);
  EXPECT_EQ(HeartObjects(), pool);
  EXPECT_EQ(m->state, Mermaid::State::swim);  // the second dive began in the counted time
}

TEST_F(MermaidScene, APeriodOfZeroOrLessSendsNoVolleysAndLogsOnce) {
  for (const float period : {0.0f, -1.0f}) {
    SCOPED_TRACE(period);
    // Opened before she is made and anew for each period, so the one expected error belongs to
    // this mermaid.
    log::Capture cap;
    Mermaid* m = MakeMermaid({0, 0, 0});
    m->heartShootTime = period;
    Frames(1);  // the first frame's reset reads the period
    Seconds(1);
    EXPECT_TRUE(m->hearts.empty());
    EXPECT_EQ(cap.CountErrors(Mermaid::kBadPeriodLog), 1);
    w.Destroy(&m->Object());
    Frames(1);
  }
}

// The touch links the team to her and stops the heart at once; the singing shows by 0.25 s and the
// charm by 0.75 s. The second touch changes nothing, as the team already has its mermaid.
TEST_F(MermaidScene, ATouchedHeartCharmsTheTeamOnceAndSheSings) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  m->heartCount = 2;
  m->heartShootTime = 100;
  Frames(1);
  m->ShootHears();
  std::vector<MermaidHeart*> h = Flying(*m);
  Rescuer* r = team->rescuer0.Get();
  r->OnTriggerEnter(Touching(&h[0]->Object()));
  EXPECT_EQ(team->mermaid.Get(), &m->Object());
  EXPECT_FALSE(h[0]->doFly);
  Seconds(0.25f);
  EXPECT_EQ(m->state, Mermaid::State::sing);
  EXPECT_TRUE(m->singObj->ActiveSelf());
  // Only the first heart charms: the second flies on.
  team->rescuer1->OnTriggerEnter(Touching(&h[1]->Object()));
  EXPECT_TRUE(h[1]->doFly);
  Seconds(0.5f);
  EXPECT_TRUE(team->isCharmed);
  EXPECT_TRUE(h[0]->IsGone());
  EXPECT_EQ(gm->Report()[0]["state"], "singing");
}

TEST_F(MermaidScene, AHeartWhoseMermaidIsGoneCharmsNobody) {
  Mermaid* m = MakeMermaid({0, 0, 0});
  m->heartCount = 1;
  Frames(1);
  m->ShootHears();
  MermaidHeart* h = Flying(*m).at(0);
  // Sent by one that is gone (her own hearts go with her).
  Mermaid* gone = MakeMermaid({5, 0, 5});
  // A living mermaid's heart is pointed at another one, which lets the heart outlive its supposed
  // sender.
  h->mermaid = gone;
  w.Destroy(&gone->Object());
  Frames(1);
  team->rescuer0->OnTriggerEnter(Touching(&h->Object()));
  EXPECT_TRUE(team->mermaid.IsNone());
  EXPECT_TRUE(h->doFly);
}

// Without stones the position array stays empty and a copy has no stone 1. With them, the loaded
// mermaid starts at stone 0, (0, 0, 2), and not at (1, 0, 2), where the saved one was placed.
TEST_F(MermaidScene, ItsJsonKeepsTheSixValuesAndTheStonesWhenBothExist) {
  Mermaid* m = MakeMermaid({1, 0, 2}, 90);
  m->heartCount = 6;
  m->heartBeginAngle = 30;
  m->heartFlyDis = 5;
  m->heartFlySpeed = 0.2f;
  m->heartShootTime = 3;
  m->swimTime = 7;
  const JsonRecord plain = m->ToJson();
  EXPECT_TRUE(std::get<GimicJson>(plain).posArr.empty());
  Mermaid* a = MakeMermaid({0, 0, 0});
  a->FromJson(plain);
  EXPECT_EQ(a->ToJson(), plain);
  EXPECT_TRUE(a->stone1.IsNone());

  m->CreateWanderStones();
  m->stone1->SetPosition({6, 0, 2});
  const JsonRecord stones = m->ToJson();
  ASSERT_EQ(std::get<GimicJson>(stones).posArr.size(), 2u);
  Mermaid* b = MakeMermaid({0, 0, 0});
  b->FromJson(stones);
  EXPECT_EQ(b->pos0(), Vec3(0, 0, 2));
  EXPECT_EQ(b->pos1(), Vec3(6, 0, 2));
  EXPECT_EQ(b->Object().Position(), Vec3(0, 0, 2));  // she sits at stone 0
  EXPECT_EQ(b->heartCount, 6);
  EXPECT_FLOAT_EQ(b->swimTime, 7);
}

}  // namespace
}  // namespace ri
