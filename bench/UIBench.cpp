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
#include "meta/TreasurePage.h"
#include "meta/record/MyPrefs.h"
#include "meta/record/Record.h"
#include "platform/data/Prefs.h"
#include "meta/UIManager.h"
#include "platform/components/UISystem.h"
#include "platform/render/DrawList.h"
#include "platform/ui/UIButton.h"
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


// The treasure room open with its chests opening one after another and their
// coins and gems flying to the top bar (a fresh visit every nine chests).
// Timed: the frame's updates (chests, keys, flying icons, the prize light)
// and the UI's layout and draw list.
void BM_UIFrameTreasure(benchmark::State& state) {
  ResetProcessState();
  PrefsStore store;
  store.OpenInMemory();
  MyPrefs::SetStore(&store);
  Record record;
  G::record = &record;
  World w;
  UISystem& ui = w.System<UISystem>();
  BuildGameUIScene(w);
  for (int i = 0; i < 3; ++i) w.RunFrame(1.0f / 60.0f);
  UIManager* m = G::ui.Get();
  TreasurePage* room = m ? m->treasurePage.Get() : nullptr;
  if (!room) {
    state.SkipWithError("no treasure page");
    return;
  }
  m->coverPage->Press();
  auto visit = [&] {
    record.FillGameKeys();
    m->ShowTreasurePage();
    for (int i = 0; i < 150; ++i) w.RunFrame(1.0f / 60.0f);  // the show-up
  };
  visit();
  DrawList list;
  size_t items = 0, flying = 0;
  int frame = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (++frame % 20 == 0) {  // a chest every third of a second
      if (room->OpenedCount() >= 9) {
        room->Hide();
        visit();
      } else {
        if (record.keyCount() <= 0) room->OnRewardVideoClosed(true);
        for (const Ref<TreasureSlot>& s : room->slots)
          if (TreasureSlot* slot = s.Get(); slot && !slot->isOpened && !room->isPlayingKeyAnim) {
            slot->btn->onClick.Invoke();
            break;
          }
      }
    }
    list.Clear();
    state.ResumeTiming();
    w.RunFrame(1.0f / 60.0f);
    ui.Draw(w, list);
    items = std::max(items, list.Ui().size());
    flying = std::max(flying, room->Flying().FlyingCount());
  }
  state.counters["peakUiItems"] = double(items);
  state.counters["peakFlyingIcons"] = double(flying);
  G::record = nullptr;
  ResetProcessState();
}
BENCHMARK(BM_UIFrameTreasure)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace
}  // namespace ri
