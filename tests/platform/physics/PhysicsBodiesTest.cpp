// Bodies: freezing, forces, centre of mass, stale ids, determinism.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsTestUtil.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

using test::kStep;
using test::MakeBody;
using test::MakeBox;
using test::MakeSphere;

// Without gravity, a velocity read after a step comes from what the test itself applied, so it can
// be compared with a plain formula.
PhysicsSettings NoGravity() {
  PhysicsSettings s;
  s.gravity = glm::vec3(0.0f);
  return s;
}

// Angular damping is switched off so that spin can be compared with the undamped formula. The unit
// cube gives the body its inertia, mass / 6 about each axis, which the torque tests use in their
// expected values.
BodyId FreeCube(PhysicsWorld& world, glm::vec3 position, float mass = 1.0f) {
  BodyDesc d;
  d.position = position;
  d.mass = mass;
  d.angularDamping = 0.0f;
  const BodyId body = world.CreateBody(d);
  MakeBox(world, {}, glm::vec3(1.0f), body);
  return body;
}

void ExpectVec(const glm::vec3& actual, const glm::vec3& expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// --- Frozen bodies ----------------------------------------------------------

TEST(PhysicsBodies, FrozenBodyIgnoresGravityForcesAndContacts) {
  PhysicsWorld world;
  MakeBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  const glm::vec3 start(0.0f, 0.2f, 0.0f);  // sunk into the floor: contacts cannot push it either
  const glm::quat turn = glm::angleAxis(0.3f, glm::vec3(0, 1, 0));
  const BodyId body = MakeBody(world, start, true);
  world.SetPose(body, start, turn);
  MakeBox(world, {}, glm::vec3(1.0f), body);
  // The three calls cover a continuous force, an instant velocity change off the centre and a
  // torque. They are repeated before each step because forces last for one step.
  for (int i = 0; i < 50; ++i) {
    world.AddForce(body, {100.0f, 500.0f, 0.0f});
    world.AddForce(body, {3.0f, 0.0f, 0.0f}, ForceMode::velocityChange, start + glm::vec3(0, 1, 0));
    world.AddTorque(body, {0.0f, -1600.0f, 0.0f});
    world.Step(kStep);
  }
  const Pose pose = world.GetPose(body);
  // Exact equality on purpose: a frozen body's pose must come back bit for bit, and a tolerance
  // would hide a slow drift over the 50 steps.
  EXPECT_EQ(pose.position, start);
  EXPECT_EQ(pose.rotation, turn);
  EXPECT_EQ(world.GetVelocity(body), glm::vec3(0.0f));
  EXPECT_EQ(world.GetAngularVelocity(body), glm::vec3(0.0f));
}

TEST(PhysicsBodies, FreedBodyFallsUnderGravity) {
  PhysicsWorld world;
  const glm::vec3 start(0.0f, 10.0f, 0.0f);
  const BodyId body = MakeBody(world, start, true);
  MakeBox(world, {}, glm::vec3(1.0f), body);
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  // Ten frozen steps must leave no trace. If gravity had been building up speed meanwhile, the
  // fall measured below would start too fast and miss the formula.
  ASSERT_EQ(world.GetPose(body).position, start);

  ASSERT_TRUE(world.SetFrozen(body, false));
  const int n = 25;
  for (int i = 0; i < n; ++i) world.Step(kStep);
  // Semi-implicit Euler: v_k = -g k dt, y_n = y0 - g dt² n (n + 1) / 2.
  EXPECT_NEAR(world.GetVelocity(body).y, -9.81f * n * kStep, 1e-4f);
  // With a step of 0.02 and n = 25 the speed reaches 9.81 * 0.5 = 4.905, and the drop is 9.81 *
  // 0.0004 * 325 = 1.275, so the body ends near y = 8.725. Plain g t² / 2 would give 1.226, which
  // is outside the tolerance.
  EXPECT_NEAR(world.GetPose(body).position.y, start.y - 9.81f * kStep * kStep * n * (n + 1) / 2.0f, 1e-3f);
}

TEST(PhysicsBodies, FreedBodyTumblesFromAnOffCentrePush) {
  PhysicsWorld world;
  const BodyId body = MakeBody(world, {0.0f, 5.0f, 0.0f}, true);
  MakeBox(world, {}, {0.3f, 1.0f, 0.3f}, body);
  world.SetFrozen(body, false);
  // The push acts 0.5 above the centre. Its upward part is parallel to that arm and adds no spin;
  // the z part gives 0.5 * 2 = 1 about x.
  world.AddForce(body, {0.0f, 2.0f, 2.0f}, ForceMode::velocityChange, glm::vec3(0.0f, 5.5f, 0.0f));
  for (int i = 0; i < 10; ++i) world.Step(kStep);
  EXPECT_GT(glm::length(world.GetAngularVelocity(body)), 0.9f);  // r × Δv = (1, 0, 0), slightly damped
  // w is the cosine of half the turn. About 1 rad/s over 0.2 s turns the body by 0.2 rad, so w is
  // near 0.995. The absolute value is taken because q and -q are the same rotation.
  EXPECT_LT(std::abs(world.GetPose(body).rotation.w), 0.999f);
}

// A frozen body moved into a free one pushes it out of its way.
TEST(PhysicsBodies, FrozenBodyPushesFreeBodies) {
  PhysicsWorld world;
  MakeBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  const BodyId scrap = MakeBody(world, {0.0f, 0.1f, 0.0f});
  MakeBox(world, {}, glm::vec3(0.2f), scrap);
  const BodyId rescuer = MakeBody(world, {-1.0f, 0.0f, 0.0f}, true);
  // The box is raised by half its height, so the body's origin is at its feet and its underside is
  // level with the floor's top at y = 0.
  MakeBox(world, {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f}, rescuer);
  // Lets the scrap settle first. The rescuer's right face is at x = -0.75 here, well short of the
  // scrap's left face at -0.1, so nothing is pushed yet.
  for (int i = 0; i < 30; ++i) world.Step(kStep);
  world.SetPosition(rescuer, {-0.2f, 0.0f, 0.0f});  // overlaps the scrap
  for (int i = 0; i < 30; ++i) world.Step(kStep);
  // The rescuer's right face is now at x = 0.05, so the scrap, 0.1 from centre to side, is fully
  // clear at x = 0.15. The bound of 0.1 allows for a little remaining overlap.
  EXPECT_GT(world.GetPose(scrap).position.x, 0.1f);
  // The push goes one way: the frozen body must stay exactly where it was put, with no recoil from
  // the contact.
  EXPECT_EQ(world.GetPose(rescuer).position, glm::vec3(-0.2f, 0.0f, 0.0f));
}

// Velocities set while frozen wait for the body to be freed; a step while
// still frozen clears them.
TEST(PhysicsBodies, VelocitySetWhileFrozenIsHeldUntilFreed) {
  PhysicsWorld world(NoGravity());
  const BodyId body = MakeBody(world, {}, true);
  MakeBox(world, {}, glm::vec3(1.0f), body);
  world.SetVelocity(body, {1.0f, 0.0f, 0.0f});
  EXPECT_EQ(world.GetVelocity(body), glm::vec3(1.0f, 0.0f, 0.0f));
  world.SetFrozen(body, false);
  world.Step(kStep);
  // One step of 0.02 at speed 1 moves the body 0.02, which shows that the velocity given while
  // frozen was used once the body was freed.
  EXPECT_NEAR(world.GetPose(body).position.x, 0.02f, 1e-6f);

  world.SetFrozen(body, true);
  world.SetVelocity(body, {0.0f, 4.0f, 0.0f});
  // This step runs while the body is still frozen and drops the velocity of 4, so freeing it
  // afterwards finds it at rest.
  world.Step(kStep);
  world.SetFrozen(body, false);
  EXPECT_EQ(world.GetVelocity(body), glm::vec3(0.0f));
}

// --- Forces -----------------------------------------------------------------

struct PushCase {
  // Used as the test name suffix, so it must be unique in the list and made of letters and digits.
  const char* name;
  float mass;
  glm::vec3 deltaV;
};

class VelocityChange : public ::testing::TestWithParam<PushCase> {};

TEST_P(VelocityChange, GivesExactlyTheVelocityWhateverTheMass) {
  PhysicsWorld world(NoGravity());
  const BodyId body = FreeCube(world, {}, GetParam().mass);
  world.AddForce(body, GetParam().deltaV, ForceMode::velocityChange);
  EXPECT_EQ(world.GetVelocity(body), glm::vec3(0.0f));  // applied by the next step
  world.Step(kStep);
  ExpectVec(world.GetVelocity(body), GetParam().deltaV, 1e-6f);
  // With no position given the push goes through the centre of mass, so it must cause no spin at
  // all.
  EXPECT_EQ(world.GetAngularVelocity(body), glm::vec3(0.0f));
}

// The list applies to both VelocityChange tests, the one above and the one below, since GoogleTest
// joins parameters and tests when it starts running. Masses from 0.2 to 5 would show up any
// division by mass, which this force mode must not do.
INSTANTIATE_TEST_SUITE_P(Masses, VelocityChange,
                         ::testing::Values(PushCase{"unitMass", 1.0f, {2.0f, 8.0f, -2.0f}},
                                           PushCase{"heavy", 5.0f, {2.0f, 8.0f, -2.0f}},
                                           PushCase{"light", 0.2f, {-0.4f, 1.6f, 0.4f}}),
                         [](const ::testing::TestParamInfo<PushCase>& p) { return std::string(p.param.name); });

TEST_P(VelocityChange, AtAPositionAlsoSpinsWhateverTheMass) {
  PhysicsWorld world(NoGravity());
  const BodyId body = FreeCube(world, {1.0f, 1.0f, 1.0f}, GetParam().mass);
  // Half a unit above the centre: the spin changes by r × Δv.
  const glm::vec3 r(0.0f, 0.5f, 0.0f);
  // The position is in world space, so the cube's own centre has to be added to r. For the
  // unitMass case r × Δv = (0, 0.5, 0) × (2, 8, -2) = (-1, 0, -1).
  world.AddForce(body, GetParam().deltaV, ForceMode::velocityChange, glm::vec3(1.0f) + r);
  world.Step(kStep);
  ExpectVec(world.GetVelocity(body), GetParam().deltaV, 1e-6f);
  ExpectVec(world.GetAngularVelocity(body), glm::cross(r, GetParam().deltaV), 1e-5f);
}

TEST(PhysicsBodies, ContinuousForceAtAPositionAlsoTurns) {
  PhysicsWorld world(NoGravity());
  const BodyId body = FreeCube(world, {}, 2.0f);
  // The numbers work out to Δv = 50 * 0.02 / 2 = 0.5. The torque is (0, 0.5, 0) × (50, 0, 0) = (0,
  // 0, -25), and with I = 2 / 6 the spin changes by -25 * 0.02 * 3 = -1.5 about z.
  world.AddForce(body, {50.0f, 0.0f, 0.0f}, ForceMode::force, glm::vec3(0.0f, 0.5f, 0.0f));
  world.Step(kStep);
  // Δv = F dt / m; Δω = (r × F) dt / I with I = m / 6.
  ExpectVec(world.GetVelocity(body), {50.0f * kStep / 2.0f, 0.0f, 0.0f}, 1e-5f);
  ExpectVec(world.GetAngularVelocity(body), {0.0f, 0.0f, -25.0f * kStep * 6.0f / 2.0f}, 1e-4f);
}

TEST(PhysicsBodies, ContinuousForceActsForOneStep) {
  PhysicsWorld world(NoGravity());
  const float mass = 2.0f;
  const BodyId body = FreeCube(world, {}, mass);
  world.AddForce(body, {6.0f, 0.0f, -2.0f});
  world.AddForce(body, {4.0f, 0.0f, -2.0f});  // forces of one step add up
  world.Step(kStep);
  // The two forces sum to (10, 0, -4), so one step at mass 2 gives (0.1, 0, -0.04).
  const glm::vec3 expected = glm::vec3(10.0f, 0.0f, -4.0f) * kStep / mass;
  ExpectVec(world.GetVelocity(body), expected, 1e-6f);
  // No force is added before this second step. The unchanged velocity shows that the first step
  // used up the stored forces; had they stayed, the velocity would double.
  world.Step(kStep);
  ExpectVec(world.GetVelocity(body), expected, 1e-6f);
}

TEST(PhysicsBodies, ContinuousTorqueActsForOneStep) {
  PhysicsWorld world(NoGravity());
  const BodyId body = FreeCube(world, {}, 1.0f);
  world.AddTorque(body, {0.0f, -1.0f, 0.0f});
  world.Step(kStep);
  // Δω = τ dt / I with I = m / 6 for a unit cube.
  ExpectVec(world.GetAngularVelocity(body), {0.0f, -6.0f * kStep, 0.0f}, 1e-5f);
  // As with forces, the torque must be gone after the step that used it: the spin stays at -0.12
  // and does not grow to -0.24.
  world.Step(kStep);
  ExpectVec(world.GetAngularVelocity(body), {0.0f, -6.0f * kStep, 0.0f}, 1e-5f);
}

// --- Centre of mass and poses -----------------------------------------------

TEST(PhysicsBodies, CentreOfMassFollowsTheColliders) {
  PhysicsWorld world;
  const glm::quat tilt = glm::angleAxis(1.5707964f, glm::vec3(0, 0, 1));
  const BodyId body = MakeBody(world, {2.0f, 0.0f, 0.0f}, true);
  world.SetPose(body, {2.0f, 0.0f, 0.0f}, tilt);
  // A capsule standing on the body's origin (a rescuer: pivot at the feet).
  ColliderDesc capsule;
  capsule.shape = ShapeType::capsule;
  capsule.radius = 0.25f;
  capsule.height = 1.0f;
  capsule.center = {0.0f, 0.5f, 0.0f};
  capsule.body = body;
  world.CreateCollider(capsule);
  // The quarter turn about z carries the local centre (0, 0.5, 0) to (-0.5, 0, 0), so the expected
  // world centre is (1.5, 0, 0).
  ExpectVec(world.WorldCenterOfMass(body), glm::vec3(2.0f, 0.0f, 0.0f) + tilt * glm::vec3(0.0f, 0.5f, 0.0f), 1e-5f);
  // The pose set by code reads back exactly.
  EXPECT_EQ(world.GetPose(body).position, glm::vec3(2.0f, 0.0f, 0.0f));
  // The centre of mass is away from the origin here, so a pose rebuilt from the centre could pick
  // up rounding. Exact equality rules that out for a pose set by code.
  EXPECT_EQ(world.GetPose(body).rotation, tilt);
}

TEST(PhysicsBodies, SolidCollidersCarryTheMassTriggersDoNot) {
  PhysicsWorld world;
  const BodyId body = MakeBody(world, {}, true);
  MakeBox(world, {1.0f, 0.0f, 0.0f}, glm::vec3(1.0f), body);
  const ColliderId second = MakeBox(world, {3.0f, 0.0f, 0.0f}, glm::vec3(1.0f), body);
  // A trigger well off the line of the two boxes: if it carried mass, the centre would rise above
  // y = 0.
  MakeSphere(world, {0.0f, 4.0f, 0.0f}, 1.0f, body, true);
  // Two equal boxes at x = 1 and x = 3 balance at x = 2.
  ExpectVec(world.WorldCenterOfMass(body), {2.0f, 0.0f, 0.0f}, 1e-5f);
  // A bigger box weighs more: the mass follows volume.
  world.SetBox(second, {}, glm::vec3(2.0f));
  // The second box now has volume 8 against 1 and is still centred at x = 3, so the centre is (1 *
  // 1 + 8 * 3) / 9 = 2.78.
  ExpectVec(world.WorldCenterOfMass(body), {1.0f + 2.0f * 8.0f / 9.0f, 0.0f, 0.0f}, 1e-4f);
  // A disabled collider stops counting toward the mass, which leaves the first box alone at x = 1.
  world.SetEnabled(second, false);
  ExpectVec(world.WorldCenterOfMass(body), {1.0f, 0.0f, 0.0f}, 1e-5f);
}

// A ball whose collider sits above the body's origin comes to rest with that
// origin on the floor: poses are the body's own frame, not its centre.
TEST(PhysicsBodies, FreeBodyPoseKeepsItsOriginNotItsCentre) {
  PhysicsWorld world;
  MakeBox(world, {0.0f, -0.5f, 0.0f}, {10.0f, 1.0f, 10.0f});
  const BodyId body = MakeBody(world, {0.0f, 0.5f, 0.0f});
  // The ball's centre starts at y = 1 and its lowest point at y = 0.5, level with the body's
  // origin, so the body drops by 0.5 before it rests.
  MakeSphere(world, {0.0f, 0.5f, 0.0f}, 0.5f, body);
  for (int i = 0; i < 100; ++i) world.Step(kStep);
  EXPECT_NEAR(world.GetPose(body).position.y, 0.0f, 0.02f);
  EXPECT_NEAR(world.WorldCenterOfMass(body).y, 0.5f, 0.02f);
}

TEST(PhysicsBodies, ColliderPosesFollowTheirBody) {
  PhysicsWorld world(NoGravity());
  const BodyId body = MakeBody(world, {1.0f, 0.0f, 0.0f}, true);
  const ColliderId hand = MakeBox(world, {0.0f, 0.0f, 1.0f}, glm::vec3(0.2f), body, true);
  world.SetPose(body, {1.0f, 0.0f, 0.0f}, glm::angleAxis(1.5707964f, glm::vec3(0, 1, 0)));
  // A quarter turn about y takes the local offset (0, 0, 1) to (1, 0, 0), and the body at x = 1
  // brings the hand to x = 2.
  ExpectVec(world.GetColliderWorldPose(hand).position, {2.0f, 0.0f, 0.0f}, 1e-5f);
  // Detached by the body's destruction, it stays where it was.
  world.DestroyBody(body);
  ExpectVec(world.GetColliderWorldPose(hand).position, {2.0f, 0.0f, 0.0f}, 1e-5f);
  RayHit hit;
  // The downward ray through x = 2 shows that scene queries also still find the detached collider
  // at that place, not just that its stored pose reads well. The ray reports it although it is a
  // trigger.
  EXPECT_TRUE(world.RayCast({2.0f, 5.0f, 0.0f}, {0.0f, -1.0f, 0.0f}, 10.0f, kAllLayers, hit));
}

// --- Stale ids and bad input ------------------------------------------------

TEST(PhysicsBodies, StaleIdsAreIgnored) {
  PhysicsWorld world;
  const BodyId body = MakeBody(world, {}, false, BodyType::dynamic, 7);
  const ColliderId box = MakeBox(world, {}, glm::vec3(1.0f), body, false, 0, 8);
  // The collider goes first because destroying a body does not destroy its colliders; they stay in
  // the world without a body, and the slot would not be free for reuse.
  ASSERT_TRUE(world.DestroyCollider(box));
  ASSERT_TRUE(world.DestroyBody(body));
  // The freed slots are reused by new objects with a new generation.
  const BodyId other = MakeBody(world, {3.0f, 0.0f, 0.0f}, true, BodyType::dynamic, 70);
  const ColliderId otherBox = MakeBox(world, {}, glm::vec3(1.0f), other, false, 0, 80);
  // Reuse of the same slots is what gives the test its meaning: the stale ids now have the index
  // of a live object and differ in generation alone.
  ASSERT_EQ(other.index, body.index);
  ASSERT_EQ(otherBox.index, box.index);

  // Both an id whose object is gone and a default-built id must be refused. Setters return false,
  // and getters give a neutral value such as 0, the origin or an empty list.
  for (BodyId id : {body, BodyId{}}) {
    EXPECT_FALSE(world.IsValid(id));
    EXPECT_FALSE(world.DestroyBody(id));
    EXPECT_FALSE(world.SetFrozen(id, false));
    EXPECT_FALSE(world.SetPose(id, {1, 1, 1}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(world.SetVelocity(id, {1, 1, 1}));
    EXPECT_FALSE(world.AddForce(id, {1, 1, 1}, ForceMode::velocityChange));
    EXPECT_FALSE(world.AddTorque(id, {1, 1, 1}));
    EXPECT_FALSE(world.ZeroVelocity(id));
    EXPECT_FALSE(world.SetBodyUser(id, 1));
    EXPECT_EQ(world.GetBodyUser(id), 0u);
    EXPECT_EQ(world.GetPose(id).position, glm::vec3(0.0f));
    EXPECT_TRUE(world.BodyColliders(id).empty());
  }
  for (ColliderId id : {box, ColliderId{}}) {
    EXPECT_FALSE(world.IsValid(id));
    EXPECT_FALSE(world.DestroyCollider(id));
    EXPECT_FALSE(world.SetTrigger(id, true));
    EXPECT_FALSE(world.SetEnabled(id, false));
    EXPECT_FALSE(world.SetLayer(id, 1));
    EXPECT_FALSE(world.SetBox(id, {}, glm::vec3(5.0f)));
    EXPECT_FALSE(world.SetSphere(id, {}, 5.0f));
    EXPECT_FALSE(world.SetMesh(id, {}, {}));
    EXPECT_FALSE(world.SetColliderPose(id, {1, 1, 1}, glm::quat(1, 0, 0, 0)));
    EXPECT_FALSE(world.SetColliderScale(id, glm::vec3(3.0f)));
    EXPECT_EQ(world.GetColliderUser(id), 0u);
    // The answer for a bad id is -1, because 0 is a real layer.
    EXPECT_EQ(world.GetLayer(id), -1);
  }
  // The new objects were not touched by any of it.
  EXPECT_TRUE(world.IsFrozen(other));
  EXPECT_EQ(world.GetPose(other).position, glm::vec3(3.0f, 0.0f, 0.0f));
  EXPECT_EQ(world.GetBodyUser(other), 70u);
  EXPECT_EQ(world.GetColliderUser(otherBox), 80u);
  EXPECT_FALSE(world.IsTrigger(otherBox));
  EXPECT_TRUE(world.IsEnabled(otherBox));
  EXPECT_EQ(world.BodyColliders(other).size(), 1u);
  world.Step(kStep);
  EXPECT_EQ(world.GetPose(other).position, glm::vec3(3.0f, 0.0f, 0.0f));
}

TEST(PhysicsBodies, BadInputIsRejectedWithAnError) {
  log::Capture capture;
  PhysicsWorld world;
  BodyDesc massless;
  massless.mass = 0.0f;
  const BodyId body = world.CreateBody(massless);
  EXPECT_TRUE(capture.HasError("mass 0 is not above 0; using 1"));
  // A bad mass does not make creation fail: the body exists with mass 1 and is used in the rest of
  // this test.
  EXPECT_EQ(world.GetMass(body), 1.0f);

  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_FALSE(world.SetPose(body, {nan, 0.0f, 0.0f}, glm::quat(1, 0, 0, 0)));
  // A quaternion of all zeros is made of finite numbers but has no direction to normalise to, so
  // it is refused with the same message as NaN.
  EXPECT_FALSE(world.SetPose(body, {}, glm::quat(0, 0, 0, 0)));
  EXPECT_FALSE(world.AddForce(body, {0.0f, nan, 0.0f}));
  EXPECT_FALSE(world.SetVelocity(body, {0.0f, 0.0f, std::numeric_limits<float>::infinity()}));
  // One message per refused call: two poses, one force and one velocity. The exact count also
  // catches a call that is refused without a word or logs twice.
  EXPECT_EQ(capture.CountErrors("is not finite; ignored"), 4);

  ColliderDesc unknownLayer;
  unknownLayer.layer = 40;
  // An unknown layer does not stop the collider from being created; it falls back to layer 0.
  EXPECT_EQ(world.GetLayer(world.CreateCollider(unknownLayer)), 0);
  EXPECT_TRUE(capture.HasError("unknown layer 40"));

  world.Step(0.0f);
  world.Step(-0.02f);
  EXPECT_EQ(capture.CountErrors("is not above 0; nothing stepped"), 2);
  EXPECT_EQ(world.GetPose(body).position, glm::vec3(0.0f));
  for (int i = 0; i < 5; ++i) world.Step(kStep);
  // A NaN that had slipped into the pose or velocity would carry on through every later step, so a
  // finite height after five real steps shows that none got in.
  EXPECT_TRUE(std::isfinite(world.GetPose(body).position.y));
}

// --- Determinism ------------------------------------------------------------

struct RunResult {
  std::vector<Pose> poses;
  // Kept in the order the events were reported, so two runs must agree on the order as well as on
  // the content.
  std::vector<std::pair<ContactPhase, uint64_t>> events;
};

// Builds a new world on each call and creates everything in a fixed order, so colliders get the
// same indices in both runs and the recorded events can be compared directly. It uses no clock and
// no random numbers.
RunResult RunScene() {
  PhysicsWorld world;
  for (int x = 0; x < 8; ++x) {
    for (int z = 0; z < 8; ++z) {
      ColliderDesc block;
      // The offset puts the block's corner at its position and its top at y = 0. The 64 blocks
      // form a floor from 0 to 6.4 with many seams, so a body can touch several blocks at once.
      block.center = {0.4f, -0.25f, 0.4f};
      block.size = {0.8f, 0.5f, 0.8f};
      block.position = {x * 0.8f, 0.0f, z * 0.8f};
      block.layer = 1;
      world.CreateCollider(block);
    }
  }
  std::vector<BodyId> bodies;
  for (int i = 0; i < 16; ++i) {
    // Four by four bodies, 1.3 apart, each 0.4 higher than the one before, from y = 1 to y = 7.
    // They land at different times, which spreads the contacts over the run. Odd indices are
    // boxes, even ones spheres.
    const BodyId b = MakeBody(world, {0.5f + (i % 4) * 1.3f, 1.0f + i * 0.4f, 0.5f + (i / 4) * 1.3f});
    if (i % 2) {
      MakeBox(world, {}, {0.4f, 0.3f, 0.5f}, b);
    } else {
      MakeSphere(world, {}, 0.2f, b);
    }
    bodies.push_back(b);
  }
  const BodyId walker = MakeBody(world, {0.0f, 0.0f, 3.0f}, true);
  MakeBox(world, {0.0f, 0.5f, 0.0f}, {0.5f, 1.0f, 0.5f}, walker);
  MakeSphere(world, {3.0f, 0.5f, 3.0f}, 1.0f, {}, true, 0, 99);

  RunResult result;
  for (int step = 0; step < 200; ++step) {
    // Moved by code a little before each step, from x = 0 to x = 5.97, so the frozen walker passes
    // through the trigger ball at x = 3 and through the area where the bodies land.
    world.SetPosition(walker, {step * 0.03f, 0.0f, 3.0f});
    // True at steps 10, 50, 90, 130 and 170. Modulo the 16 bodies this picks indices 10, 2, 10, 2
    // and 10.
    if (step % 40 == 10) {
      const BodyId b = bodies[step % bodies.size()];
      world.AddForce(b, {2.0f, 4.0f, 1.0f}, ForceMode::velocityChange, world.GetPose(b).position);
    }
    for (const ContactEvent& e : world.Step(kStep)) {
      // Packs both collider indices into one number, A in the upper half and B in the lower. A is
      // widened before the shift, since shifting a 32-bit value by 32 is undefined.
      result.events.emplace_back(e.phase, (uint64_t{e.colliderA.index} << 32) | e.colliderB.index);
    }
  }
  for (BodyId b : bodies) result.poses.push_back(world.GetPose(b));
  return result;
}

TEST(PhysicsBodies, IdenticalRunsGiveIdenticalResults) {
  const RunResult first = RunScene();
  const RunResult second = RunScene();
  ASSERT_EQ(first.poses.size(), second.poses.size());
  for (size_t i = 0; i < first.poses.size(); ++i) {
    // Compared exactly: determinism here means identical bits, and a tolerance would let small
    // differences pass that grow over a longer run.
    EXPECT_EQ(first.poses[i].position, second.poses[i].position) << "body " << i;
    EXPECT_EQ(first.poses[i].rotation, second.poses[i].rotation) << "body " << i;
  }
  EXPECT_EQ(first.events, second.events);
  // Two runs with no contacts would also be equal, so this makes sure the scene really was busy.
  EXPECT_GT(first.events.size(), 100u);
}

}  // namespace
}  // namespace ri
