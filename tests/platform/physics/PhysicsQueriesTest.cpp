// Ray casts and sphere overlaps: layer masks, triggers, hit contents, meshes.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "PhysicsTestUtil.h"
#include "platform/ui/AllocCounter.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

using test::kStep;
using test::MakeBody;
using test::MakeBox;
using test::MakeSphere;

// Four unit boxes along +x at x = 2, 4, 6, 8 on different layers; the last
// one is a trigger.
class RayScene : public ::testing::Test {
 protected:
  // The user values 1 to 4 follow the boxes' order along the ray, so a list of hits can be
  // compared as plain numbers. The empty body handle leaves each box standing by itself in the
  // world.
  void SetUp() override {
    boxes[0] = MakeBox(world, {2.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {}, false, world.LayerIndex("Default"), 1);
    boxes[1] = MakeBox(world, {4.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {}, false, world.LayerIndex("Floor"), 2);
    boxes[2] = MakeBox(world, {6.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {}, false, world.LayerIndex("Unpaintable"), 3);
    boxes[3] = MakeBox(world, {8.0f, 0.0f, 0.0f}, glm::vec3(1.0f), {}, true, world.LayerIndex("Default"), 4);
  }
  // User values of the hits of a ray from the origin along +x.
  std::vector<uint64_t> CastAll(LayerMask mask, QueryTriggers triggers, size_t capacity = 8) {
    // The size of this buffer is the limit given to the query. Entries from n onwards are not
    // filled by the cast, so the loop below stops at n and not at the capacity.
    std::vector<RayHit> hits(capacity);
    // The last box ends at x = 8.5, so a length of 20 reaches all four and only the mask, the
    // trigger mode and the buffer can leave one out.
    const int n = world.RayCastAll({0, 0, 0}, {1, 0, 0}, 20.0f, mask, hits, triggers);
    std::vector<uint64_t> users;
    for (int i = 0; i < n; ++i) users.push_back(hits[i].colliderUser);
    return users;
  }

  PhysicsWorld world;
  std::array<ColliderId, 4> boxes;
};

// One row of the table. The order in `expected` counts, because whole vectors are compared: {4, 1}
// would not match {1, 4}. The name ends up in the test's name, so it must be unique and hold only
// letters, digits or underscores.
struct MaskCase {
  const char* name;
  std::vector<const char*> layers;
  QueryTriggers triggers;
  std::vector<uint64_t> expected;
};

// RayScene already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring a second Test base and make the class ambiguous.
class RayMasks : public RayScene, public ::testing::WithParamInterface<MaskCase> {};

TEST_P(RayMasks, HitsOnlyTheMaskedLayersNearestFirst) {
  LayerMask mask = 0;
  // The names are only known at run time, so the mask is built one name at a time and joined with
  // OR.
  for (const char* name : GetParam().layers) mask |= world.MaskOf({name});
  EXPECT_EQ(CastAll(mask, GetParam().triggers), GetParam().expected);
}

// The two worldDefault rows run on a world whose trigger setting was not touched, and row "all"
// expects the trigger (4), so this also fixes the default: triggers are hit. No box is on
// NoFoamFloor, hence the empty list there.
INSTANTIATE_TEST_SUITE_P(
    Table, RayMasks,
    ::testing::Values(MaskCase{"all", {"Default", "Floor", "Unpaintable"}, QueryTriggers::worldDefault, {1, 2, 3, 4}},
                      MaskCase{"allNoTriggers", {"Default", "Floor", "Unpaintable"}, QueryTriggers::ignore, {1, 2, 3}},
                      MaskCase{"default", {"Default"}, QueryTriggers::hit, {1, 4}},
                      MaskCase{"floor", {"Floor"}, QueryTriggers::worldDefault, {2}},
                      MaskCase{"unpaintableAndFloor", {"Unpaintable", "Floor"}, QueryTriggers::hit, {2, 3}},
                      MaskCase{"noFoamFloor", {"NoFoamFloor"}, QueryTriggers::hit, {}}),
    [](const ::testing::TestParamInfo<MaskCase>& param) { return std::string(param.param.name); });

TEST_F(RayScene, FirstHitReportsDistancePointNormalAndOwners) {
  RayHit hit;
  // The direction has length 2 on purpose: distances must come out in world units, not in
  // multiples of the direction. The mask skips the Default box at x = 2, so the first hit is the
  // Floor box at x = 4, whose near face is at 4 - 0.5 = 3.5.
  ASSERT_TRUE(world.RayCast({0, 0, 0}, {2, 0, 0}, 20.0f, world.MaskOf({"Floor", "Unpaintable"}), hit));
  EXPECT_EQ(hit.collider, boxes[1]);
  EXPECT_EQ(hit.colliderUser, 2u);
  // A collider made without a body reports the none handle, so callers must test for it before
  // they use hit.body.
  EXPECT_TRUE(hit.body.IsNone());
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.point.x, 3.5f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // Too short to reach it.
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {1, 0, 0}, 3.4f, world.MaskOf({"Floor"}), hit));
  // Degenerate rays hit nothing.
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {0, 0, 0}, 20.0f, kAllLayers, hit));
  EXPECT_FALSE(world.RayCast({0, 0, 0}, {1, 0, 0}, -1.0f, kAllLayers, hit));
}

