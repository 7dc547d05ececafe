// Ten beasts hunting on one island: each asks for its targets on its own
// half-second rhythm (the leader, the sufferer, two pieces of meat and the
// nine other beasts, none of them reachable: every query tries the whole
// list before its wander point), walks its beat, and the physics step
// reports their contacts, all on the ground colliders of the road blocks.
// One frame of the world per iteration.
#include <benchmark/benchmark.h>

#include "BenchTemplates.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "app/ProcessState.h"
#include "../tests/platform/nav/NavFixture.h"
#include "BenchGround.h"
#include "actors/ActorTemplates.h"
#include "core/G.h"
#include "core/Level.h"
#include "app/LevelScene.h"
#include "core/PrefabData.h"
#include "hazards/HazardFamilies.h"
#include "hazards/beast/Beast.h"
#include "level/GimmickModule.h"
#include "level/LevelMaker.h"
#include "level/Prefabs.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Log.h"
#include "platform/data/Files.h"
#include "platform/data/JsonRead.h"
#include "platform/nav/NavMesh.h"
#include "platform/physics/PhysicsSettings.h"

namespace {

using namespace ri;
using namespace ri::navfixture;

constexpr float kDt = 1.0f / 60.0f;
constexpr int kBeasts = 10;

void BM_BeastsFrame(benchmark::State& state) {
  log::SetStderr(false);
  PrefabData prefab;
  if (!bench::LoadGameTemplates(state, prefab)) return;
  // One strip of road per beast, plus one for the leader, the sufferer and the meat.
  RoadGrid grid(120, 240);
  for (int i = 0; i <= kBeasts; ++i) PaintSegment(grid, 8, 12 + 20 * float(i), 112, 12 + 20 * float(i));
  NavMeshBuilder nav(NavSettings{}, BoundsMin(), BoundsMax(grid));
  ApplyAllBlocks(nav, grid);
  nav.FullBake();
  {
    World w;
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    const int groundBlocks = bench::AddGroundColliders(w, grid);
    Level* level = w.CreateObject("Level")->AddComponent<Level>();
    level->delayStart = false;
    level->state = LevelState::rescue;
    GimmickModule* gm = w.CreateObject("gimmick")->AddComponent<GimmickModule>();
    gm->minor = w.CreateObject("minor");
    LevelMaker* maker = w.CreateObject("maker")->AddComponent<LevelMaker>();
    ComposeLevelScene({.levelMaker = maker, .gimmick = gm, .level = level});
    const float prey = 12 + 20 * float(kBeasts);
    maker->rescuer0 = CreateTemplateCopy(w, "rescuer", nullptr);
    maker->rescuer0->SetPosition(CellCenter(20, prey));
    maker->sufferer = CreateTemplateCopy(w, "suffer", nullptr);
    maker->sufferer->SetPosition(CellCenter(100, prey));
    for (const float x : {40.0f, 80.0f}) CreateTemplateCopy(w, "meat", nullptr)->SetPosition(CellCenter(x, prey));
    std::vector<Beast*> beasts;
    for (int i = 0; i < kBeasts; ++i) {
      const float z = 12 + 20 * float(i);
      GameObject* o = CreateTemplateCopy(w, "beast", nullptr);
      o->SetPosition(CellCenter(14 + 8 * float(i), z));
      auto* b = o->GetComponent<Beast>();
      b->skin = Beast::Skin(i % Beast::kSkinCount);
      b->agent->pathFinder->query = &nav.Query();
      b->agent->SetWanderPos(CellCenter(14, z), CellCenter(106, z));
      beasts.push_back(b);
    }
    for (int f = 0; f < 40; ++f) w.RunFrame(kDt);  // past the start delay
    for (int i = 0; i < kBeasts; ++i) beasts[size_t(i)]->agent->findPathTick = 0.5f * float(i) / kBeasts;
    std::vector<double> ms;
    ms.reserve(1 << 16);
    for (auto _ : state) {
      const auto t0 = std::chrono::steady_clock::now();
      w.RunFrame(kDt);
      ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    }
    int walking = 0;
    for (const Beast* b : beasts) walking += b->state == Beast::State::idle && b->agent->pathFinder->targetIdx >= 0;
    std::nth_element(ms.begin(), ms.begin() + std::ptrdiff_t(ms.size() / 2), ms.end());
    state.counters["median_ms"] = ms.empty() ? 0.0 : ms[ms.size() / 2];
    state.counters["beasts"] = double(beasts.size());
    state.counters["walking"] = double(walking);
    state.counters["groundBlocks"] = double(groundBlocks);
  }
  ResetProcessState();
  log::SetStderr(true);
}
BENCHMARK(BM_BeastsFrame)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

}  // namespace
