// Contact events: which pairs report, in which order, and what they carry.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsTestUtil.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

using test::FindPair;
using test::kStep;
using test::MakeBody;
using test::MakeBox;

// Each test builds a small physics world, advances it with Step, and looks in the events that Step
// returns for the pair of colliders under test. Table-driven cases settle which kinds of collider
// report each other, with and without ground layers. The remaining tests follow a pair over
// several steps to check the order of enter, stay and exit, the data an event carries, and the
// effect of teleports, trigger switches, removal and layer changes. Contacts are found at the
// start of a step, so poses and flags must be set before the Step call that is expected to show
// their effect.
PhysicsSettings NoGravity() {
  PhysicsSettings s;
  s.gravity = glm::vec3(0.0f);
  return s;
}

// --- Which pairs report -----------------------------------------------------

enum class Kind { staticSolid, staticTrigger, dynamicBody, frozenBody, kinematicBody, frozenTrigger };

// `name` becomes the last part of the generated test name, so it must be unique in its table and
// hold only letters, digits and underscores. `trigger` is not looked at when `reports` is false.
struct PairCase {
  const char* name;
  Kind a;
  Kind b;
  bool reports;
  bool trigger;
};

// A unit box of the given kind at `position`.
ColliderId MakeKind(PhysicsWorld& world, Kind kind, glm::vec3 position) {
  // Kinds without a body put the position on the collider itself. Kinds with a body put it on the
  // body and leave the collider at the body's origin, as a collider's position is relative to its
  // body; giving it to both would move the box twice as far.
  switch (kind) {
    case Kind::staticSolid:
      return MakeBox(world, position, glm::vec3(1.0f));
    case Kind::staticTrigger:
      return MakeBox(world, position, glm::vec3(1.0f), {}, true);
    case Kind::dynamicBody:
      return MakeBox(world, {}, glm::vec3(1.0f), MakeBody(world, position));
    case Kind::frozenBody:
      return MakeBox(world, {}, glm::vec3(1.0f), MakeBody(world, position, true));
    case Kind::kinematicBody:
      return MakeBox(world, {}, glm::vec3(1.0f), MakeBody(world, position, false, BodyType::kinematic));
    case Kind::frozenTrigger:
      return MakeBox(world, {}, glm::vec3(1.0f), MakeBody(world, position, true), true);
  }
  // Reached only for a value outside the enumerators. With no default case, a compiler that checks
  // enum switches can point out a kind added later and not handled here.
  return {};
}

class PairKinds : public ::testing::TestWithParam<PairCase> {};

// The unit boxes sit at x = 0 and x = 0.5, so they overlap by half their width from the first
// step. A missing event is therefore due to the kinds of the two sides, not to their distance.
TEST_P(PairKinds, OverlappingPairReportsAsExpected) {
  const PairCase& p = GetParam();
  PhysicsWorld world(NoGravity());
  const ColliderId a = MakeKind(world, p.a, {0.0f, 0.0f, 0.0f});
  const ColliderId b = MakeKind(world, p.b, {0.5f, 0.0f, 0.0f});
  ContactEvent scratch;
  const ContactEvent* e = FindPair(world.Step(kStep), a, b, scratch);
  if (!p.reports) {
    EXPECT_EQ(e, nullptr);
    // The second step's events are dropped and the third step must report nothing at all, so a
    // pair that turns up late or keeps reporting is caught as well.
    world.Step(kStep);
    EXPECT_TRUE(world.Step(kStep).empty());
    return;
  }
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::enter);
  EXPECT_EQ(e->trigger, p.trigger);
  // The event is expected with `a` as side A, whichever collider was made first. For a collider
  // without a body, the body compared here is the none id.
  EXPECT_EQ(e->bodyA, world.ColliderBody(a));
  EXPECT_EQ(e->bodyB, world.ColliderBody(b));
}

