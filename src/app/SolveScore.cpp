/*
 * Sums up a level's runs once they have been played. WinnersShortestFirst orders the winning runs;
 * ScoreLevel takes that order, with the shift wins measured in between, and writes the best run,
 * the losing example, the verdict and the difficulty into the report. It needs at least one run
 * and treats run 0 as the straight road.
 */
#include "app/SolveScore.h"

#include <algorithm>
#include <string>

namespace ri {

namespace {

// Cuts the name at " shift", so "straight shift 2" is counted under "straight".
std::string BaseFamily(const std::string& family) {
  const size_t at = family.find(" shift");
  return at == std::string::npos ? family : family.substr(0, at);
}

}  // namespace

std::map<std::string, std::array<int, 3>> SolveReport::Families() const {
  std::map<std::string, std::array<int, 3>> out;
  for (const SolveRun& r : runs) {
    if (r.outcome == "skipped" || r.outcome == "error") continue;
    auto& f = out[BaseFamily(r.road.family)];
    // Slot 0 counts wins, 1 losses and 2 the remaining outcomes, such as stalls.
    f[r.outcome == "won" ? 0 : r.outcome == "lost" ? 1 : 2]++;
  }
  return out;
}

// True when there is a win and every win carries a tag; one untagged win settles it as false.
bool SolveReport::ToolNeeded() const {
  bool any = false;
  for (const SolveRun& r : runs) {
    if (r.outcome != "won") continue;
    if (r.tags.empty()) return false;
    any = true;
  }
  return any;
}

bool SolveReport::WinsWithout(const std::string& need) const {
  for (const SolveRun& r : runs)
    if (r.outcome == "won" && !r.tags.count(need)) return true;
  return false;
}

namespace solve {

std::vector<int> WinnersShortestFirst(const SolveReport& rep) {
  std::vector<int> winners;
  for (size_t k = 0; k < rep.runs.size(); ++k)
    if (rep.runs[k].outcome == "won") winners.push_back(int(k));
  std::sort(winners.begin(), winners.end(), [&](int a, int b) {
    const SolveRun &x = rep.runs[size_t(a)], &y = rep.runs[size_t(b)];
    if (x.road.strokes.size() != y.road.strokes.size()) return x.road.strokes.size() < y.road.strokes.size();
    return x.length < y.length;
  });
  return winners;
}

void ScoreLevel(SolveReport& rep, const std::vector<int>& winners) {
  if (!winners.empty()) rep.shortestWin = winners[0];
  for (int k : winners) {
    // The strict comparison keeps the earlier, shorter road when shift wins are equal.
    if (rep.best < 0 || rep.runs[size_t(k)].shiftWins > rep.runs[size_t(rep.best)].shiftWins) rep.best = k;
  }
  // The most tempting loser: the straight road, the shortest, then the
  // shortest single road that loses visibly; a stall only when nothing loses.
  for (const char* want : {"straight", "shortest"})
    for (size_t k = 0; k < rep.runs.size() && rep.naive < 0; ++k)
      if (rep.runs[k].road.family == want && rep.runs[k].outcome == "lost") rep.naive = int(k);
  for (size_t k = 0; k < rep.runs.size(); ++k) {
    const SolveRun& r = rep.runs[k];
    if (rep.naive >= 0) break;
    if (r.outcome != "lost" || r.road.strokes.size() != 1) continue;
    if (rep.naive < 0 || r.length < rep.runs[size_t(rep.naive)].length) rep.naive = int(k);
  }
  if (rep.naive < 0 && rep.runs[0].outcome != "won") rep.naive = 0;

  // Verdict and difficulty.
  const auto fams = rep.Families();
  const std::string straightOutcome = rep.runs[0].outcome;
  std::string shortestOutcome;
  for (const SolveRun& r : rep.runs)
    if (r.road.family == "shortest" && shortestOutcome.empty()) shortestOutcome = r.outcome;
  const bool shortestWins = shortestOutcome == "won";
  // The order of the tests matters. With some other road winning, straight and shortest both lost
  // gives puzzle, straight lost but shortest won gives detour, and both stalled gives maze.
  if (winners.empty()) rep.verdict = "unsolved";
  else if (straightOutcome == "won") rep.verdict = "open";
  else if (!shortestWins && (straightOutcome == "lost" || shortestOutcome == "lost")) rep.verdict = "puzzle";
  else if (straightOutcome == "lost") rep.verdict = "detour";
  else rep.verdict = "maze";
  if (!winners.empty()) {
    if (straightOutcome == "won") {
      rep.difficulty = 1;
    } else {
      int wonFamilies = 0;
      for (const auto& [name, c] : fams) wonFamilies += c[0] > 0;
      bool singleWins = false;
      for (int k : winners) singleWins |= rep.runs[size_t(k)].road.strokes.size() == 1;
      // Starts at 2 and adds one each when the shortest road does not win, no single stroke wins,
      // at most a quarter of the families win (2 of 8 counts, 3 of 8 does not), or the best road
      // wins no more than half its shifts. All four make 6, capped to 5. A negative shiftWins adds
      // nothing.
      rep.difficulty = 2 + int(!shortestWins) + int(!singleWins) + int(wonFamilies * 4 <= int(fams.size())) +
                       int(rep.best >= 0 && rep.runs[size_t(rep.best)].shiftWins >= 0 &&
                           rep.runs[size_t(rep.best)].shiftWins * 2 <= kSolveShiftCount);
      rep.difficulty = std::min(rep.difficulty, 5);
    }
  }
}

}  // namespace solve

}  // namespace ri
