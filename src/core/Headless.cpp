/*
 * Plays a game without a window for a fixed number of frames and writes a JSON report. RunHeadless
 * settles the frame count from the options or the input script, boots the game, times each frame
 * and adds the timing to the game's own report. The exit code is 0 on success, 1 when Boot fails
 * and 2 when the script cannot be loaded or the report cannot be written.
 */
#include "core/Headless.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <vector>

#include "core/Game.h"
#include "platform/core/Log.h"
#include "platform/data/Json.h"

namespace ri {

namespace {

// A path of "-" means standard output. Otherwise an existing file is replaced, and the stream's
// state after writing gives the result.
bool WriteReport(const std::string& path, const Json& report) {
  const std::string text = report.dump(2) + "\n";
  if (path == "-") {
    std::fwrite(text.data(), 1, text.size(), stdout);
    return true;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << text;
  return bool(out);
}

}  // namespace

int RunHeadless(const AppOptions& opts) {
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
  // An explicit frame count wins over seconds. The small subtraction keeps rounding noise from
  // adding a frame: a quotient of 60.0000000001 gives 60, not 61.
  if (frames < 0 && opts.seconds >= 0) frames = int64_t(std::ceil(opts.seconds / double(opts.dt) - 1e-9));
  if (frames < 0) {
    // Long enough for the script plus a second; ten seconds without one.
    const double end = script.Events().empty() ? 10.0 : script.Events().back().t + 1.0;
    frames = int64_t(std::ceil(end / double(opts.dt)));
  }
  // The script is moved away here, so the length taken from its last event has to be worked out
  // before.
  game.SetScript(std::move(script));
  if (!game.Boot()) return 1;

  using Clock = std::chrono::steady_clock;
  std::vector<double> frameMs;
  // The reservation stops at 4194304 entries; a longer run still works and lets the vector grow.
  frameMs.reserve(size_t(std::min<int64_t>(frames, 1 << 22)));
  const auto start = Clock::now();
  for (int64_t i = 0; i < frames; ++i) {
    const auto t0 = Clock::now();
    game.Frame(opts.dt);
    frameMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
  }
  const double wall = std::chrono::duration<double>(Clock::now() - start).count();

  Json report = game.Report();
  report["frames"] = frames;
  Json timing = Json::object();
  timing["wallSeconds"] = wall;
  timing["framesPerWallSecond"] = wall > 0 ? double(frames) / wall : 0.0;
  double peak = 0, median = 0;
  if (!frameMs.empty()) {
    peak = *std::max_element(frameMs.begin(), frameMs.end());
    // This reorders the samples just enough to put the middle one in place. With an even count it
    // is the upper of the two: 1, 2, 3, 4 gives 3.
    std::nth_element(frameMs.begin(), frameMs.begin() + long(frameMs.size() / 2), frameMs.end());
    median = frameMs[frameMs.size() / 2];
  }
  timing["peakFrameMs"] = peak;
  timing["medianFrameMs"] = median;
  report["timing"] = timing;

  if (!opts.reportFile.empty() && !WriteReport(opts.reportFile, report)) {
    std::fprintf(stderr, "rescue-isle: cannot write report %s\n", opts.reportFile.c_str());
    return 2;
  }
  return 0;
}

int RunWindowed(const AppOptions&) {
  std::fprintf(stderr, "rescue-isle: the window is not available in this build yet\n");
  return 1;
}

}  // namespace ri