// Two solids report when at least one of them has a dynamic body, frozen or not. Once a trigger is
// involved, a body of any type on either side is enough: kinematic against a static solid is
// silent, but kinematic against a static trigger reports. Two sides without bodies stay silent in
// every combination.
INSTANTIATE_TEST_SUITE_P(
    Table, PairKinds,
    ::testing::Values(PairCase{"dynamicVsStatic", Kind::dynamicBody, Kind::staticSolid, true, false},
                      PairCase{"dynamicVsDynamic", Kind::dynamicBody, Kind::dynamicBody, true, false},
                      PairCase{"frozenVsStatic", Kind::frozenBody, Kind::staticSolid, true, false},
                      PairCase{"frozenVsFrozen", Kind::frozenBody, Kind::frozenBody, true, false},
                      PairCase{"frozenVsKinematic", Kind::frozenBody, Kind::kinematicBody, true, false},
                      PairCase{"kinematicVsDynamic", Kind::kinematicBody, Kind::dynamicBody, true, false},
                      PairCase{"frozenVsStaticTrigger", Kind::frozenBody, Kind::staticTrigger, true, true},
                      PairCase{"dynamicVsStaticTrigger", Kind::dynamicBody, Kind::staticTrigger, true, true},
                      PairCase{"kinematicVsStaticTrigger", Kind::kinematicBody, Kind::staticTrigger, true, true},
                      PairCase{"bodyTriggerVsStaticTrigger", Kind::frozenTrigger, Kind::staticTrigger, true, true},
                      PairCase{"bodyTriggerVsStatic", Kind::frozenTrigger, Kind::staticSolid, true, true},
                      PairCase{"bodyTriggerVsFrozen", Kind::frozenTrigger, Kind::frozenBody, true, true},
                      PairCase{"kinematicVsStatic", Kind::kinematicBody, Kind::staticSolid, false, false},
                      PairCase{"kinematicVsKinematic", Kind::kinematicBody, Kind::kinematicBody, false, false},
                      PairCase{"staticVsStaticTrigger", Kind::staticSolid, Kind::staticTrigger, false, false},
                      PairCase{"staticVsStatic", Kind::staticSolid, Kind::staticSolid, false, false},
                      PairCase{"staticTriggerVsStaticTrigger", Kind::staticTrigger, Kind::staticTrigger, false,
                               false}),
    [](const ::testing::TestParamInfo<PairCase>& param) { return std::string(param.param.name); });

// --- Ground layers: static ground meets free bodies only ---------------------

PhysicsSettings GroundFloor(glm::vec3 gravity = glm::vec3(0.0f)) {
  PhysicsSettings s;
  s.gravity = gravity;
  // Ground layers are given by name while colliders take an index, so the tests put the ground on
  // the matching layer through LayerIndex("Floor").
  s.groundLayers = {"Floor"};
  return s;
}

// `other` is the collider that meets the ground; `groundIsTrigger` makes the ground itself a
// trigger instead of a solid.
struct GroundCase {
  const char* name;
  Kind other;
  bool groundIsTrigger;
  bool reports;
};

class GroundPairs : public ::testing::TestWithParam<GroundCase> {};

// The ground box is at the origin and the other one at x = 0.5, the same overlap as in PairKinds,
// so differences from that table come from the ground layer alone.
TEST_P(GroundPairs, OnlyFreeBodiesMeetTheGround) {
  const GroundCase& p = GetParam();
  PhysicsWorld world(GroundFloor());
  const ColliderId ground =
      MakeBox(world, {}, glm::vec3(1.0f), {}, p.groundIsTrigger, world.LayerIndex("Floor"));
  const ColliderId other = MakeKind(world, p.other, {0.5f, 0.0f, 0.0f});
  ContactEvent scratch;
  EXPECT_EQ(FindPair(world.Step(kStep), ground, other, scratch) != nullptr, p.reports);
}

// Against solid ground only the free dynamic body reports; a frozen body and its trigger, which do
// report against an ordinary static solid, are left out. The last row repeats the frozen body with
// the ground as a trigger and the result flips, so the exception covers solid ground only.
INSTANTIATE_TEST_SUITE_P(
    Table, GroundPairs,
    ::testing::Values(GroundCase{"dynamicBody", Kind::dynamicBody, false, true},
                      GroundCase{"frozenBody", Kind::frozenBody, false, false},
                      GroundCase{"frozenBodysTrigger", Kind::frozenTrigger, false, false},
                      GroundCase{"kinematicBody", Kind::kinematicBody, false, false},
                      GroundCase{"groundTriggerStillSeesFrozen", Kind::frozenBody, true, true}),
    [](const ::testing::TestParamInfo<GroundCase>& param) { return std::string(param.param.name); });

