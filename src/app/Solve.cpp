#include "app/Solve.h"

#include <algorithm>
#include <chrono>

#include <fmt/format.h>

#include "app/SolveCandidates.h"
#include "app/SolvePlanner.h"
#include "app/SolveRuns.h"
#include "app/SolveScore.h"
#include "app/SolveScript.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"

namespace ri {

namespace {

using solve::Planner;
using solve::Probe;
using solve::ProbeHazard;

// First stroke's time: after the start guard, or after a long stage's opening.
constexpr double kFirstStroke = 1.0;
constexpr double kLongStageFirstStroke = 4.0;
// The winners measured with 8 shifts.
constexpr int kWinnersShifted = 3;

}  // namespace

SolveReport SolveLevel(const SolveLevelRef& level, const SolveSettings& st) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  auto elapsed = [&] { return std::chrono::duration<double>(Clock::now() - started).count(); };
  SolveReport rep;
  rep.name = level.name;
  std::string tmp;
  if (!MakeTempFolder("rescue-isle-solve", tmp, &rep.error)) return rep;
  Probe probe;
  if (!solve::ProbeLevel(level, st, tmp, probe, rep.error)) {
    RemoveFolder(tmp);
    return rep;
  }
  rep.childRuns = 1;
  rep.mode = probe.mode;
  rep.width = probe.w;
  rep.height = probe.h;
  rep.land.resize(probe.cell.size());
  for (size_t k = 0; k < probe.cell.size(); ++k) rep.land[k] = (probe.cell[k] & 0x0F) > 3;
  rep.cells = probe.cell;
  rep.pixelWorld = probe.s;
  rep.team = probe.team;
  rep.sufferer = probe.sufferer;
  for (const ProbeHazard& hz : probe.hazards) {
    rep.hazardKinds.push_back(hz.kind);
    rep.hazardPoints.push_back(hz.p);
  }

  const Planner plan(probe);
  const double start = probe.mode == 2 ? kLongStageFirstStroke : kFirstStroke;
  auto play = [&](std::vector<SolveRoad> roads) {
    // Identical roads are played once.
    std::vector<SolveRoad> fresh;
    for (SolveRoad& r : roads) {
      if (r.strokes.empty() || std::any_of(r.strokes.begin(), r.strokes.end(), [](const SolveStroke& s) { return s.size() < 2; }))
        continue;
      const std::string key = RoadScript(r).dump();
      bool seen = std::any_of(rep.runs.begin(), rep.runs.end(), [&](const SolveRun& x) { return RoadScript(x.road).dump() == key; });
      seen |= std::any_of(fresh.begin(), fresh.end(), [&](const SolveRoad& x) { return RoadScript(x).dump() == key; });
      if (!seen) fresh.push_back(std::move(r));
    }
    const size_t first = rep.runs.size();
    for (SolveRoad& r : fresh) {
      SolveRun run;
      run.road = std::move(r);
      run.length = solve::RoadLength(run.road);
      solve::TagRoad(run.road, probe.hazards, run.tags);
      rep.runs.push_back(std::move(run));
    }
    solve::Parallel(rep.runs.size() - first, st.jobs, [&](size_t k) {
      SolveRun& run = rep.runs[first + k];
      if (elapsed() > st.budget) {
        run.outcome = "skipped";
        return;
      }
      const Json script = RoadScript(run.road);
      PlayScript(level, st, script, solve::ScriptEnd(script) + st.timeLimit, JoinPath(tmp, fmt::format("run{}", first + k)), run);
    });
    for (size_t k = first; k < rep.runs.size(); ++k) rep.childRuns += rep.runs[k].outcome != "skipped";
  };

  play(solve::SingleRoads(probe, plan, start));
  rep.straight = 0;

  // Wave 2: strokes in order (bait first, or two beasts joined to fight),
  // then each rescue road that lost on its own (one that stalled will
  // stall after a bait too; one that won needs nothing first).
  std::vector<SolveRoad> ordered = solve::OrderedRoads(probe, plan, rep.runs, start);
  if (!ordered.empty()) play(std::move(ordered));

  // Wave 3: small shifts of the roads that lost (a player tries again a
  // little to the side).
  if (st.shifts) play(solve::ShiftedRoads(rep.runs));

  const std::vector<int> winners = solve::WinnersShortestFirst(rep);
  // Wave 4: the slack of the best few winners.
  if (st.shifts) {
    for (size_t k = 0; k < winners.size() && int(k) < kWinnersShifted && elapsed() < st.budget; ++k) {
      SolveRun& w = rep.runs[size_t(winners[k])];
      w.shiftWins = ShiftedWins(level, st, RoadScript(w.road), tmp);
      rep.childRuns += kSolveShiftCount;
    }
  }
  solve::ScoreLevel(rep, winners);
  RemoveFolder(tmp);
  rep.wallSeconds = elapsed();
  return rep;
}

}  // namespace ri
