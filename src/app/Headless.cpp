/*
 * Runs a Game in three ways: for a number of frames without a window, for just enough frames to
 * export the built level as JSON, or in a window against real time. In each, the game is
 * constructed, given its script and renderer where it has them, and booted before the first frame.
 * The two playing runs collect step times as they go and pass them, with the game's report,
 * through FillTiming and WriteReport at the end. Setup and write failures give exit code 1 or 2.
 */
#include "app/Headless.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <optional>
#include <vector>

#include "core/G.h"
#include "app/FrameProfile.h"
#include "app/Game.h"
#include "core/LoadingScreen.h"
#include "meta/UIManager.h"
#include "platform/components/RenderSystem.h"
#include "level/records/LevelJson.h"
#include "level/LevelMaker.h"
#include "platform/data/Files.h"
#include "platform/app/DevOverlay.h"
#include "platform/app/FrameLoop.h"
#include "platform/app/Window.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/data/Image.h"
#include "platform/render/GlRenderer.h"
#include "platform/render/RenderSettings.h"
#include "platform/core/Log.h"
#include "platform/core/Page.h"
#include "platform/data/Json.h"

namespace ri {

namespace {

bool WriteReport(const std::string& path, const Json& report, std::string* err) {
  const std::string text = report.dump(2) + "\n";
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  return WriteFileAtomic(path, text, err);
}

// The run's measured times, under the report's "timing": the wall time, the
// frames per wall second, and the peak and median of the frames' own times.
void FillTiming(Json& report, double wall, int64_t frames, std::vector<double>& frameMs) {
  Json timing = report.contains("timing") ? report["timing"] : Json::object();
  report.erase("timing");
  timing["wallSeconds"] = wall;
  timing["framesPerWallSecond"] = wall > 0 ? double(frames) / wall : 0.0;
  double peak = 0, median = 0;
  if (!frameMs.empty()) {
    peak = *std::max_element(frameMs.begin(), frameMs.end());
    // Selects in place, which leaves frameMs out of frame order for the caller. With an even count
    // this is the upper middle: the third smallest of four, where FrameProfile::Percentile at 50
    // gives the second.
    std::nth_element(frameMs.begin(), frameMs.begin() + long(frameMs.size() / 2), frameMs.end());
    median = frameMs[frameMs.size() / 2];
  }
  timing["peakFrameMs"] = peak;
  timing["medianFrameMs"] = median;
  report["timing"] = timing;
}

}  // namespace

int RunHeadless(const AppOptions& optsIn) {
  AppOptions opts = optsIn;
  opts.headless = true;
  Game game(opts);
  InputScript script;
  if (!opts.inputScript.empty()) {
    std::string err;
    if (!script.Load(opts.inputScript, &err)) {
      std::fprintf(stderr, "rescue-isle: %s\n", err.c_str());
      return 2;
    }
  }
  int64_t frames = opts.frames;
  // An explicit frame count wins over seconds. The small tolerance absorbs division error: a
  // quotient of 120.0000000001 gives 120 frames, not 121.
  if (frames < 0 && opts.seconds >= 0) frames = int64_t(std::ceil(opts.seconds / double(opts.dt) - 1e-9));
  // Reads the script before it is moved into the game below. A last event at 3.5 s with steps of
  // 0.25 s gives 4.5 / 0.25 = 18 frames.
  if (frames < 0) {
    // Long enough for the script plus a second; ten seconds without one.
    const double end = script.Events().empty() ? 10.0 : script.Events().back().t + 1.0;
    frames = int64_t(std::ceil(end / double(opts.dt)));
  }
  game.SetScript(std::move(script));
  if (!game.Boot()) return 2;  // an unreadable level file, reported
  if (opts.showNavMesh) game.GetWorld().System<NavigationSystem>().SetShowMesh(game.GetWorld(), true);

  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs;
  frameMs.reserve(size_t(std::min<int64_t>(frames, 1 << 22)));
  std::optional<FrameProfile> profile;
  // Made after Boot so its step count starts from the booted world, and declared after game so it
  // is destroyed first, while the world its destructor uses still exists.
  if (opts.profile) profile.emplace(game.GetWorld(), frames);
  const auto start = Clock::now();
  int64_t ran = 0;
  for (; ran < frames; ++ran) {
    // Tested before the frame, so ran counts the frame in which the outcome came and none after
    // it.
    if (opts.untilOutcome && !game.FirstOutcome().empty()) break;
    const auto t0 = Clock::now();
    game.Frame(opts.dt);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    if (profile) profile->Add(ran, frameMs.back());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();

  Json report = game.Report();
  report["frames"] = ran;
  FillTiming(report, wall, ran, frameMs);
  if (profile) {
    report["profile"] = profile->ToJson();
    // Goes to stderr, since the report itself may be printed to stdout.
    std::fputs(profile->Summary().c_str(), stderr);
  }

  if (std::string err; !opts.reportFile.empty() && !WriteReport(opts.reportFile, report, &err)) {
    std::fprintf(stderr, "rescue-isle: %s\n", err.c_str());
    return 2;
  }
  return 0;
}

int RunExport(const AppOptions& optsIn) {
  AppOptions opts = optsIn;
  opts.headless = true;
  Game game(opts);
  if (!game.Boot()) return 2;
  // Until the level is built: the start-up, then the Level scene.
  for (int i = 0; i < 600 && !game.LevelBuilt(); ++i) game.Frame(opts.dt);
  // The loop stops at 600 frames even when no level came, so the result has to be tested again
  // before exporting.
  if (!game.LevelBuilt()) {
    std::fprintf(stderr, "rescue-isle: no level was built (see the error log)\n");
    return 1;
  }
  const std::string text = WriteJsonIndented(ExportLevelJson(game.GetWorld()).Write()) + "\n";
  std::string err;
  if (!WriteFileAtomic(opts.exportFile, text, &err)) {
    std::fprintf(stderr, "rescue-isle: cannot write %s: %s\n", opts.exportFile.c_str(), err.c_str());
    return 2;
  }
  return 0;
}

// The window is declared first so that it outlives the game, which takes ownership of the OpenGL
// renderer. Returns 1 when the window, OpenGL, screenshot or recording fails and 2 when the
// script, start-up or report does.
int RunWindowed(const AppOptions& opts) {
  Window window;
  WindowOptions wo;
  wo.width = opts.windowWidth;
  wo.height = opts.windowHeight;
  std::string err;
  if (!window.Open(wo, &err)) {
    std::fprintf(stderr, "rescue-isle: cannot open a window: %s\n", err.c_str());
    return 1;
  }
  // Comes after Open because asking about the context and creating the renderer both need the
  // window's OpenGL context.
  const int samples = LoadRenderSettings(opts.dataDir + "/Render.json").SamplesFor(GlRenderer::ContextIsSoftware());
  auto gl = GlRenderer::Create(window.PixelWidth(), window.PixelHeight(), samples, &err);
  if (!gl) {
    std::fprintf(stderr, "rescue-isle: cannot start OpenGL 3.3: %s\n", err.c_str());
    return 1;
  }
  Game game(opts);
  if (!opts.inputScript.empty()) {
    InputScript script;
    if (!script.Load(opts.inputScript, &err)) {
      std::fprintf(stderr, "rescue-isle: %s\n", err.c_str());
      return 2;
    }
    game.SetScript(std::move(script));
  }
  // Replaces the null renderer the Game constructor installed. The size is then given in pixels,
  // which can differ from the requested window size on high-density displays.
  game.SetRenderer(std::move(gl));
  game.SetScreenSize(window.PixelWidth(), window.PixelHeight());
  if (!game.Boot()) return 2;  // an unreadable level file, reported
  if (opts.showNavMesh) game.GetWorld().System<NavigationSystem>().SetShowMesh(game.GetWorld(), true);
  DevOverlay overlay;
  if (overlay.Init(window) && opts.devOverlay) overlay.Toggle();
  if (!opts.recordFile.empty()) game.StartRecording();
  overlay.AddLine("haptic pulses", [&game] {
    const LocalHapticsService* h = game.HapticsStandIn();
    return h ? std::to_string(h->GetStats().Pulses()) : std::string("-");
  });
  float fps = 60;
  int exitCode = 0;

  // The simulation always steps a fixed 1/60 s, as headless runs do, so
  // input means the same in both: real time accumulates and as many steps
  // run as are due (at most kMaxSteps; a longer stall is dropped), and only
  // the last of them is drawn. A screenshot run steps once per loop, so
  // frame N always shows the same.
  constexpr double kStep = 1.0 / 60.0;
  constexpr int kMaxSteps = 4;
  const bool capture = !opts.screenshot.empty();
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto last = started;
  double owed = 0;
  bool reportedInteractive = false;
  RenderSystem& rs = game.GetWorld().System<RenderSystem>();
  // Each game step's own time, for the report's timing (a long session keeps
  // the last hour's worth).
  std::vector<double> frameMs;
  constexpr size_t kMaxTimedFrames = 60 * 60 * 60;
  frameMs.reserve(4096);
  int64_t frame = 0;
  bool quit = false;
  // Each shown frame's wall time (its steps, drawing and swap) and the steps
  // run only to catch up, for the report's timing.
  std::vector<double> shownMs;
  shownMs.reserve(size_t(opts.playFrames > 0 ? std::min<int64_t>(opts.playFrames, 1 << 20) : 1 << 16));
  int64_t catchUpSteps = 0;
  RunFrameLoop([&]() -> bool {
    const auto now = Clock::now();
    owed += std::min(0.25, std::chrono::duration<double>(now - last).count());
    last = now;
    // The first pass steps at once although almost nothing is owed yet. Later, 0.04 s owed gives
    // int(2.4) = 2 steps and leaves about 0.0067 s for the next pass.
    int steps = capture || frame == 0 ? 1 : int(owed / kStep);
    if (steps == 0) {
      // Not yet due: wait for the next step instead of drawing the same picture.
      WaitForNextFrame(kStep - owed);
      return true;
    }
    owed = capture ? 0 : std::max(0.0, owed - double(steps) * kStep);
    // With 0.21 s owed, 12 steps are due, 4 run and the rest is forgotten; keeping it would make
    // the following passes run the maximum too until it was worked off.
    if (steps > kMaxSteps) {
      steps = kMaxSteps;
      owed = 0;
    }
    catchUpSteps += steps - 1;
    for (int s = 0; s < steps && !quit; ++s, ++frame) {
      rs.skipRender = s + 1 < steps;
      const auto t0 = Clock::now();
      // Events are pumped inside Frame, after the input has begun its frame, so they belong to
      // this step. A resize is applied there too, before the world runs at the new size.
      game.Frame(float(kStep), [&](InputState& in) {
        window.PumpEvents(in);
        if (window.TakeResized()) game.SetScreenSize(window.PixelWidth(), window.PixelHeight());
        if (bool paused = false; window.TakePauseChange(paused)) game.OnApplicationPause(paused);
      });
      // At 216000 entries the oldest 108000 go at once, so a long session holds between half an
      // hour and an hour of steps and the costly shift comes once per 108000 steps.
      if (frameMs.size() >= kMaxTimedFrames) frameMs.erase(frameMs.begin(), frameMs.begin() + kMaxTimedFrames / 2);
      frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
      if (game.Input().KeyPressed(Key::backquote)) overlay.Toggle();
      if (!reportedInteractive && !LoadingScreen::Instance() && G::ui.Get() && G::ui->isCoverShow) {
        reportedInteractive = true;
        log::DebugF("First interactive frame {} at {:.0f} ms after start: the cover page takes taps", frame,
                    std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        page::Post("game", "cover");
      }
      if (capture && frame >= opts.screenshotFrame) {
        // The picture holds what the player would see, the overlay too.
        overlay.Draw(game.GetWorld(), fps);
        Image shot;
        if (!game.GetRenderer().ReadScreen(shot) || !SavePng(opts.screenshot, shot, &err)) {
          std::fprintf(stderr, "rescue-isle: cannot write screenshot %s: %s\n", opts.screenshot.c_str(), err.c_str());
          exitCode = 1;
        }
        quit = true;
      }
      // The counter starts at 0 and goes up after this test, so frame + 1 is the number of steps
      // run: a limit of 100 ends after frame 99.
      if (opts.playFrames >= 0 && frame + 1 >= opts.playFrames) quit = true;
    }
    rs.skipRender = false;
    if (quit) return false;
    const double shown = std::chrono::duration<double>(Clock::now() - now).count();
    // A moving average with a weight of 5%, each sample held to 60 at most: from 60, a frame of 50
    // ms (20 per second) brings it to 58.
    if (shown > 0) fps += (1.0f / float(std::max(shown, kStep)) - fps) * 0.05f;
    overlay.Draw(game.GetWorld(), fps);
    window.Swap();
    shownMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - now).count());
    return !window.CloseRequested();
  });
  Json report = game.Report();
  FillTiming(report, std::chrono::duration<double>(Clock::now() - started).count(), frame, frameMs);
  Json timing = report["timing"];
  timing["framesShown"] = shownMs.size();
  timing["catchUpSteps"] = catchUpSteps;
  // Percentile gives 0 for an empty list, as when a screenshot is taken on the first frame: a pass
  // that quits returns before it is added to shownMs.
  timing["shownFrameMedianMs"] = FrameProfile::Percentile(shownMs, 50);
  timing["shownFrameP95Ms"] = FrameProfile::Percentile(shownMs, 95);
  timing["shownFrameMaxMs"] = FrameProfile::Percentile(shownMs, 100);
  report["timing"] = timing;
  if (std::string why; !opts.reportFile.empty() && !WriteReport(opts.reportFile, report, &why)) {
    std::fprintf(stderr, "rescue-isle: %s\n", why.c_str());
    return 2;
  }
  if (const InputRecorder* rec = game.Recording(); rec && !rec->Save(opts.recordFile, &err)) {
    std::fprintf(stderr, "rescue-isle: cannot write the recording %s: %s\n", opts.recordFile.c_str(), err.c_str());
    return 1;
  }
  return exitCode;
}

}  // namespace ri
