// Navigation-mesh benchmarks on a 16 x 28.8-unit island of painted roads, one
// mesh source per 6 x 6-cell terrain block, as the terrain feeds the mesh.
#include <benchmark/benchmark.h>

#include "../tests/platform/nav/NavFixture.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"

namespace {

using namespace ri;
using namespace ri::navfixture;

struct Island {
  RoadGrid grid = navfixture::Island();
  NavMeshBuilder nav{NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)};
  Island() {
    ApplyAllBlocks(nav, grid);
    nav.FullBake();
  }
};

void Counters(benchmark::State& state, const NavMeshBuilder& nav, int tilesRebuilt) {
  state.counters["polys"] = double(nav.PolyCount());
  state.counters["tiles"] = double(nav.LastStats().tilesWithMesh);
  state.counters["rebuilt"] = double(tilesRebuilt);
}

void BM_NavFullBake(benchmark::State& state) {
  Island island;
  int rebuilt = 0;
  for (auto _ : state) {
    rebuilt = island.nav.FullBake().tilesRebuilt;
    benchmark::DoNotOptimize(rebuilt);
  }
  Counters(state, island.nav, rebuilt);
}
BENCHMARK(BM_NavFullBake)->Unit(benchmark::kMillisecond);

// One stroke per iteration: paint the stroke's cells, hand the changed blocks
// to the builder and Update(); the next iteration erases them again.
void BM_NavStrokeRebuild(benchmark::State& state) {
  Island island;
  const Stroke s(island.grid);
  SourceMesh scratch;
  bool on = true;
  int rebuilt = 0;
  for (auto _ : state) {
    s.Apply(island.grid, on);
    ApplyCells(island.nav, island.grid, s.x0, s.z0, s.x1, s.z1, true, scratch);
    rebuilt = island.nav.Update().tilesRebuilt;
    benchmark::DoNotOptimize(rebuilt);
    on = !on;
  }
  Counters(state, island.nav, rebuilt);
  state.counters["cells"] = double(s.cells.size());
}
BENCHMARK(BM_NavStrokeRebuild)->Unit(benchmark::kMillisecond);

// Start placement, target placement, corridor search and straight path from
// the bottom right of the island to the top right: the right-hand road ends
// short of the top, so the search has to back out of it and go round.
void BM_NavPathQuery(benchmark::State& state) {
  Island island;
  NavQuery& q = island.nav.Query();
  NavPath path;
  const glm::vec3 start = CellCenter(96, 16), target = CellCenter(100, 202);
  if (q.FindPath(start, target, path) != NavPathStatus::complete) {
    state.SkipWithError("the island path is not complete");
    return;
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(q.FindPath(start, target, path));
  }
  state.counters["corners"] = double(path.corners.size());
  Counters(state, island.nav, 0);
}
BENCHMARK(BM_NavPathQuery)->Unit(benchmark::kMicrosecond);

}  // namespace
