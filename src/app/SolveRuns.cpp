/*
 * Plays input scripts in child `sim` processes and turns their reports into results. RunChild
 * starts one child and parses its report; ProbeLevel uses it for a short run that fills a Probe,
 * and PlayScript for a scripted run that Judge then sorts into won, lost or stall. ShiftedWins
 * plays nudged copies of a script through Parallel. Temporary files are named from the path given,
 * so runs at the same time need different paths.
 */
#include "app/SolveRuns.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <thread>

#include <fmt/format.h>

#include "app/SolveScript.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"
#include "terrain/TerrainSettings.h"

namespace ri {

namespace {

using solve::IsBait;
using solve::IsBeast;

// Game seconds of the probe run that reads the level.
constexpr double kProbeSeconds = 0.5;

std::string JoinArgs(const std::vector<std::string>& argv) {
  std::string s;
  for (const std::string& a : argv) s += (s.empty() ? "" : " ") + a;
  return s;
}

// Succeeds only when the child exits with 0, its report parses to an object and, for a level
// number above 0, the report names that same level.
bool RunChild(const SolveLevelRef& level, const SolveSettings& st, const std::vector<std::string>& extra,
              const std::string& tmpPath, Json& report, std::string& error) {
  const std::string program = st.program.empty() ? SelfExecutablePath() : st.program;
  std::vector<std::string> argv = {program, "sim", "--data", st.dataDir};
  argv.insert(argv.end(), level.args.begin(), level.args.end());
  argv.insert(argv.end(), extra.begin(), extra.end());
  const std::string reportPath = tmpPath + ".json", logPath = tmpPath + ".log";
  argv.insert(argv.end(), {"--report", reportPath});
  std::string why;
  const int code = RunProcess(argv, logPath, &why);
  if (code != 0) {
    std::string log;
    ReadFileText(logPath, log);
    while (!log.empty() && log.back() == '\n') log.pop_back();
    // The last line of the log serves as the reason. Trailing newlines are stripped first, or that
    // line would come out empty.
    const size_t nl = log.find_last_of('\n');
    error = code == kProcessNotStarted ? why
                                       : fmt::format("run failed ({}): {}", code, nl == std::string::npos ? log : log.substr(nl + 1));
    return false;
  }
  std::string text;
  if (!ReadFileText(reportPath, text, &why) || !ParseJson(text, report, &why) || !report.is_object()) {
    error = "no readable report: " + why;
    return false;
  }
  const Json lv = report.value("level", Json::object());
  if (level.number > 0 && lv.value("realIndex", -1) != level.number) {
    error = "the run did not play " + level.name + " (" + JoinArgs(level.args) + ")";
    return false;
  }
  return true;
}

// Anything but won or lost, a missing outcome included, counts as a stall. Tags are set whatever
// the outcome; ToolNeeded and WinsWithout read them on winning runs.
void Judge(const Json& report, SolveRun& run) {
  const std::string first = report.value("firstOutcome", std::string());
  run.time = report.value("firstOutcomeTime", 0.0);
  run.outcome = first == "won" ? "won" : first == "lost" ? "lost" : "stall";
  if (run.outcome == "lost") {
    for (const Json& d : report.value("deaths", Json::array())) {
      const std::string killer = d.value("killer", std::string());
      if (killer.empty() || killer == "lost") continue;
      run.detail = d.value("who", std::string("?")) + " killed by " + killer;
      break;
    }
  }
  for (const Json& hz : report.value("hazards", Json::array())) {
    const std::string kind = hz.value("kind", std::string()), state = hz.value("state", std::string());
    if (IsBait(kind) && state == "eaten") run.tags.insert("meat");
    if (IsBeast(kind) && (state == "fighting" || state == "dead")) run.tags.insert("fight");
  }
}

}  // namespace

namespace solve {

// Fills out as it goes, so a false return may leave it half filled. Hazards are appended, which
// calls for a fresh Probe.
bool ProbeLevel(const SolveLevelRef& level, const SolveSettings& st, const std::string& tmp, Probe& out,
                std::string& error) {
  Json r;
  if (!RunChild(level, st, {"--seconds", fmt::format("{}", kProbeSeconds), "--dump-grid"}, JoinPath(tmp, "probe"), r,
                error))
    return false;
  const TerrainSettings ts = LoadTerrainSettings(JoinPath(st.dataDir, "Terrain.json"));
  // World length of one pixel: a quadScale of 0.8 over 6 gives about 0.133. The max rules out a
  // division by zero.
  out.s = ts.quadScale / float(std::max(1, ts.gridNumPerQuad));
  const Json g = r.value("grid", Json::object());
  out.w = g.value("width", 0);
  out.h = g.value("height", 0);
  const Json rows = g.value("grid", Json::array());
  if (out.w <= 0 || out.h <= 0 || !rows.is_array() || int(rows.size()) != out.h) {
    error = "the level has no terrain grid";
    return false;
  }
  // Starting from zeros, cells missing from a short row stay 0, which the Planner takes as ground
  // that cannot be walked.
  out.cell.assign(size_t(out.w * out.h), 0);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w && x < int(rows[size_t(y)].size()); ++x)
      out.cell[size_t(x + y * out.w)] = uint8_t(rows[size_t(y)][size_t(x)].get<int>());
  const Json team = r.value("team", Json::object());
  const Json a = team.value("leader", Json::array()), b = team.value("follower", Json::array());
  if (a.size() != 3 || b.size() != 3) {
    error = "the level has no team";
    return false;
  }
  // Positions are x, y, z and the plan lies on the ground, so elements 0 and 2 are used. The
  // team's point is midway between leader and follower.
  out.team = {(a[0].get<float>() + b[0].get<float>()) / 2, (a[2].get<float>() + b[2].get<float>()) / 2};
  bool haveSufferer = false;
  for (const Json& goal : r.value("goals", Json::array())) {
    if (goal.value("index", -1) == 0 && goal.contains("pos")) {
      out.sufferer = {goal["pos"][0].get<float>(), goal["pos"][2].get<float>()};
      haveSufferer = true;
    }
  }
  if (!haveSufferer) {
    error = "the level has no sufferer";
    return false;
  }
  for (const Json& hz : r.value("hazards", Json::array())) {
    const Json pos = hz.value("position", Json::array());
    if (pos.size() != 3) continue;
    out.hazards.push_back({hz.value("kind", std::string("?")), {pos[0].get<float>(), pos[2].get<float>()}});
  }
  out.mode = r.value("level", Json::object()).value("mode", 0);
  return true;
}

// The threads draw indices from one shared counter, so each index runs once and a slow job does
// not hold up the rest. Jobs overlap in no fixed order, so each should write only its own data, as
// ShiftedWins does with its slots. An exception leaving a job ends the program.
void Parallel(size_t count, int jobs, const std::function<void(size_t)>& job) {
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // Never more threads than jobs: a count of 3 starts 3 even when 8 are allowed, and a count of 0
  // starts none.
  const size_t n = std::min(count, size_t(jobs > 0 ? unsigned(jobs) : cores));
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (size_t w = 0; w < n; ++w)
    workers.emplace_back([&] {
      for (size_t k = next++; k < count; k = next++) job(k);
    });
  for (std::thread& t : workers) t.join();
}

}  // namespace solve