TEST_F(RayScene, AllHitsAreCutToTheBuffer) {
  // Four boxes lie on the ray and there is room for two. The two that stay must be the nearest,
  // not just the first two found, and the returned count must not exceed the buffer.
  EXPECT_EQ(CastAll(kAllLayers, QueryTriggers::hit, 2), (std::vector<uint64_t>{1, 2}));
}

TEST_F(RayScene, WorldSettingDecidesWhetherTriggersAreHit) {
  // The world setting is only the answer for worldDefault. A query that says hit or ignore is not
  // changed by it, which is why the two casts below differ.
  world.SetQueriesHitTriggers(false);
  EXPECT_EQ(CastAll(kAllLayers, QueryTriggers::worldDefault), (std::vector<uint64_t>{1, 2, 3}));
  EXPECT_EQ(CastAll(kAllLayers, QueryTriggers::hit), (std::vector<uint64_t>{1, 2, 3, 4}));
  RayHit hit;
  // x = 7 lies in the gap between box 3, which ends at 6.5, and box 4, which starts at 7.5. The
  // trigger is then the only thing ahead of the ray.
  ASSERT_TRUE(world.RayCast({7, 0, 0}, {1, 0, 0}, 5.0f, kAllLayers, hit, QueryTriggers::hit));
  EXPECT_EQ(hit.collider, boxes[3]);
  // With no trigger argument the call follows the world setting, which is off here, so the same
  // ray now misses.
  EXPECT_FALSE(world.RayCast({7, 0, 0}, {1, 0, 0}, 5.0f, kAllLayers, hit));
}

TEST_F(RayScene, DisabledCollidersAreNotHit) {
  // Switching off and changing layers must take effect for the very next query; there is no Step
  // in between.
  world.SetEnabled(boxes[0], false);
  EXPECT_EQ(CastAll(kAllLayers, QueryTriggers::hit), (std::vector<uint64_t>{2, 3, 4}));
  // Box 2 leaves Floor, so a mask with Floor and Unpaintable finds only box 3. Box 1 is still off,
  // but it is on Default and would not match this mask anyway.
  world.SetLayer(boxes[1], world.LayerIndex("NoFoamFloor"));
  EXPECT_EQ(CastAll(world.MaskOf({"Floor", "Unpaintable"}), QueryTriggers::hit), (std::vector<uint64_t>{3}));
}

