/*
 * Follows a shark from its patrol through sight and leap to the kill. Its pattern makes it swim a
 * line between two points (0), swim a circle (1) or stay put (2); prey on its sight line makes it
 * dangerous and sends it leaping over its jump point, and it stays where it lands. Touching it
 * kills only while it is dangerous. Plain tagged boxes serve as prey where only sight counts, real
 * rescuers and beasts where somebody must die. Looping tests destroy their objects and run a
 * frame, so that nothing left over is seen or touched in the next case.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "actors/Rescuer.h"
#include "core/DeathLog.h"
#include "hazards/AttackRange.h"
#include "hazards/HazardTags.h"
#include "hazards/HazardsTestSupport.h"
#include "hazards/shark/Shark.h"
#include "hazards/shark/SharkTemplates.h"
#include "platform/anim/Animator.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

struct SharkScene : test::HazardScene {
  void SetUp() override {
    HazardScene::SetUp();
    RegisterSharkTemplates(prefab);
  }
  // The defaults give a staying shark whose jump point lies 10 ahead on +z. It faces that way,
  // which is why the sight tests line their prey up along z.
  struct Setup {
    Vec3 pos{0};
    int pattern = 2;
    float speed = 1, swimRadius = 2, radius = 4;
    Vec3 jump{0, 0, 10}, other{0};
  };
  Shark* MakeShark(const Setup& s) {
    GameObject* o = CreateTemplateCopy(w, "shark", gm->parent.Get());
    auto* sh = o->GetComponent<Shark>();
    TrapJata j;
    j.pos = Vector3Ser(s.pos);
    j.pattern = s.pattern;
    j.speed = s.speed;
    j.swimRadius = s.swimRadius;
    j.radius = s.radius;
    // The record's pos0 carries the jump point, not the start of the line. A line shark swims
    // between its own position and pos1.
    j.pos0 = Vector3Ser(s.jump);
    j.pos1 = Vector3Ser(s.other);
    sh->SetJata(j);
    return sh;
  }
  // The box is 0.2 deep, so it reaches 0.1 to either side of the given place, which matters for
  // the distances in the sight test. The body is frozen so that it stays where it was put.
  GameObject* Body(std::string_view tag, const Vec3& at, bool withBody = true) {
    GameObject* o = w.CreateObject(std::string(tag));
    o->SetTag(std::string(tag));
    o->SetPosition(at);
    if (withBody) o->AddComponent<Rigidbody>()->SetFrozen(true);
    o->AddComponent<BoxCollider>()->SetSize({0.2f, 2, 0.2f});
    return o;
  }
  // Degrees from +z towards +x: 90 looks along +x and -90 along -x.
  static float Yaw(const GameObject& o) { return std::atan2(o.Forward().x, o.Forward().z) * kRad2Deg; }
};

TEST_F(SharkScene, ALineSharkSwimsToEachPointInTurnAndFacesWhereItGoes) {
  Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 0, .speed = 2, .other = {4, 0, 0}});
  Frames(1);
  EXPECT_NEAR(Yaw(s->Object()), 90, 1e-3f);  // a new shark heads for point 1 first
  Seconds(1.0f);
  // The opening frame counts too: 61 frames at speed 2 give 2 + 2/60, about 2.03.
  EXPECT_NEAR(s->Object().Position().x, 2.0f + 2.0f / 60.0f, 0.05f);
  // By now the shark has had time for about 4.1 units. It came within 0.1 of the point at x = 4
  // after some 1.95 seconds and has turned round.
  Seconds(1.05f);
  EXPECT_LT(s->swimDir, 0);  // arrived within 0.1: back to point 0
  Seconds(0.1f);
  EXPECT_NEAR(Yaw(s->Object()), -90, 1e-3f);
  EXPECT_LT(s->Object().Position().x, 4.0f);
}

TEST_F(SharkScene, ACircleCoversItsSpeedInArcEachSecondFacingAlongIt) {
  Shark* s = MakeShark({.pos = {1, 0, 1}, .pattern = 1, .speed = 2, .swimRadius = 2});
  Frames(1);
  const float a0 = s->angle;
  Seconds(1.0f);
  // A speed of 2 on a radius of 2 is one radian a second, 57.2958 degrees; angle is kept in
  // degrees.
  EXPECT_NEAR(s->angle - a0, 57.2958f, 0.05f);
  const Vec3 off = s->Object().Position() - Vec3(1, 0, 1);
  EXPECT_NEAR(glm::length(off), 2.0f, 1e-3f);
  EXPECT_NEAR(glm::dot(glm::normalize(off), s->Object().Forward()), 0.0f, 1e-3f);  // the tangent
}

// With speed 0 a line shark faces its jump point (-90) and not its line point, which would give
// 90. In the last two cases the jump point is the shark's own place, so there is no direction to
// face and the yaw stays 0.
TEST_F(SharkScene, StillSharksStayPut) {
  const struct {
    const char* name;
    Setup setup;
    float yaw;  // facing after a second
  } kCases[] = {
      {"stay faces its jump point", {.pos = {0, 0, 0}, .pattern = 2, .jump = {5, 3, 0}}, 90},
      {"no speed stays whatever it names", {.pos = {0, 0, 0}, .pattern = 0, .speed = 0, .jump = {-5, 0, 0}, .other = {4, 0, 0}}, -90},
      {"a circle of radius 0", {.pos = {0, 0, 0}, .pattern = 1, .speed = 2, .swimRadius = 0, .jump = {0, 0, 0}}, 0},
      {"coincident line points", {.pos = {2, 0, 2}, .pattern = 0, .speed = 2, .jump = {2, 0, 2}, .other = {2, 0, 2}}, 0},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Shark* s = MakeShark(c.setup);
    Seconds(1.0f);
    const Vec3 p = s->Object().Position();
    EXPECT_NEAR(glm::distance(p, c.setup.pos), 0.0f, 1e-4f);
    EXPECT_NEAR(Yaw(s->Object()), c.yaw, 1e-3f);
    // Normalising a direction of length zero gives NaN, which would spread into the rotation.
    EXPECT_FALSE(std::isnan(s->Object().Rotation().w));
    w.Destroy(&s->Object());
    Frames(1);
  }
}

TEST_F(SharkScene, ItSeesOnlyPreyAlongItsSightLineFromOneAndAHalfAhead) {
  const struct {
    const char* name;
    std::string_view tag;
    float at;
    bool body, seen;
  } kCases[] = {
      {"too near", tags::Rescuer, 1.35f, true, false},
      {"just ahead", tags::Rescuer, 1.65f, true, true},
      {"a beast far", tags::Beast, 5.3f, true, true},
      {"beyond the view", tags::Rescuer, 5.7f, true, false},
      {"a rock", tags::Rock, 3, false, false},
      {"an untagged body", "Untagged", 3, true, false},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 2, .radius = 4, .jump = {0, 0, 10}});
    GameObject* prey = Body(c.tag, {0, 0.5f, c.at}, c.body);
    Frames(2);
    EXPECT_EQ(s->isDanger, c.seen);
    // Checked both ways: prey that must not be seen must not be kept as the target either.
    EXPECT_EQ(s->targetObj.Get() == prey, c.seen);
    w.Destroy(&s->Object());
    w.Destroy(prey);
    Frames(1);
  }
}

// The wall fills z from 2.75 to 3.25, between the start of the sight at 1.5 and the rescuer at 5.
// Sight therefore has to look past its first hit and pick out the prey among what lies on the
// line.
TEST_F(SharkScene, AWallBetweenDoesNotBlockItsSight) {
  Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 2, .radius = 6, .jump = {0, 0, 10}});
  GameObject* wall = w.CreateObject("wall");
  wall->SetPosition({0, 0.5f, 3});
  wall->AddComponent<BoxCollider>()->SetSize({3, 3, 0.5f});
  GameObject* r = Body(tags::Rescuer, {0, 0.5f, 5});
  Frames(2);
  EXPECT_EQ(s->targetObj.Get(), r);
}

TEST_F(SharkScene, AViewDistanceNotAboveZeroSeesNothingAndSaysSoOnce) {
  log::Capture cap;
  Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 2, .radius = -3, .jump = {0, 0, 10}});
  Body(tags::Rescuer, {0, 0.5f, -2.5f});  // where a backwards sight would reach
  Body(tags::Rescuer, {0, 0.5f, 2.0f});
  Frames(3);
  EXPECT_FALSE(s->isDanger);
  // Three frames have run with the same bad distance, yet the message must not be repeated each
  // frame.
  EXPECT_EQ(cap.CountErrors("Shark view distance not above 0"), 1);
}

TEST_F(SharkScene, TheLeapPassesOverTheJumpPointAtSixTenthsAndLandsBeyondIt) {
  Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 2, .radius = 4, .jump = {0, 0, 6}});
  // The shark gets a frame to itself before the prey appears, so the leap begins in a known frame.
  Frames(1);
  Body(tags::Rescuer, {0, 0.5f, 3});
  Frames(1);
  ASSERT_TRUE(s->isDanger);
  EXPECT_EQ(s->StateName(), "leaping");
  const float peak = 2.0f * s->jumpCurve.Evaluate(1.0f);
  // Starts huge, so a leap that never comes within 0.2 of the jump point fails the check too.
  float bestErr = 1e9f;
  // The limit of 70 frames ends the loop even if the shark never lands; the state check after it
  // then fails.
  for (int f = 0; f < 70 && s->StateName() == "leaping"; ++f) {
    Frames(1);
    const Vec3 p = s->Object().Position();
    if (std::abs(p.z - 6.0f) < 0.2f) bestErr = std::min(bestErr, std::abs(p.y - peak));
  }
  EXPECT_LT(bestErr, 0.15f);
  EXPECT_EQ(s->StateName(), "landed");
  EXPECT_NEAR(s->Object().Position().z, 9.0f, 0.3f);  // 1.5 times the distance
  // Landing does not make it harmless, though its attack range is switched off.
  EXPECT_TRUE(s->isDanger);
  EXPECT_FALSE(s->attackRange->Object().ActiveSelf());
  const Vec3 landed = s->Object().Position();
  Seconds(1.0f);
  EXPECT_EQ(s->Object().Position(), landed);  // stays, no second leap
}

TEST_F(SharkScene, ADangerousSharkKillsRescuersAndBeastsItTouchesAndAHarmlessOneNobody) {
  const struct {
    bool danger;
    bool dies;
  } kCases[] = {{false, false}, {true, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.danger);
    DeathLog::Clear();
    level->isGameLose = false;
    // With a radius of 0.1 the sight covers only 1.5 to 1.6 ahead and both walkers stand off to
    // the sides, so the shark finds no prey itself and the flag set below decides alone.
    Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 2, .radius = 0.1f, .jump = {0, 0, 10}});
    auto* r = CopyOf<Rescuer>("rescuer", {3, 0, 0});
    Beast* b = MakeBeast({-3, 0, 0});
    b->agent->canFindPath = false;
    Frames(2);
    s->isDanger = c.danger;
    // A shark kills through the collision handler, whereas props and steam holes go through the
    // trigger handler.
    r->OnCollisionEnter(Touching(&s->Object()));
    b->OnCollisionEnter(Touching(&s->Object()));
    EXPECT_EQ(r->isDead, c.dies);
    EXPECT_EQ(b->isDead(), c.dies);
    if (c.dies) {
      // The beast dies as well, although the rescuer's death before it has already lost the level.
      ASSERT_EQ(DeathLog::Entries().size(), 2u);
      EXPECT_EQ(DeathLog::Entries()[0].killer, "shark");
      EXPECT_EQ(DeathLog::Entries()[1].killer, "shark");
    }
    for (GameObject* o : {&s->Object(), &r->Object(), &b->Object()}) w.Destroy(o);
    Frames(1);
  }
}

TEST_F(SharkScene, ItsRecordKeepsItsPatternAndPoints) {
  const struct {
    int pattern;
    size_t points;
  } kCases[] = {{0, 2}, {1, 1}, {2, 0}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.pattern);
    Shark* s = MakeShark({.pos = {1, 0, 2}, .pattern = c.pattern, .speed = 1.5f, .swimRadius = 3, .radius = 5,
                          .jump = {4, 0, 4}, .other = {6, 0, 2}});
    const auto out = std::get<GimicJson>(s->ToJson());
    EXPECT_EQ(out.posArr.size(), c.points);
    // Loaded as a JSON level loads it: in a creation batch, before its creation callback.
    w.BeginBatch();
    GameObject* o = CreateTemplateCopy(w, "shark", gm->parent.Get());
    auto* t = o->GetComponent<Shark>();
    t->FromJson(out);
    w.EndBatch();
    const auto again = std::get<GimicJson>(t->ToJson());
    EXPECT_EQ(again.extends, out.extends);
    EXPECT_EQ(again.posArr, out.posArr);
    // The jump point comes back for every pattern, even for 2, which writes no points at all, so
    // it cannot travel in posArr alone.
    EXPECT_EQ(t->jumpPos(), Vec3(4, 0, 4));
    for (GameObject* x : {&s->Object(), o}) w.Destroy(x);
    Frames(1);
  }
}

// A line shark read from a record takes its place from the points, not from pos: with none given,
// the (3, 0, 3) goes unused. Both ends then coincide, and it must stay there without moving.
TEST_F(SharkScene, ALineRecordWithoutPointsPutsItAndBothPointsAtTheOrigin) {
  GameObject* o = CreateTemplateCopy(w, "shark", gm->parent.Get());
  auto* s = o->GetComponent<Shark>();
  GimicJson j;
  j.type = GimicType::shark;
  j.pos = {3, 0, 3};
  SharkJson sj;
  sj.pattern = 0;
  sj.speed = 1;
  j.SetExtends(sj);
  s->FromJson(j);
  EXPECT_EQ(s->Object().Position(), Vec3(0));
  EXPECT_EQ(s->targetPos0(), Vec3(0));
  EXPECT_EQ(s->targetPos1(), Vec3(0));
  Seconds(0.5f);
  EXPECT_EQ(s->Object().Position(), Vec3(0));
}

// The markers hang under the game manager's parent and not under the shark, so destroying its
// object does not take them along by itself; the shark has to see to their removal.
TEST_F(SharkScene, ItsMarkersGoWithIt) {
  Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 0, .other = {3, 0, 0}});
  Frames(1);
  EXPECT_EQ(ChildrenNamed(*gm->parent.Get(), "SharkJumpPos"), 1);
  EXPECT_EQ(ChildrenNamed(*gm->parent.Get(), "SharkTargetPos0"), 1);
  EXPECT_EQ(ChildrenNamed(*gm->parent.Get(), "SharkTargetPos1"), 1);
  w.Destroy(&s->Object());
  Frames(1);
  EXPECT_EQ(ChildrenNamed(*gm->parent.Get(), "SharkJumpPos"), 0);
  EXPECT_EQ(ChildrenNamed(*gm->parent.Get(), "SharkTargetPos1"), 0);
}

}  // namespace
}  // namespace ri

namespace ri {
namespace {

// The jump point is 4 away and the landing 6, so the rescuers stand at 2, 4 and 5.2. The leap
// starts for each of them, but at 2 the shark is already too high to touch. No handler is called
// by hand here; the contact has to come from the moving shark.
TEST_F(SharkScene, ItsLeapFliesOverTheNearWaterAndStrikesFromTheJumpPointOn) {
  const struct {
    float at;  // where the rescuer stands, as a fraction of the way to the jump point
    bool dies;
  } kCases[] = {{0.5f, false}, {1.0f, true}, {1.3f, true}};
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.at);
    DeathLog::Clear();
    level->isGameLose = false;
    // A radius of 8 carries the sight to 9.5, so all three places are in view.
    Shark* s = MakeShark({.pos = {0, 0, 0}, .pattern = 2, .radius = 8, .jump = {0, 0, 4}});
    auto* r = CopyOf<Rescuer>("rescuer", {0, 0, 4 * c.at});
    // Moved by its position 0.07 units a frame, the shark must still touch it.
    for (int f = 0; f < 90 && !r->isDead; ++f) Frames(1);
    EXPECT_EQ(r->isDead, c.dies);
    if (c.dies) {
      ASSERT_FALSE(DeathLog::Entries().empty());
      EXPECT_EQ(DeathLog::Entries()[0].killer, "shark");
    }
    w.Destroy(&s->Object());
    w.Destroy(&r->Object());
    Frames(1);
  }
}

}  // namespace
}  // namespace ri
