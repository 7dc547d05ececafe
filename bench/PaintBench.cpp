// Finger painting on a full-size island: 120 x 216 picture cells (20 x 36
// blocks, 16 x 28.8 units), five layers, base ground inside a beach and water.
//
// BM_PaintFrame: one whole game frame of a finger moving 1.3 units over
// fresh base ground (3 dabs), with the marked blocks rebuilt, their colliders
// re-assigned and the navigation mesh updated incrementally.
// BM_Dab / BM_DabWholeGrid: one dab of radius 0.8 as built (only the points
// in the brush's box) and the same dab visiting every grid point.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/components/InputSystem.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/PhysicsSystem.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/core/Log.h"
#include "navigation/PaintModule.h"
#include "platform/physics/PhysicsSettings.h"
#include "terrain/BrushDab.h"
#include "terrain/FarmLayer.h"
#include "terrain/FarmPaint.h"
#include "terrain/TerrainLevel.h"

namespace ri {
namespace {

constexpr int kWidth = 120;
constexpr int kHeight = 216;
constexpr float kDt = 1.0f / 60.0f;

// Water at the edge, then rings of lower ground (heights 4, 5, 6), then base
// ground (7): every layer has ground.
FarmData Island() {
  FarmData f;
  f.width = kWidth;
  f.height = kHeight;
  f.layerCount = 5;
  f.grid.resize(size_t(kWidth) * size_t(kHeight));
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const int edge = std::min(std::min(x, y), std::min(kWidth - 1 - x, kHeight - 1 - y));
      const int h = edge < 2 ? 3 : edge < 4 ? 4 : edge < 6 ? 5 : edge < 8 ? 6 : 7;
      f.At(x, y) = uint8_t(h);
    }
  }
  return f;
}

struct PaintScene {
  World w;
  TerrainLevel level;
  FarmData farm = Island();

