#include <benchmark/benchmark.h>

#include <algorithm>

#include "app/ProcessState.h"
#include "core/G.h"
#include "core/PrefabData.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "meta/CoverPage.h"
#include "meta/GameUI.h"
#include "actors/ShowPiece.h"
#include "meta/SkinPage.h"
#include "meta/UIManager.h"
#include "platform/components/UISystem.h"
#include "platform/render/DrawList.h"
#include "platform/scene/World.h"

namespace ri {
namespace {

// Layout and draw-list building of the whole UI canvas: the HUD with the
// complete page open and its confetti flying (the world advances a frame
// between measurements, outside the timing).
void BM_UIFrame(benchmark::State& state) {
  ResetProcessState();
  World w;
  UISystem& ui = w.System<UISystem>();
  BuildGameUIScene(w);
  for (int i = 0; i < 3; ++i) w.RunFrame(1.0f / 60.0f);
  UIManager* m = G::ui.Get();
  if (!m) {
    state.SkipWithError("no UI manager");
    return;
  }
  m->coverPage->Press();
  m->ShowCompletePage(true);
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 60.0f);
  DrawList list;
  size_t items = 0;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % 120 == 0) {  // the confetti again before it settles
      m->ShowCompleteCracker(false);
      m->ShowCompleteCracker(true);
    }
    w.RunFrame(1.0f / 60.0f);
    list.Clear();
    state.ResumeTiming();
    ui.Draw(w, list);
    items = std::max(items, list.Ui().size());
  }
  state.counters["peakUiItems"] = double(items);
  ResetProcessState();
}
BENCHMARK(BM_UIFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The skin shop open over the complete page: its four pages of items, the
// swipe view and the display models turning. Timed: the frame's updates
// (pages, swipe view, display models) and the UI's layout and draw list.
void BM_UIFrameSkinShop(benchmark::State& state) {
  G::Reset();
  PrefabData prefab;
  std::string text;
  if (!ReadFileText(std::string(RI_DEFAULT_DATA_DIR) + "/InGameData/PrefabData.json", text) ||
      !ReadJsonText(text, prefab, "PrefabData.json")) {
    state.SkipWithError("no PrefabData.json");
    return;
  }
  G::prefab = &prefab;
  World w;
  UISystem& ui = w.System<UISystem>();
  BuildGameUIScene(w);
  for (int i = 0; i < 3; ++i) w.RunFrame(1.0f / 60.0f);
  UIManager* m = G::ui.Get();
  if (!m || !m->skinPage) {
    state.SkipWithError("no skin page");
    return;
  }
  m->coverPage->Press();
  m->ShowCompletePage(true);
  m->ShowSkinPage();
  for (int i = 0; i < 10; ++i) w.RunFrame(1.0f / 60.0f);
  DrawList list;
  size_t items = 0;
  for (auto _ : state) {
    state.PauseTiming();
    list.Clear();
    state.ResumeTiming();
    w.RunFrame(1.0f / 60.0f);
    ui.Draw(w, list);
    items = std::max(items, list.Ui().size());
  }
  state.counters["displayModels"] = G::showPiece.Get() ? 1.0 : 0.0;
  state.counters["peakUiItems"] = double(items);
  G::Reset();
}
BENCHMARK(BM_UIFrameSkinShop)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ri
