/*
 * Turns the command's options into a list of levels, solves them one after another and prints a
 * block of text for each, then a line of totals. SolveLevelRefs chooses the levels and how a child
 * run is told to load them; RunSolve plays them through SolveLevel and words the reports. Problems
 * that stop the command go to stderr before a level is played. A level that cannot be read is
 * reported and counted as unsolved, and the rest still run.
 */
#include "app/Solve.h"

#include <chrono>
#include <cstdio>

#include <fmt/format.h>

#include "app/LevelNames.h"
#include "app/SolveScript.h"
#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"

namespace ri {

namespace {

// Also returned when a level could not be read, since that counts as unsolved.
constexpr int kExitNoWin = 1;
constexpr int kExitUsage = 2;

// Only a win or a loss shows its time: a win at 7.5 s without detail reads "won at 7.5 s", a stall
// just "stall".
std::string RunText(const SolveRun& r) {
  std::string s = r.outcome;
  if (r.outcome == "won" || r.outcome == "lost") s += fmt::format(" at {:.1f} s", r.time);
  if (!r.detail.empty()) s += " (" + r.detail + ")";
  return s;
}

}  // namespace

// A single file takes precedence over the folder and the level number, and a JSON file over the
// other kind. Results are appended to `out`, so the caller should pass it empty for the "no level"
// test to work.
bool SolveLevelRefs(const SolveOptions& o, std::vector<SolveLevelRef>& out, std::string& error) {
  if (!o.levelJson.empty() || !o.levelFile.empty()) {
    SolveLevelRef r;
    if (!o.levelJson.empty()) {
      r.name = FileStem(o.levelJson);
      r.args = {"--json", o.levelJson};
    } else {
      r.name = FileStem(o.levelFile);
      r.args = {"--file", o.levelFile};
      if (!o.levelText.empty()) r.args.insert(r.args.end(), {"--txt", o.levelText});
      r.recordPath = o.levelText;
    }
    // The number stays 0 here, so the index of a single file's level is not checked.
    out.push_back(std::move(r));
    return true;
  }
  std::vector<std::string> names;
  const std::string recordDir = o.levelsDir.empty() ? JoinPath(o.dataDir, kLevelDataFolder) : o.levelsDir;
  if (!LevelNamesInOrder(o.dataDir, o.levelsDir, names, error)) return false;
  for (size_t i = 0; i < names.size(); ++i) {
    SolveLevelRef r;
    r.name = names[i];
    // Names without the numbered form are passed over, but they still take up a position in the
    // list.
    if (!ParseNumberedName(r.name, kLevelFilePrefix, "", r.number)) continue;
    if (o.level > 0 && r.number != o.level) continue;
    if (!o.levelsDir.empty()) r.args = {"--levels", o.levelsDir};
    // The child is given the position in the ordered list, counted from 1, not the number in the
    // name. If the list starts with Level3, that level is passed as 1 while r.number stays 3 for
    // the check.
    r.args.insert(r.args.end(), {"--level", std::to_string(i + 1)});
    r.recordPath = JoinPath(recordDir, r.name + ".txt");
    out.push_back(std::move(r));
  }
  if (out.empty()) {
    error = o.level > 0 ? fmt::format("no level Level{} to solve", o.level) : "no level to solve";
    return false;
  }
  return true;
}

int RunSolve(const SolveOptions& o) {
  std::vector<SolveLevelRef> levels;
  std::string error;
  if (!SolveLevelRefs(o, levels, error)) {
    std::fprintf(stderr, "rescue-isle solve: %s\n", error.c_str());
    return kExitUsage;
  }
  SolveSettings st;
  st.program = o.program;
  st.dataDir = o.dataDir;
  st.jobs = o.jobs;
  st.budget = o.budget;
  // An empty program means the children run this same executable, so its path has to be known
  // before a level starts.
  if (st.program.empty() && SelfExecutablePath().empty()) {
    std::fprintf(stderr, "rescue-isle solve: cannot tell this program's path to run the levels with\n");
    return kExitUsage;
  }
  const auto started = std::chrono::steady_clock::now();
  std::vector<std::string> unsolved;
  int puzzles = 0, toolPuzzles = 0;
  for (const SolveLevelRef& level : levels) {
    const SolveReport rep = SolveLevel(level, st);
    std::string out;
    // This must come before the report is used: after an error there are no runs and `straight` is
    // still -1, so the lookups below would read out of range.
    if (!rep.error.empty()) {
      out = fmt::format("{}: cannot solve: {}\n", level.name, rep.error);
      unsolved.push_back(level.name);
      std::fwrite(out.data(), 1, out.size(), stdout);
      std::fflush(stdout);
      continue;
    }
    const auto fams = rep.Families();
    std::string wonNames, lostNames;
    int won = 0;
    for (const auto& [name, c] : fams) {
      // The counts are won, lost and stalled, in that order. One win puts the whole family among
      // the winners, whatever its other roads did.
      if (c[0] > 0) {
        ++won;
        wonNames += (wonNames.empty() ? "" : ", ") + name;
      } else {
        // Counts of {0, 2, 1} give the plain name, {0, 0, 3} the name with " (stalled)".
        lostNames += (lostNames.empty() ? "" : ", ") + name + (c[1] > 0 ? "" : " (stalled)");
      }
    }
    out += fmt::format("{}: {} candidate families: {} won{}, {} lost{}\n", level.name, fams.size(), won,
                       wonNames.empty() ? "" : " (" + wonNames + ")", fams.size() - size_t(won),
                       lostNames.empty() ? "" : " (" + lostNames + ")");
    out += fmt::format("  straight road: {}\n", RunText(rep.runs[size_t(rep.straight)]));
    if (rep.shortestWin >= 0) {
      const SolveRun& w = rep.runs[size_t(rep.shortestWin)];
      out += fmt::format("  shortest winning road: {} ({} stroke{}, {:.1f} units), {}\n", w.road.family,
                         w.road.strokes.size(), w.road.strokes.size() == 1 ? "" : "s", w.length, RunText(w));
    } else {
      out += "  no winning road\n";
      unsolved.push_back(level.name);
    }
    if (rep.best >= 0) {
      // shiftWins is -1 when the shifts were not measured, and the note about them is then left
      // out.
      const SolveRun& b = rep.runs[size_t(rep.best)];
      out += fmt::format("  best winning road: {}{}\n", b.road.family,
                         b.shiftWins >= 0 ? fmt::format(", {} of {} shifts win", b.shiftWins, kSolveShiftCount) : "");
    }
    if (rep.naive >= 0) out += fmt::format("  most tempting losing road: {}, {}\n", rep.runs[size_t(rep.naive)].road.family, RunText(rep.runs[size_t(rep.naive)]));
    out += fmt::format("  difficulty {}, {}; {} runs in {:.1f} s\n", rep.difficulty ? std::to_string(rep.difficulty) : "-",
                       rep.verdict, rep.childRuns, rep.wallSeconds);
    puzzles += rep.verdict == "puzzle";
    // These are a subset of the puzzles, so this total cannot exceed the one above.
    toolPuzzles += rep.verdict == "puzzle" && rep.ToolNeeded();
    if (!o.outDir.empty()) {
      std::string why;
      // A failed write adds a line to the level's block but does not change the exit code.
      if (rep.best >= 0 && !solve::WriteScript(JoinPath(o.outDir, level.name + ".solution.json"), RoadScript(rep.runs[size_t(rep.best)].road), why))
        out += "  cannot write the solution: " + why + "\n";
      if (rep.naive >= 0 && !solve::WriteScript(JoinPath(o.outDir, level.name + ".naive.json"), RoadScript(rep.runs[size_t(rep.naive)].road), why))
        out += "  cannot write the naive script: " + why + "\n";
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    // A level can take many seconds, so flushing shows each block as soon as it is done, even
    // through a pipe.
    std::fflush(stdout);
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  // The level count includes those that could not be read.
  std::string last = fmt::format("solve: {} levels in {:.1f} s, {} puzzles ({} where every winning road uses meat, a fight, a cave or a raft)",
                                 levels.size(), wall, puzzles, toolPuzzles);
  if (!unsolved.empty()) {
    last += fmt::format("; no winning road on {}:", unsolved.size());
    for (const std::string& n : unsolved) last += " " + n;
  }
  last += "\n";
  std::fwrite(last.data(), 1, last.size(), stdout);
  return unsolved.empty() ? 0 : kExitNoWin;
}

}  // namespace ri