  PaintScene() {
    w.System<InputSystem>();
    w.System<PhysicsSystem>().Configure(LoadPhysicsSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Physics.json"));
    w.System<NavigationSystem>();
    w.System<RenderSystem>();
    level = BuildTerrainLevel(w, farm);
    PaintModule::Create(w, nullptr);  // the painting's listener, as in the level scene
    for (int i = 0; i < 3; ++i) Frame(nullptr);
  }
  InputState& In() { return InputSystem::Of(w); }
  Vec2 Screen(const Vec3& p) {
    const Vec3 s = w.System<RenderSystem>().MainCamera()->camera.WorldToScreen(p);
    return {s.x, s.y};
  }
  template <class F>
  void Frame(F&& events) {
    In().BeginFrame();
    if constexpr (!std::is_same_v<F, std::nullptr_t>) events(In());
    w.RunFrame(kDt);
  }
  // Back to unpainted ground (outside the timing).
  void Reset() {
    FarmGroup* g = level.group.Get();
    g->Terrain().Grid().CopyCells(farm.grid, farm.width, farm.height);
    g->Refresh(true);
    Frame(nullptr);
  }
};

// Finger path: rows along x, 1.3 units per move, rows 1.6 apart (the brush's
// width), so every move paints fresh ground.
struct Serpentine {
  float x = 1.2f, z = 1.2f;
  float dir = 1.0f;
  bool Next() {
    const float nx = x + dir * 1.3f;
    if (nx > 14.8f || nx < 1.2f) {
      dir = -dir;
      z += 1.6f;
      return z < 27.6f;
    }
    x = nx;
    return true;
  }
  Vec3 Pos() const { return {x, 0.0f, z}; }
};

void BM_PaintFrame(benchmark::State& state) {
  log::Capture quiet;
  PaintScene s;
  FarmGroup* g = s.level.group.Get();
  Serpentine path;
  auto press = [&] {
    path = Serpentine{};
    const Vec2 p = s.Screen(path.Pos());
    s.Frame([&](InputState& in) {
      in.MouseMove(p);
      in.MouseButton(true, p);
    });
  };
  press();
  g->stats.Clear();
  int64_t frames = 0, dabs = 0, blocks = 0;
  for (auto _ : state) {
    if (!path.Next()) {
      state.PauseTiming();
      dabs += g->stats.dabs;
      blocks += g->stats.blocksRebuilt;
      s.Frame([](InputState& in) { in.MouseButton(false, in.MousePosition()); });
      s.Reset();
      press();
      path.Next();
      g->stats.Clear();
      state.ResumeTiming();
    }
    const Vec2 p = s.Screen(path.Pos());
    s.Frame([&](InputState& in) { in.MouseMove(p); });
    ++frames;
  }
  dabs += g->stats.dabs;
  blocks += g->stats.blocksRebuilt;
  const double perFrame = frames ? 1.0 / double(frames) : 0.0;
  state.counters["dabsPerFrame"] = double(dabs) * perFrame;
  state.counters["blocksPerFrame"] = double(blocks) * perFrame;
  // The parts of the last run of painting frames, milliseconds each.
  const Json parts = g->stats.ToJson();
  state.counters["dabMs"] = parts["dabMs"].get<double>();
  state.counters["rebuildMs"] = parts["rebuildMs"].get<double>();
  state.counters["navMs"] = parts["navMs"].get<double>();
  state.counters["navPolys"] = double(s.level.surface.Get()->Builder().PolyCount());
  state.counters["navSources"] = double(s.level.surface.Get()->Builder().SourceCount());
  state.counters["navTiles"] = double(s.level.surface.Get()->Builder().LastStats().tilesWithMesh);
  state.counters["painted"] = double(g->stats.paintedCells);
  state.counters["road"] = double(std::count(s.level.group.Get()->Terrain().Grid().Cells().begin(), s.level.group.Get()->Terrain().Grid().Cells().end(), uint8_t(8)));
}
BENCHMARK(BM_PaintFrame)->Unit(benchmark::kMillisecond);

// The same scene's frame without painting: the fixed cost every painting
// frame pays on top of its own work (the components' updates, the
// navigation sources' change check, the physics step).
void BM_PaintSceneIdleFrame(benchmark::State& state) {
  log::Capture quiet;
  PaintScene s;
  for (auto _ : state) s.Frame(nullptr);
  state.counters["objects"] = double(s.w.ObjectCount());
  state.counters["components"] = double(s.w.ComponentCount());
}
BENCHMARK(BM_PaintSceneIdleFrame)->Unit(benchmark::kMicrosecond);

// One dab, alternately painting and erasing the same cells, so every
// iteration changes (and marks) the same ~110 grid points.
void DabBench(benchmark::State& state, DabScan scan) {
  FarmTerrain t;
  const FarmData farm = Island();
  t.Setup(t.Grid().QuadNumFor(farm.width), t.Grid().QuadNumFor(farm.height), farm.layerCount);
  t.Grid().CopyCells(farm.grid, farm.width, farm.height);
  DabParams dab{{8.0f, 0.0f, 14.4f}, 0.8f, false, true};
  int changed = 0;
  for (auto _ : state) {
    changed = PaintDab(t.Grid(), t.Layer(0), &t.Layer(1), dab, scan);
    benchmark::DoNotOptimize(changed);
    dab.erase = !dab.erase;
    dab.needBase = !dab.erase;
  }
  state.counters["cells"] = double(changed);
  state.counters["gridPoints"] = double(t.Grid().GlobalGridNumX()) * double(t.Grid().GlobalGridNumY());
}

void BM_Dab(benchmark::State& state) { DabBench(state, DabScan::brushBox); }
void BM_DabWholeGrid(benchmark::State& state) { DabBench(state, DabScan::wholeGrid); }
BENCHMARK(BM_Dab);
BENCHMARK(BM_DabWholeGrid);

}  // namespace
}  // namespace ri