// Counterpart to the frozenBody row above: same settings and same overlap, but the static box is
// on layer 0. This catches a ground rule that drops frozen bodies against all static colliders.
TEST(PhysicsContacts, OtherLayersStillMeetFrozenBodies) {
  PhysicsWorld world(GroundFloor());
  const ColliderId rock = MakeBox(world, {}, glm::vec3(1.0f));  // "Default": not ground
  const ColliderId actor = MakeKind(world, Kind::frozenBody, {0.5f, 0.0f, 0.0f});
  ContactEvent scratch;
  EXPECT_NE(FindPair(world.Step(kStep), rock, actor, scratch), nullptr);
}

// A body frozen while resting on the ground and freed there: its pair with
// the ground must be made at once, or it would sink through.
TEST(PhysicsContacts, FreedBodyLandsOnTheGroundItRestedOn) {
  PhysicsWorld world(GroundFloor(glm::vec3(0.0f, -9.81f, 0.0f)));
  // The floor is 1 thick and centred at y = -0.5, so its top is at y = 0. A unit box centred at y
  // = 0.5 rests exactly on it.
  const ColliderId floor =
      MakeBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, {}, false, world.LayerIndex("Floor"));
  const BodyId body = MakeBody(world, {0.0f, 0.5f, 0.0f}, true);
  const ColliderId box = MakeBox(world, {}, glm::vec3(1.0f), body);
  ContactEvent scratch;
  for (int i = 0; i < 5; ++i) EXPECT_EQ(FindPair(world.Step(kStep), box, floor, scratch), nullptr);
  // SetFrozen comes after several steps without a pair, so the enter below can only come from the
  // body being freed, not from the colliders being new.
  ASSERT_TRUE(world.SetFrozen(body, false));
  const ContactEvent* e = FindPair(world.Step(kStep), box, floor, scratch);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::enter);
  // Enough steps for a missing or lost contact to show: without support the body would fall far
  // below 0.5.
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  EXPECT_NEAR(world.GetPose(body).position.y, 0.5f, 0.02f);
  // Frozen again: the pair goes at the next step.
  ASSERT_TRUE(world.SetFrozen(body, true));
  e = FindPair(world.Step(kStep), box, floor, scratch);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::exit);
  // The exit is reported once; the step after it has nothing left to say about the pair.
  EXPECT_EQ(FindPair(world.Step(kStep), box, floor, scratch), nullptr);
}

// The three boxes are only 0.3 apart and overlap one another. One is a trigger, so both solid
// against solid and trigger against solid within a body are covered.
TEST(PhysicsContacts, CollidersOfOneBodyNeverReport) {
  PhysicsWorld world(NoGravity());
  const BodyId body = MakeBody(world, {}, true);
  MakeBox(world, {0.0f, 0.0f, 0.0f}, glm::vec3(1.0f), body);
  MakeBox(world, {0.3f, 0.0f, 0.0f}, glm::vec3(1.0f), body);
  MakeBox(world, {0.0f, 0.3f, 0.0f}, glm::vec3(1.0f), body, true);
  EXPECT_TRUE(world.Step(kStep).empty());
}

