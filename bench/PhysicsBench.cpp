// Physics world costs on a level-sized scene: 500 static terrain blocks
// (boxes 0.8 x 0.5 x 0.8 in a grid), 40 bodies moving over them (20 frozen,
// moved by code each step like rescuers and beasts; 20 free, pushed now and
// then), and 10 static triggers.
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace {

using namespace ri;

// The 25 by 20 blocks, each 0.8 wide, make a floor from 0 to 20 in x and 0 to 16 in z. The
// walkers' paths and the scan queries below are laid out to stay on it, so change these together.
constexpr int kGridX = 25;
constexpr int kGridZ = 20;
constexpr float kBlock = 0.8f;

void AddBlocks(PhysicsWorld& world) {
  ColliderDesc block;
  // With this offset a block's position is its corner, not its middle: the block at (0, 0, 0)
  // fills 0 to 0.8 in x and z, and its top face lies at y = 0 (-0.25 plus half of 0.5).
  block.center = {0.4f, -0.25f, 0.4f};
  block.size = {0.8f, 0.5f, 0.8f};
  block.layer = world.LayerIndex("Floor");
  for (int x = 0; x < kGridX; ++x) {
    for (int z = 0; z < kGridZ; ++z) {
      block.position = {x * kBlock, 0.0f, z * kBlock};
      world.CreateCollider(block);
    }
  }
}

struct Scene {
  PhysicsWorld world;
  std::vector<BodyId> frozen;
  std::vector<BodyId> free;
  // Drives both the walkers' angle and the choice of the pushed body; the constructor leaves it at
  // 50.
  int tick = 0;

  Scene() {
    AddBlocks(world);
    for (int i = 0; i < 20; ++i) {
      BodyDesc d;
      d.frozen = true;
      d.position = Walk(i, 0);
      const BodyId body = world.CreateBody(d);
      ColliderDesc c;
      c.body = body;
      if (i % 2 == 0) {  // rescuer-like capsule
        c.shape = ShapeType::capsule;
        c.radius = 0.25f;
        c.height = 1.0f;
        c.center = {0.0f, 0.5f, 0.0f};
      } else {  // beast-like box
        c.size = glm::vec3(0.35f);
        c.center = {0.0f, 0.175f, 0.0f};
      }
      world.CreateCollider(c);
      frozen.push_back(body);
    }
    for (int i = 0; i < 20; ++i) {
      BodyDesc d;
      // Five columns by four rows, by integer division: body 7 is in column 2, row 1, and starts
      // at (8.4, 0.8, 5.5).
      d.position = {1.0f + (i % 5) * 3.7f, 0.5f + (i / 5) * 0.3f, 2.0f + (i / 5) * 3.5f};
      const BodyId body = world.CreateBody(d);
      ColliderDesc c;
      c.body = body;
      c.shape = i % 2 ? ShapeType::sphere : ShapeType::box;
      c.radius = 0.2f;
      c.size = glm::vec3(0.3f);
      world.CreateCollider(c);
      free.push_back(body);
    }
    for (int i = 0; i < 10; ++i) {
      ColliderDesc t;
      t.shape = ShapeType::sphere;
      t.radius = 0.5f;
      t.trigger = true;
      // The triggers lie in a row at z = 8, through the centre of the walkers' ellipses, so moving
      // bodies keep crossing them.
      t.position = {1.5f + i * 1.8f, 0.3f, 8.0f};
      world.CreateCollider(t);
    }
    for (int i = 0; i < 50; ++i) Tick();  // settle
  }

  // Position on an ellipse around (10, 8), worked out from the tick alone, so no error builds up.
  // A lap takes about 314 ticks. The widest walker, 19, has radii 8.65 and 7.7 and so stays on the
  // floor.
  static glm::vec3 Walk(int i, int tick) {
    const float a = 0.02f * tick + i * 0.7f;
    return {10.0f + (2.0f + i * 0.35f) * std::cos(a), 0.0f, 8.0f + (2.0f + i * 0.3f) * std::sin(a)};
  }

  // Moves the walkers first, then pushes one free body, then steps, so the step sees both changes.
  // Returns how many events that step reported.
  size_t Tick() {
    ++tick;
    for (size_t i = 0; i < frozen.size(); ++i) world.SetPosition(frozen[i], Walk(static_cast<int>(i), tick));
    // Round robin: each of the 20 free bodies gets a push every 20 ticks.
    const BodyId pushed = free[tick % free.size()];
    world.AddForce(pushed, {1.0f, 2.0f, 0.5f}, ForceMode::velocityChange, world.GetPose(pushed).position);
    return world.Step(world.FixedStep()).size();
  }
};

void BM_PhysicsStep(benchmark::State& state) {
  Scene scene;
  size_t events = 0;
  for (auto _ : state) events += scene.Tick();
  state.counters["events/step"] = benchmark::Counter(static_cast<double>(events) / state.iterations());
}
BENCHMARK(BM_PhysicsStep)->Unit(benchmark::kMillisecond);

// A hunter's or shark's target ray: level, 8 units long, layer "Default",
// swept over 24 directions through the walkers.
void BM_RayCast(benchmark::State& state) {
  Scene scene;
  const LayerMask mask = scene.world.MaskOf({"Default"});
  RayHit hit;
  int i = 0;
  int hits = 0;
  for (auto _ : state) {
    // 24 steps of 0.26 radians come to 6.24, just under a full turn. The scene is not ticked here,
    // so every sweep meets the same bodies.
    const float a = 0.26f * (i++ % 24);
    hits += scene.world.RayCast({10.0f, 0.3f, 8.0f}, {std::cos(a), 0.0f, std::sin(a)}, 8.0f, mask, hit);
  }
  state.counters["hit rate"] = benchmark::Counter(static_cast<double>(hits) / state.iterations());
}
BENCHMARK(BM_RayCast)->Unit(benchmark::kMicrosecond);

// The terrain's scan ray: from (x, 20, z) down 40 against every layer, 4 hits.
void BM_RayCastAll(benchmark::State& state) {
  Scene scene;
  std::array<RayHit, 4> hits;
  int i = 0;
  int count = 0;
  for (auto _ : state) {
    const float x = 0.4f + (i % kGridX) * kBlock;
    // The increment sits in the second line so that both coordinates use the same i: 27 gives
    // column 2, row 1, the block centre (2.0, 1.2). After 500 rays the scan starts over.
    const float z = 0.4f + ((i++ / kGridX) % kGridZ) * kBlock;
    count += scene.world.RayCastAll({x, 20.0f, z}, {0.0f, -1.0f, 0.0f}, 40.0f, kAllLayers, hits);
  }
  benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_RayCastAll)->Unit(benchmark::kMicrosecond);

// The on-floor test: radius 1 at (x, -0.2, z), layer "Floor", up to 4.
void BM_PhysicsOverlapSphere(benchmark::State& state) {
  Scene scene;
  const LayerMask mask = scene.world.MaskOf({"Floor"});
  std::array<OverlapHit, 4> hits;
  int i = 0;
  int count = 0;
  for (auto _ : state) {
    // A radius of 1 around a block's centre also reaches its eight neighbours, so away from the
    // edges nine blocks compete for the four slots in hits.
    const float x = 0.4f + (i % kGridX) * kBlock;
    const float z = 0.4f + ((i++ / kGridX) % kGridZ) * kBlock;
    count += scene.world.OverlapSphere({x, -0.2f, z}, 1.0f, mask, hits);
  }
  benchmark::DoNotOptimize(count);
}
BENCHMARK(BM_PhysicsOverlapSphere)->Unit(benchmark::kMicrosecond);

// Building a level's 500 static blocks in a fresh world.
void BM_PhysicsCreateBlocks(benchmark::State& state) {
  for (auto _ : state) {
    // The world is created and destroyed inside the loop, so its setup and teardown are timed
    // along with the blocks.
    PhysicsWorld world;
    AddBlocks(world);
    benchmark::DoNotOptimize(world.ColliderCount());
  }
}
BENCHMARK(BM_PhysicsCreateBlocks)->Unit(benchmark::kMillisecond);

// A paint stroke's block refresh: 20 top-layer blocks turn from a full box to
// their own mesh (box off and shrunk, mesh re-assigned and on), then back.
void BM_PhysicsRefreshBlocks(benchmark::State& state) {
  Scene scene;
  PhysicsWorld& world = scene.world;
  // Four triangles: two make the flat top at y = 0, two a wall at z = 0 going down to -0.8.
  const std::vector<glm::vec3> vertices = {{0.0f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.0f}, {0.8f, 0.0f, 0.8f},
                                           {0.0f, 0.0f, 0.8f}, {0.0f, -0.8f, 0.0f}, {0.8f, -0.8f, 0.0f}};
  const std::vector<uint32_t> indices = {0, 2, 1, 0, 3, 2, 4, 1, 5, 4, 0, 1};
  std::vector<ColliderId> boxes;
  std::vector<ColliderId> meshes;
  for (int i = 0; i < 20; ++i) {
    ColliderDesc box;
    box.center = {0.4f, -0.25f, 0.4f};
    box.size = {0.8f, 0.5f, 0.8f};
    // z = 30 is well clear of the floor, which ends at z = 16, so these blocks touch neither it
    // nor the walkers.
    box.position = {i * kBlock, 0.0f, 30.0f};
    box.layer = world.LayerIndex("Floor");
    boxes.push_back(world.CreateCollider(box));
    ColliderDesc mesh;
    mesh.shape = ShapeType::mesh;
    mesh.position = box.position;
    mesh.layer = box.layer;
    // Starts disabled because it has no geometry until the first SetMesh below.
    mesh.enabled = false;
    meshes.push_back(world.CreateCollider(mesh));
  }
  bool toMesh = true;
  for (auto _ : state) {
    for (size_t i = 0; i < boxes.size(); ++i) {
      if (toMesh) {
        // The box is switched off before it shrinks to nothing, and the mesh gets its triangles
        // before it is switched on. The way back restores the size first, so a zero-sized box is
        // never enabled.
        world.SetEnabled(boxes[i], false);
        world.SetBox(boxes[i], {0.4f, -0.25f, 0.4f}, glm::vec3(0.0f));
        world.SetMesh(meshes[i], vertices, indices);
        world.SetEnabled(meshes[i], true);
      } else {
        world.SetBox(boxes[i], {0.4f, -0.25f, 0.4f}, {0.8f, 0.5f, 0.8f});
        world.SetEnabled(boxes[i], true);
        world.SetEnabled(meshes[i], false);
      }
    }
    // Iterations alternate between the two directions, so the reported time is an average of both.
    toMesh = !toMesh;
  }
}
BENCHMARK(BM_PhysicsRefreshBlocks)->Unit(benchmark::kMicrosecond);

}  // namespace