// A failure to write the script or run the child is stored as the outcome error, which Families
// leaves out of its counts, so the caller can go on with other runs.
void PlayScript(const SolveLevelRef& level, const SolveSettings& st, const Json& script, double seconds,
                const std::string& tmpPath, SolveRun& run) {
  std::string error;
  if (!WriteFileAtomic(tmpPath + ".input.json", script.dump() + "\n", &error)) {
    run.outcome = "error";
    run.detail = error;
    return;
  }
  Json report;
  if (!RunChild(level, st,
                {"--seconds", fmt::format("{}", seconds), "--until-outcome", "--input", tmpPath + ".input.json"},
                tmpPath, report, error)) {
    run.outcome = "error";
    run.detail = error;
    return;
  }
  Judge(report, run);
}

int ShiftedWins(const SolveLevelRef& level, const SolveSettings& st, const Json& script, const std::string& tmp) {
  std::array<SolveRun, kSolveShiftCount> runs;
  const double seconds = solve::ScriptEnd(script) + st.timeLimit;
  solve::Parallel(runs.size(), st.jobs, [&](size_t k) {
    // Spreads the shifts evenly round a circle of radius kSolveShift: run 0 moves along +x alone,
    // and a run a quarter of the way round along +z.
    const float a = float(k) * 6.2831853f / float(kSolveShiftCount);
    PlayScript(level, st, ShiftScript(script, kSolveShift * std::cos(a), kSolveShift * std::sin(a)), seconds,
               JoinPath(tmp, fmt::format("shift{}", k)), runs[k]);
  });
  return int(std::count_if(runs.begin(), runs.end(), [](const SolveRun& r) { return r.outcome == "won"; }));
}

}  // namespace ri