// All user values differ (11 for the body, 12, 21 and 31 for the colliders), so a swapped side or
// a body value in a collider's place fails the checks.
TEST(PhysicsContacts, EventCarriesBothSidesForTheTagRule) {
  PhysicsWorld world(NoGravity());
  const BodyId rescuer = MakeBody(world, {}, true, BodyType::dynamic, /*user*/ 11);
  const ColliderId rescuerBox = MakeBox(world, {}, glm::vec3(1.0f), rescuer, false, 0, /*user*/ 12);
  const ColliderId cave = MakeBox(world, {0.5f, 0.0f, 0.0f}, glm::vec3(1.0f), {}, true, 0, /*user*/ 21);
  const ColliderId rock = MakeBox(world, {-0.5f, 0.0f, 0.0f}, glm::vec3(1.0f), {}, false, 0, /*user*/ 31);
  const auto events = world.Step(kStep);
  // Both results are read side by side below, so each lookup has its own scratch event.
  ContactEvent s1, s2;
  const ContactEvent* trigger = FindPair(events, rescuerBox, cave, s1);
  const ContactEvent* collision = FindPair(events, rescuerBox, rock, s2);
  ASSERT_NE(trigger, nullptr);
  ASSERT_NE(collision, nullptr);
  EXPECT_EQ(trigger->colliderUserA, 12u);
  EXPECT_EQ(trigger->bodyUserA, 11u);
  EXPECT_EQ(trigger->colliderUserB, 21u);
  EXPECT_TRUE(trigger->bodyB.IsNone());
  // Triggers name the collider's owner, collisions the body's owner.
  EXPECT_EQ(trigger->OwnerA(), 12u);
  EXPECT_EQ(trigger->OwnerB(), 21u);
  EXPECT_EQ(collision->OwnerA(), 11u);
  // The rock has no body, so even for a collision its owner is the collider's own value, 31.
  EXPECT_EQ(collision->OwnerB(), 31u);
  // The normal points from B (the rock, on the -x side) toward A.
  EXPECT_GT(collision->normal.x, 0.9f);
}

// --- Order across steps ------------------------------------------------------

class ContactOrder : public ::testing::TestWithParam<bool> {};

// A frozen box teleported into a static collider, kept there, teleported away.
TEST_P(ContactOrder, EnterStayExitFollowTeleports) {
  const bool trigger = GetParam();
  PhysicsWorld world(NoGravity());
  const ColliderId target = MakeBox(world, {}, glm::vec3(1.0f), {}, trigger);
  // Frozen, so that in the solid case the overlap cannot push the box out of the target and end
  // the contact early.
  const BodyId mover = MakeBody(world, {5.0f, 0.0f, 0.0f}, true);
  const ColliderId moverBox = MakeBox(world, {}, glm::vec3(0.5f), mover);

  std::vector<std::vector<ContactPhase>> seen;
  // Adds one entry to `seen` for each step, an empty one when nothing was reported, so the
  // comparison at the end also checks in which step each phase came. A failed ASSERT leaves only
  // this lambda, and that step then has no entry.
  auto step = [&] {
    std::vector<ContactPhase> phases;
    ContactEvent scratch;
    for (const ContactEvent& e : world.Step(kStep)) {
      // Each event is looked up alone as a span of one, which proves that it belongs to this pair
      // and that no other pair reported.
      ASSERT_NE(FindPair(std::span(&e, 1), moverBox, target, scratch), nullptr);
      EXPECT_EQ(e.trigger, trigger);
      phases.push_back(e.phase);
    }
    seen.push_back(phases);
  };
  step();
  // The mover's half size is 0.25, so at x = 0.3 it covers 0.05 to 0.55 and reaches into the
  // target, which ends at 0.5.
  world.SetPose(mover, {0.3f, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0));
  step();
  step();
  world.SetPosition(mover, {0.2f, 0.1f, 0.0f});  // moved while inside
  step();
  world.SetPosition(mover, {10.0f, 0.0f, 0.0f});  // teleported away
  step();
  step();
  using P = ContactPhase;
  // One entry per step() call: apart at x = 5, teleported in, left there, moved while still
  // inside, teleported out, left away. Moving inside the target must give a stay, not an exit and
  // a new enter.
  const std::vector<std::vector<P>> expected = {{}, {P::enter}, {P::stay}, {P::stay}, {P::exit}, {}};
  EXPECT_EQ(seen, expected);
}

INSTANTIATE_TEST_SUITE_P(TriggerAndSolid, ContactOrder, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& p) { return std::string(p.param ? "trigger" : "solid"); });

// Both colliders are triggers, and the pair reports only because one of them has a body. The raft
// reaches to z = 1, so at z = 30 the pair is far apart and the very next step must report the
// exit.
TEST(PhysicsContacts, TriggerAttachedToFrozenBodyExitsAfterTeleport) {
  PhysicsWorld world(NoGravity());
  const ColliderId raft = MakeBox(world, {}, glm::vec3(2.0f), {}, true);
  const BodyId beast = MakeBody(world, {}, true);
  const ColliderId beastTrigger = MakeBox(world, {}, glm::vec3(0.5f), beast, true);
  ContactEvent s;
  EXPECT_EQ(FindPair(world.Step(kStep), beastTrigger, raft, s)->phase, ContactPhase::enter);
  world.SetPosition(beast, {0.0f, 0.0f, 30.0f});
  const ContactEvent* e = FindPair(world.Step(kStep), beastTrigger, raft, s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::exit);
}

