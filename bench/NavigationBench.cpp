// The rescue team's forward goal query and a pack of wandering agents on the
// benchmark island (16 x 28.8 units of painted roads).
#include <benchmark/benchmark.h>

#include <vector>

#include "../tests/platform/nav/NavFixture.h"
#include "BenchGround.h"
#include "actors/GoalModule.h"
#include "navigation/PathFinder.h"
#include "navigation/PathFinderAgent.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/scene/GameObject.h"

namespace {

using namespace ri;
using namespace ri::navfixture;

constexpr float kDt = 1.0f / 60.0f;

struct Island {
  RoadGrid grid = navfixture::Island();
  NavMeshBuilder nav{NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)};
  World w;
  Island() {
    ApplyAllBlocks(nav, grid);
    nav.FullBake();
  }
};

// Eight goals: the sufferer's at the top right (cut off from the team: the
// right-hand road ends short of the top road, so it is reached the long way
// round), six picture goals along the roads, the helicopter's at the team.
// Arg 1: the sufferer's and the picture goals lie off the roads, so seven
// searches end partial before the helicopter's goal completes.
void BM_GoalQuery(benchmark::State& state) {
  const bool unreachable = state.range(0) != 0;
  Island island;
  GoalModule* goals = island.w.CreateObject("GoalModule")->AddComponent<GoalModule>();
  const Vec3 team = CellCenter(96, 16);
  goals->heliGoal->Object().SetPosition(team);
  goals->suffGoal->Object().SetPosition(unreachable ? CellCenter(40, 40) : CellCenter(100, 202));
  std::vector<Vec3> picture = {CellCenter(14, 160), CellCenter(60, 150), CellCenter(30, 108),
                               CellCenter(62, 108), CellCenter(14, 60),  CellCenter(96, 100)};
  if (unreachable)
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = CellCenter(24 + 4 * float(i), 185);
  goals->SetStaticGoalsFromJata(picture);
  goals->RefreshGoals();
  PathFinder* finder = island.w.CreateObject("pathFinder")->AddComponent<PathFinder>();
  finder->query = &island.nav.Query();
  const int want = unreachable ? goals->Length() - 1 : 0;
  if (finder->FindPath(team, goals->GetGoalPosArr()) != want) {
    state.SkipWithError("the island does not give the expected first reachable goal");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(finder->FindPath(team, goals->GetGoalPosArr()));
  }
  state.counters["goals"] = double(goals->Length());
  state.counters["corners"] = double(finder->path.corners.size());
  state.counters["totalLen"] = double(finder->totalLen);
}
BENCHMARK(BM_GoalQuery)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// Twenty agents, each with a beat along a road and a target it cannot reach
// (off the roads), querying twice a second with their own phase, over the
// ground colliders of the road blocks: one frame of the world per iteration.
void BM_AgentsTick(benchmark::State& state) {
  log::SetStderr(false);
  Island island;
  island.w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
  const int groundBlocks = bench::AddGroundColliders(island.w, island.grid);
  std::vector<Vec3> beatA, beatB;
  for (int i = 0; i < 20; ++i) {
    const float t = float(i) / 20.0f;
    if (i % 2 == 0) {
      beatA.push_back(CellCenter(14 + 80 * t, 14));
      beatB.push_back(CellCenter(14, 30 + 160 * t));
    } else {
      beatA.push_back(CellCenter(14 + 80 * t, 108));
      beatB.push_back(CellCenter(14 + 80 * t, 202));
    }
  }
  GameObject* nowhere = island.w.CreateObject("nowhere");
  nowhere->SetPosition(CellCenter(50, 40));
  const ObjRef target = nowhere;
  std::vector<PathFinderAgent*> agents;
  for (int i = 0; i < 20; ++i) {
    GameObject* o = island.w.CreateObject("beast" + std::to_string(i));
    o->SetPosition(beatA[size_t(i)]);
    auto* a = o->AddComponent<PathFinderAgent>();
    a->pathFinder->query = &island.nav.Query();
    a->markerParent = nowhere;
    a->onRequestTargets = [target](std::vector<ObjRef>& out) { out.push_back(target); };
    a->canFindPath = true;
    a->Restart();
    a->SetWanderPos(beatA[size_t(i)], beatB[size_t(i)]);
    agents.push_back(a);
  }
  for (int f = 0; f < 30; ++f) island.w.RunFrame(kDt);  // past the start delay
  for (size_t i = 0; i < agents.size(); ++i) agents[i]->findPathTick = 0.5f * float(i) / 20.0f;  // spread the queries
  int64_t frames = 0;
  for (auto _ : state) {
    island.w.RunFrame(kDt);
    ++frames;
  }
  int wandering = 0;
  for (const PathFinderAgent* a : agents) wandering += a->pathFinder->targetIdx >= 0;
  state.counters["agents"] = double(agents.size());
  state.counters["wandering"] = double(wandering);
  state.counters["groundBlocks"] = double(groundBlocks);
  log::SetStderr(true);
}
BENCHMARK(BM_AgentsTick)->Unit(benchmark::kMicrosecond);

}  // namespace
