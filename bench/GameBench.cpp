// Whole frames of the game as a run plays them: built-in level 13 (a beast
// level) from its solution script, timed while the team walks (the level in
// its rescue phase), every system included.
//
// BM_GameFrameBeastLevel: headless (the null renderer, no draw lists).
// BM_WindowFrame: the same frames drawn by the GL renderer into a window and
// swapped; skipped without a display (e.g. run it under Xvfb).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/Game.h"
#include "core/G.h"
#include "core/Level.h"
#include "platform/app/Window.h"
#include "platform/core/Log.h"
#include "platform/input/InputScript.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSettings.h"

namespace ri {
namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kLevel = 13;

// One run of the level, brought to the first frame of the team's walk.
class WalkingGame {
 public:
  explicit WalkingGame(Window* window) {
    AppOptions o;
    o.headless = true;
    o.level = kLevel;
    game_ = std::make_unique<Game>(o);
    InputScript script;
    const std::string path = std::string(RI_DEFAULT_DATA_DIR) + "/LevelData/src/Level" + std::to_string(kLevel) +
                             ".solution.json";
    if (!script.Load(path, &error_)) return;
    game_->SetScript(std::move(script));
    if (window) {
      const int samples = LoadRenderSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Render.json")
                              .SamplesFor(GlRenderer::ContextIsSoftware());
      auto gl = GlRenderer::Create(window->PixelWidth(), window->PixelHeight(), samples, &error_);
      if (!gl) return;
      game_->SetRenderer(std::move(gl));
      game_->SetScreenSize(window->PixelWidth(), window->PixelHeight());
    }
    if (!game_->Boot()) {
      error_ = "boot failed";
      return;
    }
    for (int i = 0; i < 3600 && !Walking(); ++i) Frame();
    if (!Walking()) error_ = "the team never walks";
  }

  const std::string& Error() const { return error_; }
  bool Walking() const {
    const Level* lv = G::level.Get();
    return game_->FirstOutcome().empty() && lv && !lv->delayStart && lv->state == LevelState::rescue;
  }
  bool Over() const { return !game_->FirstOutcome().empty(); }
  void Frame() { game_->Frame(kDt); }

 private:
  std::unique_ptr<Game> game_;
  std::string error_;
};

// Frames while the team walks; when the run ends, a new one is brought to
// its walk outside the timing.
void WalkFrames(benchmark::State& state, Window* window) {
  log::SetStderr(false);
  auto game = std::make_unique<WalkingGame>(window);
  if (!game->Error().empty()) {
    state.SkipWithError(game->Error().c_str());
    log::SetStderr(true);
    return;
  }
  int64_t runs = 1;
  for (auto _ : state) {
    game->Frame();
    if (window) window->Swap();
    if (game->Over() || !game->Walking()) {
      state.PauseTiming();
      game.reset();
      game = std::make_unique<WalkingGame>(window);
      ++runs;
      state.ResumeTiming();
    }
  }
  state.counters["runs"] = double(runs);
  state.counters["xRealTime"] =
      benchmark::Counter(double(kDt) * double(state.iterations()), benchmark::Counter::kIsRate);
  log::SetStderr(true);
}

void BM_GameFrameBeastLevel(benchmark::State& state) { WalkFrames(state, nullptr); }
BENCHMARK(BM_GameFrameBeastLevel)->Unit(benchmark::kMicrosecond)->MinTime(2.0)->UseRealTime();

void BM_WindowFrame(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no DISPLAY");
    return;
  }
  Window window;
  WindowOptions o;
  o.vsync = false;
  if (!window.Open(o)) {
    state.SkipWithError("no GL window");
    return;
  }
  WalkFrames(state, &window);
}
BENCHMARK(BM_WindowFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();

}  // namespace
}  // namespace ri