// A hunter's ray starts inside its own body: that collider is not hit, the
// rescuer beyond it is, with the rescuer's body and its owner.
TEST(PhysicsQueries, RayIgnoresTheColliderHoldingItsOrigin) {
  PhysicsWorld world;
  const BodyId hunter = MakeBody(world, {}, true, BodyType::dynamic, 10);
  ColliderDesc capsule;
  capsule.shape = ShapeType::capsule;
  capsule.radius = 0.3f;
  capsule.height = 2.0f;
  // The centre is relative to the body at the origin, so the ray's origin (0, 1, 0) is the exact
  // middle of the capsule.
  capsule.center = {0.0f, 1.0f, 0.0f};
  capsule.body = hunter;
  world.CreateCollider(capsule);
  const BodyId rescuer = MakeBody(world, {3.0f, 0.0f, 0.0f}, true, BodyType::dynamic, 20);
  // The box centre is also relative to its body: in the world it is at (3, 1, 0). With a width of
  // 0.5 the near face is at x = 3 - 0.25 = 2.75, the distance expected below. Body and collider
  // carry different user values, 20 and 21, so mixing them up would show.
  const ColliderId rescuerBox = MakeBox(world, {0.0f, 1.0f, 0.0f}, {0.5f, 2.0f, 0.5f}, rescuer, false, 0, 21);

  RayHit hit;
  ASSERT_TRUE(world.RayCast({0.0f, 1.0f, 0.0f}, {1, 0, 0}, 10.0f, world.MaskOf({"Default"}), hit));
  EXPECT_EQ(hit.collider, rescuerBox);
  EXPECT_EQ(hit.body, rescuer);
  EXPECT_EQ(hit.bodyUser, 20u);
  EXPECT_EQ(hit.colliderUser, 21u);
  EXPECT_NEAR(hit.distance, 2.75f, 1e-4f);
  // The rule holds for the cast that collects all hits too: one hit, not two, though the buffer
  // has room for more.
  std::array<RayHit, 4> all;
  EXPECT_EQ(world.RayCastAll({0.0f, 1.0f, 0.0f}, {1, 0, 0}, 10.0f, kAllLayers, all), 1);
}