// A trigger without a body moved by code (a tornado) over a frozen body.
TEST(PhysicsContacts, StaticTriggerMovedByCodeEntersStaysAndExits) {
  PhysicsWorld world(NoGravity());
  const ColliderId tornado = test::MakeSphere(world, {-5.0f, 0.0f, 0.0f}, 0.6f, {}, true);
  const BodyId rescuer = MakeBody(world, {}, true);
  const ColliderId body = MakeBox(world, {}, glm::vec3(0.5f), rescuer);
  const glm::quat none(1, 0, 0, 0);
  std::vector<ContactPhase> phases;
  // The sphere's radius is 0.6 and the box's half size 0.25, so they touch while x is within 0.85
  // of the origin. The six positions give nothing, enter, stay, stay, exit, nothing; steps without
  // an event add no phase, which leaves four.
  for (float x : {-3.0f, -0.5f, 0.0f, 0.5f, 3.0f, 5.0f}) {
    world.SetColliderPose(tornado, {x, 0.0f, 0.0f}, none);
    ContactEvent s;
    if (const ContactEvent* e = FindPair(world.Step(kStep), body, tornado, s)) phases.push_back(e->phase);
  }
  using P = ContactPhase;
  EXPECT_EQ(phases, (std::vector<P>{P::enter, P::stay, P::stay, P::exit}));
}

// Triggers attached to a free body follow it as it falls.
TEST(PhysicsContacts, TriggerOnAFallingBodyFollowsIt) {
  PhysicsWorld world;
  const ColliderId water = MakeBox(world, {0.0f, -2.0f, 0.0f}, {4.0f, 1.0f, 4.0f}, {}, true);
  const BodyId scrap = MakeBody(world, {0.0f, 2.0f, 0.0f});
  // This solid sphere hangs lower than the sensor and reaches the water first. The lookup below
  // asks for the sensor's pair, so the earlier events do not end the loop.
  test::MakeSphere(world, {}, 0.2f, scrap);
  const ColliderId sensor = test::MakeSphere(world, {0.0f, 0.5f, 0.0f}, 0.1f, scrap, true);
  const ContactEvent* e = nullptr;
  ContactEvent s;
  // Stops at the first event for the sensor; the limit of 200 steps keeps a missing event from
  // looping forever.
  for (int i = 0; i < 200 && !e; ++i) e = FindPair(world.Step(kStep), sensor, water, s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::enter);
  // The sensor's bottom (0.4 above the origin) meets the water's top (-1.5)
  // once the origin is at -1.9; contacts are found at the start of a step,
  // so the step that reports it has moved the body on by one more step's
  // fall (under 0.2 at this speed).
  const float y = world.GetPose(scrap).position.y;
  EXPECT_LE(y, -1.9f);
  // Two steps' fall are allowed: up to one for passing -1.9 before a step begins and finds the
  // contact, and one for the move in the step that reports it. The accepted range is thus -2.3 to
  // -1.9.
  EXPECT_GE(y, -1.9f - 2 * 0.2f);
  EXPECT_NEAR(world.GetColliderWorldPose(sensor).position.y, world.GetPose(scrap).position.y + 0.5f, 1e-5f);
}

TEST(PhysicsContacts, FallingBodyEntersAndStaysOnTheFloor) {
  PhysicsWorld world;
  const ColliderId floor = MakeBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  // The box starts with its bottom at y = 0.5, half a unit above the floor's top at 0, so the
  // first steps report nothing and add no phase.
  const BodyId body = MakeBody(world, {0.0f, 1.0f, 0.0f});
  const ColliderId box = MakeBox(world, {}, glm::vec3(1.0f), body);
  std::vector<ContactPhase> phases;
  for (int i = 0; i < 100; ++i) {
    ContactEvent s;
    if (const ContactEvent* e = FindPair(world.Step(kStep), box, floor, s)) phases.push_back(e->phase);
  }
  // front() on an empty vector is undefined, so the test has to stop here if no contact was seen.
  ASSERT_FALSE(phases.empty());
  EXPECT_EQ(phases.front(), ContactPhase::enter);
  // A resting contact does not flicker.
  EXPECT_EQ(std::count(phases.begin(), phases.end(), ContactPhase::enter), 1);
  EXPECT_EQ(std::count(phases.begin(), phases.end(), ContactPhase::exit), 0);
  EXPECT_NEAR(world.GetPose(body).position.y, 0.5f, 0.02f);
}

