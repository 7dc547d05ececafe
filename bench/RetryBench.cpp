#include <benchmark/benchmark.h>

#include "core/G.h"
#include "app/Game.h"
#include "core/Level.h"
#include "level/LevelMaker.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

// A retry of built-in level 5, headless: the level's content rebuilt in place
// from the source already read (terrain grid and blocks, actors, goals,
// collectibles, hazards), the level started again, and the frame after it
// (the navigation mesh rebaked over the new blocks). The loss's fixed fade
// and waits are not part of it.
void BM_Retry(benchmark::State& state) {
  log::SetStderr(false);  // the services' debug lines are no part of the cost
  AppOptions o;
  o.headless = true;
  o.level = 5;
  Game g(o);
  if (!g.Boot()) {
    state.SkipWithError("boot failed");
    return;
  }
  for (int i = 0; i < 600 && !g.LevelBuilt(); ++i) g.Frame(1.0f / 60.0f);
  LevelMaker* maker = G::levelMaker.Get();
  if (!g.LevelBuilt() || !maker) {
    state.SkipWithError("no level built");
    return;
  }
  for (int i = 0; i < 30; ++i) g.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    maker->Rebuild(false);
    g.Frame(1.0f / 60.0f);
  }
  state.counters["objects"] = double(g.GetWorld().ObjectCount());
  log::SetStderr(true);
}
BENCHMARK(BM_Retry)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ri