// Rays follow bodies moved by code and by the simulation.
TEST(PhysicsQueries, RaysSeeBodiesWhereTheyAre) {
  PhysicsWorld world;
  const BodyId spear = MakeBody(world, {}, true);
  const ColliderId tip = MakeBox(world, {0.0f, 0.0f, 0.5f}, glm::vec3(0.2f), spear, true);
  // The tip moves with its body to (4, 1, 0.5). No step runs before the cast, so a position set by
  // code must reach the queries at once.
  world.SetPosition(spear, {4.0f, 1.0f, 0.0f});
  RayHit hit;
  ASSERT_TRUE(world.RayCast({4.0f, 5.0f, 0.5f}, {0, -1, 0}, 10.0f, kAllLayers, hit));
  EXPECT_EQ(hit.collider, tip);

  const BodyId falling = MakeBody(world, {0.0f, 10.0f, 0.0f});
  MakeSphere(world, {}, 0.5f, falling);
  for (int i = 0; i < 50; ++i) world.Step(kStep);
  // The height is read back from the world instead of being worked out, so the check does not
  // depend on how the fall is integrated. The ray starts at y = 20 and should meet the top of the
  // ball at y + 0.5.
  const float y = world.GetPose(falling).position.y;
  ASSERT_TRUE(world.RayCast({0.0f, 20.0f, 0.0f}, {0, -1, 0}, 40.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 20.0f - (y + 0.5f), 1e-3f);
}

// --- Overlaps ----------------------------------------------------------------

// A row of floor blocks as the terrain makes them, one no-foam block, a
// trigger, and the on-floor test: radius 1 at (x, -0.2, z) on "Floor".
TEST(PhysicsQueries, OverlapSphereFindsFloorBlocksNearestFirst) {
  PhysicsWorld world;
  const int floor = world.LayerIndex("Floor");
  std::vector<ColliderId> blocks;
  for (int x = 0; x < 5; ++x) {
    ColliderDesc block;
    block.center = {0.4f, -0.25f, 0.4f};
    block.size = {0.8f, 0.5f, 0.8f};
    // Block x covers 0.8 * x to 0.8 * x + 0.8 along x, with its top at y = 0 and its bottom at
    // -0.5. Block 1, for example, runs from 0.8 to 1.6.
    block.position = {x * 0.8f, 0.0f, 0.0f};
    block.layer = floor;
    block.userValue = 100 + x;
    blocks.push_back(world.CreateCollider(block));
  }
  // This block lies right under block 0 and its nearest point, (0.8, -0.5, 0.4), is 0.5 from the
  // query centre. It is within the radius, so only the layer mask keeps it out.
  MakeBox(world, {0.4f, -0.75f, 0.4f}, {0.8f, 0.5f, 0.8f}, {}, false, world.LayerIndex("NoFoamFloor"));
  // The trigger is on the Floor layer and has the same centre as the query, so the mask lets it
  // through and only the trigger mode can drop it.
  MakeSphere(world, {1.2f, -0.2f, 0.4f}, 0.3f, {}, true, floor, 200);

  // One more place than the hits expected, so a count of 3 can't be the result of a full buffer.
  std::array<OverlapHit, 4> hits;
  const int n = world.OverlapSphere({1.2f, -0.2f, 0.4f}, 1.0f, world.MaskOf({"Floor"}), hits, QueryTriggers::ignore);
  ASSERT_EQ(n, 3);
  // The centre is inside block 1 and the trigger is ignored; blocks 0 and 2
  // are 0.4 away, block 3 is 1.2 away.
  EXPECT_EQ(hits[0].colliderUser, 101u);
  EXPECT_EQ(hits[0].distance, 0.0f);
  // Blocks 0 and 2 are equally far up to rounding, so either may come first. The nearest point is
  // on the face towards the centre: x = 0.8 for block 0 and x = 1.6 for block 2.
  for (int i = 1; i < 3; ++i) {
    EXPECT_NEAR(hits[i].distance, 0.4f, 1e-3f);
    EXPECT_NEAR(hits[i].point.x, hits[i].colliderUser == 100u ? 0.8f : 1.6f, 1e-3f);
  }
  // Without this the loop would also accept the same block reported twice.
  EXPECT_NE(hits[1].colliderUser, hits[2].colliderUser);

  std::array<OverlapHit, 2> two;
  // The trigger mode is left out, so the world's default applies and the trigger counts. It and
  // block 1 both have distance 0 and fill the buffer ahead of blocks 0 and 2.
  EXPECT_EQ(world.OverlapSphere({1.2f, -0.2f, 0.4f}, 1.0f, world.MaskOf({"Floor"}), two), 2);
  // Inside both block 1 and the trigger: the tie goes to the older collider.
  EXPECT_EQ(two[0].colliderUser, 101u);
  EXPECT_EQ(two[1].colliderUser, 200u);
  EXPECT_EQ(world.OverlapSphere({1.2f, 5.0f, 0.4f}, 1.0f, kAllLayers, hits), 0);
  // The centre is the one that found three blocks before, so the negative radius alone makes the
  // result empty.
  EXPECT_EQ(world.OverlapSphere({1.2f, -0.2f, 0.4f}, -1.0f, kAllLayers, hits), 0);
}

TEST(PhysicsQueries, OverlapReportsTheBodyOfTheColliderHit) {
  PhysicsWorld world;
  const BodyId beast = MakeBody(world, {2.0f, 0.0f, 0.0f}, true, BodyType::dynamic, 5);
  // The body is at x = 2, so this box is centred at x = 1 and ends at 1.25. The query at x = 3
  // with radius 0.3 reaches only down to 2.7 and touches the head alone.
  MakeBox(world, {-1.0f, 0.0f, 0.0f}, glm::vec3(0.5f), beast, false, 0, 6);
  const ColliderId head = MakeBox(world, {1.0f, 0.0f, 0.0f}, glm::vec3(0.5f), beast, false, 0, 7);
  std::array<OverlapHit, 4> hits;
  ASSERT_EQ(world.OverlapSphere({3.0f, 0.0f, 0.0f}, 0.3f, kAllLayers, hits), 1);
  EXPECT_EQ(hits[0].collider, head);
  EXPECT_EQ(hits[0].body, beast);
  EXPECT_EQ(hits[0].bodyUser, 5u);
  EXPECT_EQ(hits[0].colliderUser, 7u);
}

// --- Shapes -------------------------------------------------------------------

TEST(PhysicsQueries, ScaleAndRadiusChangesResizeTheShape) {
  PhysicsWorld world;
  const ColliderId bomb = MakeSphere(world, {}, 0.5f);
  RayHit hit;
  ASSERT_TRUE(world.RayCast({5, 0, 0}, {-1, 0, 0}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.5f, 1e-4f);
  // The scale multiplies the radius: 0.5 * 3 = 1.5, so the ray from x = 5 travels 3.5.
  world.SetColliderScale(bomb, glm::vec3(3.0f));
  ASSERT_TRUE(world.RayCast({5, 0, 0}, {-1, 0, 0}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 3.5f, 1e-4f);
  // A new radius does not reset the scale: 1.0 * 3 = 3, which gives a distance of 2. Had the scale
  // been lost, it would be 4.
  world.SetSphere(bomb, {0.0f, 0.0f, 0.0f}, 1.0f);
  ASSERT_TRUE(world.RayCast({5, 0, 0}, {-1, 0, 0}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 2.0f, 1e-4f);
  // A block switched off shrinks to nothing.
  const ColliderId block = MakeBox(world, {0.0f, 0.0f, 5.0f}, glm::vec3(1.0f));
  // The ball reaches only to z = 3, so at z = 5 the ray could meet nothing but this block.
  world.SetBox(block, {}, glm::vec3(0.0f));
  EXPECT_FALSE(world.RayCast({0, 5, 5}, {0, -1, 0}, 10.0f, kAllLayers, hit));
}

// A terrain block's mesh: a flat quad; re-assigned when the block changes.
std::vector<glm::vec3> Quad(float y, float x0) {
  return {{x0, y, 0.0f}, {x0 + 0.8f, y, 0.0f}, {x0 + 0.8f, y, 0.8f}, {x0, y, 0.8f}};
}
// Two triangles sharing the edge from corner 0 to corner 2, wound so that their geometric normal
// points to +y.
const std::vector<uint32_t> kQuadIndices = {0, 2, 1, 0, 3, 2};

TEST(PhysicsQueries, MeshColliderIsReassigned) {
  PhysicsWorld world;
  const auto low = Quad(0.0f, 0.0f);
  ColliderDesc desc;
  desc.shape = ShapeType::mesh;
  desc.vertices = low;
  desc.indices = kQuadIndices;
  desc.layer = world.LayerIndex("Floor");
  const ColliderId mesh = world.CreateCollider(desc);
  // The ball spans y = -0.1 to 0.3 and so cuts through the quad at y = 0. That gives the contact
  // expected after the first step.
  const BodyId stone = MakeBody(world, {0.4f, 0.1f, 0.4f}, true);
  const ColliderId stoneBall = MakeSphere(world, {}, 0.2f, stone);

  RayHit hit;
  // The ball's top is under this ray too and would be met at 4.7. The Floor mask leaves it out, so
  // the distance is that of the mesh.
  ASSERT_TRUE(world.RayCast({0.4f, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, world.MaskOf({"Floor"}), hit));
  EXPECT_NEAR(hit.distance, 5.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ContactEvent s;
  const ContactEvent* e = test::FindPair(world.Step(kStep), stoneBall, mesh, s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::enter);

  const auto high = Quad(1.0f, 0.0f);
  // The quad moves from y = 0 to y = 1, above the ball's top at 0.3. The ray sees it at once, 4
  // below its start, while the contact ends with an exit event in the next step.
  ASSERT_TRUE(world.SetMesh(mesh, high, kQuadIndices));
  ASSERT_TRUE(world.RayCast({0.4f, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, world.MaskOf({"Floor"}), hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);
  e = test::FindPair(world.Step(kStep), stoneBall, mesh, s);
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->phase, ContactPhase::exit);

  // Bad data keeps the mesh it had.
  log::Capture capture;
  // Four vertices allow indices 0 to 3. The check has to come before the old data is replaced,
  // since the cast below still expects the quad at y = 1.
  const std::vector<uint32_t> outOfRange = {0, 1, 9};
  EXPECT_FALSE(world.SetMesh(mesh, high, outOfRange));
  EXPECT_TRUE(capture.HasError("index 9 is out of range (4 vertices)"));
  const std::vector<uint32_t> partial = {0, 1};
  EXPECT_FALSE(world.SetMesh(mesh, high, partial));
  EXPECT_TRUE(capture.HasError("2 indices is not a whole number of triangles"));
  ASSERT_TRUE(world.RayCast({0.4f, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

  // Both faces are hit; the normal faces the ray.
  const std::vector<uint32_t> flipped = {0, 1, 2, 0, 2, 3};
  // The reversed winding turns the geometric normals down, yet the ray from above must still be
  // given +1.
  ASSERT_TRUE(world.SetMesh(mesh, high, flipped));
  ASSERT_TRUE(world.RayCast({0.4f, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-4f);
  ASSERT_TRUE(world.RayCast({0.4f, -5.0f, 0.4f}, {0, 1, 0}, 10.0f, kAllLayers, hit));
  EXPECT_NEAR(hit.normal.y, -1.0f, 1e-4f);

  // An empty mesh collides with nothing.
  ASSERT_TRUE(world.SetMesh(mesh, {}, {}));
  // The Floor mask matters here: the ball is still under the ray and would be hit with all layers.
  EXPECT_FALSE(world.RayCast({0.4f, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, world.MaskOf({"Floor"}), hit));
}

// `count` quads of 0.8 x 0.8 side by side along +x (quad i starts at x = i),
// at height y.
struct Strip {
  std::vector<glm::vec3> vertices;
  std::vector<uint32_t> indices;
  Strip(float y, int count) {
    for (int i = 0; i < count; ++i) {
      const auto q = Quad(y, float(i));
      // Taken before the insert, because the quad's indices count from its own first vertex. For
      // the third quad base is 8, so 0, 2, 1 becomes 8, 10, 9.
      const uint32_t base = uint32_t(vertices.size());
      vertices.insert(vertices.end(), q.begin(), q.end());
      for (uint32_t k : kQuadIndices) indices.push_back(base + k);
    }
  }
};

TEST(PhysicsQueries, MeshReassignmentReusesStorageAndKeepsNoOldTriangles) {
  PhysicsWorld world;
  const Strip wide(0.0f, 8);
  ColliderDesc desc;
  desc.shape = ShapeType::mesh;
  desc.vertices = wide.vertices;
  desc.indices = wide.indices;
  const ColliderId mesh = world.CreateCollider(desc);
  // Distance of the first hit straight down from (x, 5, 0.4), or -1.
  auto down = [&](float x) {
    RayHit hit;
    // A real distance is not negative, so -1 can stand for a miss.
    return world.RayCast({x, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, kAllLayers, hit) ? hit.distance : -1.0f;
  };
  EXPECT_NEAR(down(7.4f), 5.0f, 1e-4f);

  // Not bigger than before: the collider's copies and Bullet's view of them
  // are refilled in place (Bullet builds its tree with its own allocator).
  const Strip narrow(1.0f, 2);
  // Both strips are built before the counters start, so that their own vectors are not counted.
  const Strip wideHigh(2.0f, 8);
  {
    test::AllocCounter count;
    ASSERT_TRUE(world.SetMesh(mesh, narrow.vertices, narrow.indices));
    // Going from 8 quads to 2 must refill the buffers already there.
    EXPECT_EQ(count.Count(), 0);
  }
  EXPECT_NEAR(down(0.4f), 4.0f, 1e-4f);
  EXPECT_LT(down(7.4f), 0.0f);  // the old, longer strip is gone
  {
    test::AllocCounter count;
    // Eight quads again, 32 vertices and 48 indices. This fits without allocating only if the
    // smaller mesh in between did not give the storage back.
    ASSERT_TRUE(world.SetMesh(mesh, wideHigh.vertices, wideHigh.indices));
    // The scale applies to the mesh's own coordinates: y = 2 becomes 4, so the ray from y = 5
    // travels 1.
    ASSERT_TRUE(world.SetColliderScale(mesh, {1.0f, 2.0f, 1.0f}));
    EXPECT_EQ(count.Count(), 0);
  }
  EXPECT_NEAR(down(7.4f), 1.0f, 1e-4f);

  // Bigger than ever: the storage grows and Bullet reads the new place.
  const Strip longer(0.5f, 16);
  // The scale of 2 survives the new mesh: y = 0.5 becomes 1 and the distance 4. Both an old and a
  // new part of the strip are probed, as a stale pointer or count could leave either wrong.
  ASSERT_TRUE(world.SetMesh(mesh, longer.vertices, longer.indices));
  EXPECT_NEAR(down(15.4f), 4.0f, 1e-4f);
  EXPECT_NEAR(down(3.4f), 4.0f, 1e-4f);
}

TEST(PhysicsQueries, MeshColliderCannotJoinABody) {
  log::Capture capture;
  PhysicsWorld world;
  const auto quad = Quad(0.0f, 0.0f);
  ColliderDesc desc;
  desc.shape = ShapeType::mesh;
  desc.vertices = quad;
  desc.indices = kQuadIndices;
  // The request for a body is refused with an error, but the collider is still created without one
  // and can be hit, so callers get a usable handle.
  desc.body = MakeBody(world, {}, true);
  const ColliderId mesh = world.CreateCollider(desc);
  EXPECT_TRUE(capture.HasError("a mesh collider cannot have a body"));
  EXPECT_TRUE(world.ColliderBody(mesh).IsNone());
  RayHit hit;
  EXPECT_TRUE(world.RayCast({0.4f, 5.0f, 0.4f}, {0, -1, 0}, 10.0f, kAllLayers, hit));
}

}  // namespace
}  // namespace ri