TEST(PhysicsContacts, MakingABodyColliderATriggerSwitchesThePairKind) {
  PhysicsWorld world(NoGravity());
  const ColliderId block = MakeBox(world, {}, glm::vec3(1.0f));
  const BodyId body = MakeBody(world, {0.5f, 0.0f, 0.0f}, true);
  const ColliderId box = MakeBox(world, {}, glm::vec3(1.0f), body);
  // Creates the solid contact that the switch has to end. Without this step there would be no
  // earlier pair, and so no exit.
  world.Step(kStep);
  ASSERT_TRUE(world.SetTrigger(box, true));
  const auto events = world.Step(kStep);
  ASSERT_EQ(events.size(), 2u);
  // The old solid contact ends before the new trigger contact begins, both within one step. Code
  // that tracks contacts by pair would otherwise drop the pair it has just entered.
  EXPECT_EQ(events[0].phase, ContactPhase::exit);
  EXPECT_FALSE(events[0].trigger);
  EXPECT_EQ(events[1].phase, ContactPhase::enter);
  EXPECT_TRUE(events[1].trigger);
  ContactEvent s;
  const ContactEvent* stay = FindPair(world.Step(kStep), box, block, s);
  ASSERT_NE(stay, nullptr);
  EXPECT_EQ(stay->phase, ContactPhase::stay);
  EXPECT_TRUE(stay->trigger);
}

// A collider that leaves the world between steps is forgotten: no exit, no
// further events; coming back it enters afresh.
TEST(PhysicsContacts, DisabledOrDestroyedCollidersAreForgottenWithoutExit) {
  PhysicsWorld world(NoGravity());
  const ColliderId star = MakeBox(world, {}, glm::vec3(1.0f), {}, true);
  const ColliderId heart = MakeBox(world, {0.0f, 0.2f, 0.0f}, glm::vec3(1.0f), {}, true);
  const BodyId body = MakeBody(world, {0.3f, 0.0f, 0.0f}, true);
  const ColliderId box = MakeBox(world, {}, glm::vec3(1.0f), body);
  // One event for the body's box with each trigger. The two triggers overlap each other too, but
  // neither has a body, so that pair is silent.
  EXPECT_EQ(world.Step(kStep).size(), 2u);

  world.SetEnabled(heart, false);
  world.DestroyCollider(star);
  EXPECT_TRUE(world.Step(kStep).empty());
  EXPECT_TRUE(world.Step(kStep).empty());

  // Only the heart comes back, as the star was destroyed. Its contact starts with enter, not stay,
  // because the earlier one was forgotten when it was disabled.
  world.SetEnabled(heart, true);
  const auto events = world.Step(kStep);
  ASSERT_EQ(events.size(), 1u);
  ContactEvent s;
  ASSERT_NE(FindPair(events, box, heart, s), nullptr);
  EXPECT_EQ(events[0].phase, ContactPhase::enter);

  // A destroyed body's colliders stay as static colliders: static against
  // static reports nothing, and nothing exits.
  world.DestroyBody(body);
  EXPECT_TRUE(world.Step(kStep).empty());
  EXPECT_TRUE(world.IsValid(box));
  EXPECT_TRUE(world.ColliderBody(box).IsNone());
}

