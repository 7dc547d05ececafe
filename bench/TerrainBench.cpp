#include <benchmark/benchmark.h>

#include <cmath>

#include "terrain/FarmTerrain.h"
#include "terrain/QuadMesher.h"

namespace ri {
namespace {

// One partly painted block: road over three corners with a dip in one edge
// and a bite out of the fourth corner, as a brush stroke leaves it.
void BM_BlockMesh(benchmark::State& state) {
  FarmGrid grid;
  grid.Setup(1, 1, 5);
  const char* rows[7] = {"..#####", "......#", "#.....#", "#.....#", "#.....#", "#.....#", "##..###"};
  for (int r = 0; r < 7; ++r) {
    for (int x = 0; x < 7; ++x) grid.SetCell(x, 6 - r, rows[r][x] == '#' ? 8 : 7);
  }
  QuadMesher mesher;
  BlockMesh mesh;
  for (auto _ : state) {
    benchmark::DoNotOptimize(mesher.Build(grid, 8, true, 0, 0, mesh));
    benchmark::DoNotOptimize(mesh.positions.data());
  }
  state.counters["vertices"] = double(mesh.VertexCount());
}
BENCHMARK(BM_BlockMesh);

// A 120 x 216 picture (20 x 36 blocks, 5 layers) of base ground. Each
// iteration raises (then, the next iteration, lowers again) the grid points
// under one brush dab of radius 0.8, marks the blocks whose boundary holds a
// changed point (and, when lowering, the same blocks of the layer below) and
// rebuilds the marked blocks. The dab walks across the island.
void BM_GridMarkRebuild(benchmark::State& state) {
  FarmTerrain t;
  const int width = 120, height = 216;
  t.Setup(t.Grid().QuadNumFor(width), t.Grid().QuadNumFor(height), 5);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const bool shore = x < 3 || y < 3 || x >= width - 3 || y >= height - 3;
      t.Grid().SetCell(x, y, shore ? 3 : 7);
    }
  }
  t.Refresh(true);
  const FarmGrid& g = t.Grid();
  const int n = g.GridNumPerQuad();
  const float radius = 0.8f;
  int64_t step = 0, rebuilt = 0;
  for (auto _ : state) {
    const bool erase = (step & 1) != 0;
    const int64_t dab = step / 2;
    const Vec3 centre(1.0f + float(dab % 13) * 1.0f, 0.0f, 1.0f + float((dab / 13) % 27) * 1.0f);
    const GridPos lo = g.WorldPosToGridPos(centre - Vec3(radius, 0, radius));
    const GridPos hi = g.WorldPosToGridPos(centre + Vec3(radius, 0, radius));
    for (int y = std::max(lo.y - 1, 0); y <= std::min(hi.y + 1, g.GlobalGridNumY() - 1); ++y) {
      for (int x = std::max(lo.x - 1, 0); x <= std::min(hi.x + 1, g.GlobalGridNumX() - 1); ++x) {
        const Vec3 d = g.GridPosToWorldPos({x, y}) - centre;
        if (d.x * d.x + d.z * d.z >= radius * radius) continue;
        const uint8_t cell = g.Cell(x, y);
        if (cell != (erase ? 8 : 7)) continue;
        t.Grid().SetCell(x, y, erase ? 7 : 8);
        t.Layer(0).MarkGridPoint(x, y, n);
        if (erase) t.Layer(1).MarkGridPoint(x, y, n);
      }
    }
    t.Layer(0).SetNeedRefresh(true);
    if (erase) t.Layer(1).SetNeedRefresh(true);
    t.RefreshFlaggedLayers([&](int, int, int, const QuadBlock&) { ++rebuilt; });
    ++step;
  }
  state.counters["blocksPerDab"] = benchmark::Counter(double(rebuilt) / double(std::max<int64_t>(step, 1)));
}
BENCHMARK(BM_GridMarkRebuild);

}  // namespace
}  // namespace ri