// Colliders of a compound body are told apart in events, on both sides.
TEST(PhysicsContacts, CompoundChildrenAreIdentified) {
  PhysicsWorld world(NoGravity());
  const BodyId one = MakeBody(world, {}, true);
  const ColliderId oneLeft = MakeBox(world, {-1.0f, 0.0f, 0.0f}, glm::vec3(0.5f), one);
  const ColliderId oneRight = MakeBox(world, {1.0f, 0.0f, 0.0f}, glm::vec3(0.5f), one);
  const BodyId two = MakeBody(world, {2.0f, 0.0f, 0.0f}, true);
  MakeBox(world, {3.0f, 0.0f, 0.0f}, glm::vec3(0.5f), two);                             // at x = 5
  const ColliderId twoBack = MakeBox(world, {-0.8f, 0.0f, 0.0f}, glm::vec3(0.5f), two);  // at x = 1.2
  const ColliderId gate = MakeBox(world, {-1.2f, 0.0f, 0.0f}, glm::vec3(0.5f), {}, true);

  // Only two pairs overlap, each by 0.3: oneRight (0.75 to 1.25) with twoBack (0.95 to 1.45), and
  // oneLeft (-1.25 to -0.75) with the gate (-1.45 to -0.95). An event naming the wrong child of
  // either body would fail a lookup.
  const auto events = world.Step(kStep);
  ASSERT_EQ(events.size(), 2u);
  ContactEvent s;
  EXPECT_NE(FindPair(events, oneRight, twoBack, s), nullptr);
  EXPECT_NE(FindPair(events, oneLeft, gate, s), nullptr);
}

// --- Layers -----------------------------------------------------------------

TEST(PhysicsContacts, LayerMatrixChangesTakeEffectOnTouchingPairs) {
  // NoGravity() names no ground layers, so the frozen body is expected to meet a solid on "Floor"
  // here, unlike in GroundPairs.
  PhysicsWorld world(NoGravity());
  const int floor = world.LayerIndex("Floor");
  const ColliderId block = MakeBox(world, {}, glm::vec3(1.0f), {}, false, floor);
  const BodyId body = MakeBody(world, {0.5f, 0.0f, 0.0f}, true);
  const ColliderId box = MakeBox(world, {}, glm::vec3(1.0f), body);
  ContactEvent s;
  ASSERT_NE(FindPair(world.Step(kStep), box, block, s), nullptr);

  // Both colliders stay in the world, so switching the layers apart ends the contact with a proper
  // exit, unlike disabling or destroying a collider.
  world.SetLayersCollide(0, floor, false);
  const ContactEvent* e = FindPair(world.Step(kStep), box, block, s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::exit);
  EXPECT_TRUE(world.Step(kStep).empty());

  // The layers are given in the opposite order to the call above, which must still undo it: the
  // setting holds for both directions.
  world.SetLayersCollide(floor, 0, true);
  e = FindPair(world.Step(kStep), box, block, s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::enter);
}

// A body whose lower collider is on a layer the floor ignores comes to rest
// on its upper collider.
TEST(PhysicsContacts, LayersApplyToEachColliderOfACompoundBody) {
  PhysicsWorld world;
  const int ghost = world.RegisterLayer("Ghost");
  world.SetLayersCollide(ghost, world.LayerIndex("Floor"), false);
  // Layer 1 is "Floor", the index whose collision with "Ghost" was just switched off.
  const ColliderId floor = MakeBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f}, {}, false, 1);
  const BodyId body = MakeBody(world, {0.0f, 2.0f, 0.0f});
  const ColliderId upper = MakeBox(world, {}, glm::vec3(1.0f), body);
  // This box hangs directly below the upper one. If it met the floor, the body would stop at y =
  // 1.5; as it is ignored, it sinks in and the upper box stops the body at 0.5.
  const ColliderId lower = MakeBox(world, {0.0f, -1.0f, 0.0f}, glm::vec3(1.0f), body, false, ghost);
  bool lowerTouched = false;
  bool upperTouched = false;
  for (int i = 0; i < 150; ++i) {
    ContactEvent s;
    const auto events = world.Step(kStep);
    // Results are gathered over all steps, so even a single brief touch of the lower box is
    // remembered.
    lowerTouched |= FindPair(events, lower, floor, s) != nullptr;
    upperTouched |= FindPair(events, upper, floor, s) != nullptr;
  }
  EXPECT_FALSE(lowerTouched);
  EXPECT_TRUE(upperTouched);
  EXPECT_NEAR(world.GetPose(body).position.y, 0.5f, 0.05f);
}

}  // namespace
}  // namespace ri
