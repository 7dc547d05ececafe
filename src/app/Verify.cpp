/*
 * Plans a list of child-process runs for the chosen levels, executes them on a pool of threads,
 * and folds the results into a table, a list of failures and an exit code. Planning finishes
 * before the first thread starts, so the run list no longer grows and each worker can write to its
 * own entry. Judging starts after all workers have joined, which keeps the output in catalogue
 * order whichever child ends first. A failed run is kept as text and judged with its level, while
 * a setup error ends the whole command early.
 */
#include "app/Verify.h"

#include "app/LevelNames.h"
#include "app/VerifyRules.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#include <fmt/format.h>

#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"
#include "platform/input/InputScript.h"

namespace ri {

namespace {

// Levels were judged and at least one failed.
constexpr int kExitFailed = 1;
// No level was judged: none was found, the program's path is unknown, or the temporary folder
// could not be made.
constexpr int kExitUsage = 2;
// A level without scripts still gets its row: a short run to read its theme,
// mode and hazards.
constexpr double kInfoRunSeconds = 2.0;

// Decides how an outcome is judged: a solution has to win, a naive script must not, and an info
// run merely has to finish with a readable report.
enum class RunKind { solution, naive, info };

// The upper fields are set while planning and the lower ones by the one worker that executes the
// run. A script that cannot be loaded also gets an entry, with its error set and no execution, so
// that it still fails its level.
struct Run {
  RunKind kind = RunKind::info;
  bool phone = false;  // played as the phone build (--phone): touch painting, phone-only paths
  std::string script;  // path; empty for the info run
  double seconds = 0;  // game seconds the run may last
  // Filled by the run:
  bool ok = false;     // the run ended normally with a readable report
  std::string error;   // why not
  std::string outcome;  // "won", "lost" or "" (the time ran out first)
  double outcomeTime = 0;
  Json report;
};

// Refers to its runs by index because the run list may reallocate while the plan is being built.
struct LevelEntry {
  std::string name;  // "Level<n>"
  int number = 0;    // n
  int listPos = 0;   // 1-based position in the catalogue: the child's --level
  std::vector<size_t> runs;  // indices into the run list
};

// The levels to verify, in catalogue order, with the folder their scripts lie in.
bool FindLevels(const VerifyOptions& o, std::vector<LevelEntry>& out, std::string& scriptDir, std::string& error) {
  std::vector<std::string> names;
  scriptDir = o.levelsDir.empty() ? JoinPath(JoinPath(o.dataDir, kLevelDataFolder), "src") : o.levelsDir;
  if (!LevelNamesInOrder(o.dataDir, o.levelsDir, names, error)) return false;
  for (size_t i = 0; i < names.size(); ++i) {
    LevelEntry e;
    e.name = names[i];
    // Counted over the full catalogue, before the filters below, because the child picks its level
    // by position. With Level1, Level2 and Level5 in the list, Level5 has number 5 but position 3.
    e.listPos = int(i) + 1;
    if (!ParseNumberedName(e.name, kLevelFilePrefix, "", e.number)) continue;  // no scripts can name it
    if (o.level > 0 && e.number != o.level) continue;
    out.push_back(std::move(e));
  }
  // An empty selection is an error, so a mistyped level number cannot pass as a success.
  if (out.empty()) {
    error = o.level > 0 ? fmt::format("no level Level{} to verify", o.level) : "no level to verify";
    return false;
  }
  return true;
}

// The run's time: the script's last event plus the limit. A script that
// cannot be read fails its level without a run.
bool PlanScriptRun(RunKind kind, const std::string& path, double timeLimit, Run& run) {
  // Kind and path are set before loading, so an unreadable script is still reported under the
  // right kind.
  run.kind = kind;
  run.script = path;
  InputScript s;
  std::string why;
  if (!s.Load(path, &why)) {
    run.error = "unreadable script: " + why;
    return false;
  }
  // Takes the final entry as the latest, so it relies on the events being in time order. A last
  // event at 12.5 with a limit of 60 gives 72.5 seconds; an empty script gets the limit alone.
  const double last = s.Events().empty() ? 0.0 : s.Events().back().t;
  run.seconds = last + timeLimit;
  return true;
}

// Plays one run in a child process and reads back its report. Several threads call this at once,
// so it may change nothing but its own run and the files named after its index. Each early return
// leaves ok false with an error text.
void Execute(const VerifyOptions& o, const std::string& program, const std::string& tmp, const LevelEntry& level,
             size_t index, Run& run) {
  // The index in both file names keeps runs that execute side by side from overwriting each
  // other's output.
  const std::string reportPath = JoinPath(tmp, fmt::format("run{}.json", index));
  const std::string logPath = JoinPath(tmp, fmt::format("run{}.log", index));
  std::vector<std::string> argv = {program, "sim", "--data", o.dataDir};
  if (!o.levelsDir.empty()) argv.insert(argv.end(), {"--levels", o.levelsDir});
  // The child is given the catalogue position, not the number in the level's name; the realIndex
  // test below confirms that both mean the same level.
  argv.insert(argv.end(), {"--level", std::to_string(level.listPos), "--seconds", fmt::format("{}", run.seconds),
                           "--until-outcome", "--report", reportPath});
  if (!run.script.empty()) argv.insert(argv.end(), {"--input", run.script});
  if (run.phone) argv.push_back("--phone");
  std::string why;
  const int code = RunProcess(argv, logPath, &why);
  std::string text;
  if (code != 0) {
    std::string log;
    ReadFileText(logPath, log);
    // The child's last line says why.
    while (!log.empty() && log.back() == '\n') log.pop_back();
    // With the trailing newlines gone, the text after the last remaining newline is the final
    // line; a log of one line has no newline left and is used whole.
    const size_t nl = log.find_last_of('\n');
    const std::string last = nl == std::string::npos ? log : log.substr(nl + 1);
    // A child that did not start has no output of its own to quote, so the reason given by
    // RunProcess is used instead.
    run.error = code == kProcessNotStarted ? why : fmt::format("run failed ({}){}{}", code, last.empty() ? "" : ": ", last);
    return;
  }
  // The parser writes straight into the run's report, so a report may hold something even after a
  // failure; readers check ok first.
  if (!ReadFileText(reportPath, text, &why) || !ParseJson(text, run.report, &why) || !run.report.is_object()) {
    run.error = "no readable report: " + why;
    return;
  }
  const Json& lv = run.report.contains("level") ? run.report["level"] : Json();
  // Guards against judging a script on the wrong level if the child's catalogue differs from the
  // one listed here. A missing realIndex reads as -1.
  if (!lv.is_object() || lv.value("realIndex", -1) != level.number) {
    run.error = "the run did not play " + level.name;
    return;
  }
  run.ok = true;
  // A report without a first outcome is not an error: the outcome stays empty, meaning time ran
  // out undecided.
  if (run.report.contains("firstOutcome")) {
    run.outcome = run.report["firstOutcome"].get<std::string>();
    run.outcomeTime = run.report.value("firstOutcomeTime", 0.0);
  }
}

// The hazards of a run report (a list of {kind, state, position}) as kinds
// with their counts in first-seen order: "beast:2 meat".
std::string HazardsText(const Json& report) {
  // The dash is more than table text: RunVerify compares against it to decide whether a level is
  // free of hazards, so the two must change together.
  const auto it = report.find("hazards");
  if (it == report.end() || !it->is_array() || it->empty()) return "-";
  // A list searched in order, not a map, because a map would sort the kinds and lose the
  // first-seen order.
  std::vector<std::pair<std::string, int>> kinds;
  for (const Json& h : *it) {
    // Entries without a textual kind are skipped; if that leaves nothing, the result is the same
    // dash as for an empty list.
    const auto k = h.find("kind");
    if (k == h.end() || !k->is_string()) continue;
    const std::string name = k->get<std::string>();
    auto found = std::find_if(kinds.begin(), kinds.end(), [&](const auto& e) { return e.first == name; });
    if (found == kinds.end()) kinds.emplace_back(name, 1);
    else ++found->second;
  }
  std::string out;
  for (const auto& [name, n] : kinds) {
    if (!out.empty()) out += ' ';
    out += n == 1 ? name : fmt::format("{}:{}", name, n);
  }
  return out.empty() ? "-" : out;
}

std::string ModeText(int mode) { return mode == 2 ? "long stage" : mode == 0 ? "normal" : fmt::format("mode {}", mode); }

// Leads an error text, for example "phone solution: "; an info run gets no prefix.
std::string KindPrefix(const Run& r) {
  const char* build = r.phone ? "phone " : "";
  return r.kind == RunKind::solution ? fmt::format("{}solution: ", build)
         : r.kind == RunKind::naive  ? fmt::format("{}naive: ", build)
                                     : "";
}

// Keeps a run that broke ("error") apart from one that ran its full time undecided ("no win").
std::string OutcomeText(const Run& r) {
  if (!r.ok) return "error";
  return r.outcome.empty() ? "no win" : r.outcome;
}

}  // namespace

int RunVerify(const VerifyOptions& o) {
  const auto start = std::chrono::steady_clock::now();
  std::vector<LevelEntry> levels;
  std::string scriptDir, error;
  if (!FindLevels(o, levels, scriptDir, error)) {
    std::fprintf(stderr, "rescue-isle verify: %s\n", error.c_str());
    return kExitUsage;
  }
  const std::string program = o.program.empty() ? SelfExecutablePath() : o.program;
  if (program.empty()) {
    std::fprintf(stderr, "rescue-isle verify: cannot tell this program's path to run the levels with\n");
    return kExitUsage;
  }

  // Plan: each level's scripts, or the short info run when it has none.
  std::vector<Run> runs;
  // Indices of the runs that can start. The run list itself also holds unreadable scripts, so the
  // two lengths may differ.
  std::vector<size_t> toExecute;
  for (LevelEntry& e : levels) {
    const std::string base = JoinPath(scriptDir, e.name);
    bool anyPlanned = false;
    for (const RunKind kind : {RunKind::solution, RunKind::naive}) {
      const std::string path = base + (kind == RunKind::solution ? ".solution.json" : ".naive.json");
      // A missing script is not a failure at this point; judging decides later whether the level
      // needed it.
      if (!StampOfFile(path).exists) continue;
      // Every script runs in both builds: the same road must play the same.
      // A level folder is a desktop tool (the phone build plays its table).
      for (const bool phone : {false, true}) {
        if (phone && !o.levelsDir.empty()) continue;
        Run r;
        r.phone = phone;
        const bool planned = PlanScriptRun(kind, path, o.timeLimit, r);
        // The size before the push is the index this run is about to get, so both index lists must
        // be filled before the run is moved in. With both scripts present, a built-in level gets
        // four runs and one from a level folder gets two.
        e.runs.push_back(runs.size());
        if (planned) toExecute.push_back(runs.size());
        anyPlanned |= planned;
        runs.push_back(std::move(r));
      }
    }
    // This also applies when scripts exist but none could be read: the row still gets its theme
    // and hazards, and the script errors still fail the level.
    if (!anyPlanned) {
      Run info;
      info.seconds = kInfoRunSeconds;
      e.runs.push_back(runs.size());
      toExecute.push_back(runs.size());
      runs.push_back(std::move(info));
    }
  }

  std::string tmp;
  if (!MakeTempFolder("rescue-isle-verify", tmp, &error)) {
    std::fprintf(stderr, "rescue-isle verify: %s\n", error.c_str());
    return kExitUsage;
  }
  // These pointers go into the level list, which must not grow or be reordered from here on.
  std::vector<const LevelEntry*> levelOfRun(runs.size(), nullptr);
  for (const LevelEntry& e : levels)
    for (size_t i : e.runs) levelOfRun[i] = &e;
  // The standard library may report 0 when the core count is unknown, hence the floor of one.
  const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  // No more threads than runs: 3 runs with 8 jobs asked for start 3 threads.
  const size_t jobs = std::min(toExecute.size(), size_t(o.jobs > 0 ? unsigned(o.jobs) : cores));
  std::atomic<size_t> next{0};
  std::vector<std::thread> workers;
  for (size_t w = 0; w < jobs; ++w) {
    workers.emplace_back([&] {
      // The atomic increment hands each position to exactly one worker. A worker takes its next
      // run when it is free, so one long run does not hold back the others.
      for (size_t k = next++; k < toExecute.size(); k = next++) {
        const size_t i = toExecute[k];
        // Workers write to different elements of a list whose size is fixed by now, so no lock is
        // needed.
        Execute(o, program, tmp, *levelOfRun[i], i, runs[i]);
      }
    });
  }
  // Must come before anything reads a run, and before the folder goes, since the children still
  // write their reports there.
  for (std::thread& t : workers) t.join();
  RemoveFolder(tmp);

  // The content rules (with --strict), which bring the difficulty along.
  RuleVerdicts rules;
  // Without strict the verdict lists stay empty, which is why the table code checks their size
  // before indexing.
  if (o.strict) {
    std::vector<RuleLevel> ruleLevels;
    for (const LevelEntry& e : levels) {
      RuleLevel rl;
      rl.ref.name = e.name;
      rl.ref.number = e.number;
      if (!o.levelsDir.empty()) rl.ref.args = {"--levels", o.levelsDir};
      rl.ref.args.insert(rl.ref.args.end(), {"--level", std::to_string(e.listPos)});
      rl.ref.recordPath =
          JoinPath(o.levelsDir.empty() ? JoinPath(o.dataDir, kLevelDataFolder) : o.levelsDir, e.name + ".txt");
      for (size_t i : e.runs) {
        const Run& r = runs[i];
        if (r.phone) continue;  // the rules judge the desktop build's runs
        if (r.kind == RunKind::solution && r.ok) rl.solutionPath = r.script;
        if (r.kind == RunKind::naive) {
          rl.hasNaive = true;
          // An empty outcome means the script stalled, which the rules punish. "error" marks a
          // broken run, which they pass over because it already counts as a failure below.
          rl.naiveOutcome = r.ok ? r.outcome : "error";
        }
        if (r.ok) rl.hazardFree = HazardsText(r.report) == "-";
      }
      ruleLevels.push_back(std::move(rl));
    }
    SolveSettings st;
    st.program = program;
    st.dataDir = o.dataDir;
    st.jobs = o.jobs;
    // Every wave runs to its end: a verdict must not hang on the machine's speed.
    st.budget = std::numeric_limits<double>::infinity();
    rules = CheckContentRules(ruleLevels, st, JoinPath(scriptDir, "VerifyRules.json"));
  }

  // The table.
  std::vector<std::vector<std::string>> rows = {
      {"level", "theme", "mode", "hazards", "solution", "time", "naive", "difficulty", "verdict"}};
  std::vector<std::string> failures, ruleLines;
  for (size_t li = 0; li < levels.size(); ++li) {
    const LevelEntry& e = levels[li];
    const Run* solution = nullptr;  // the desktop runs fill the table's columns
    const Run* naive = nullptr;
    const Json* report = nullptr;
    // The theme, mode and hazards come from the first run that succeeded, which may be a phone run
    // if the desktop one broke.
    for (size_t i : e.runs) {
      const Run& r = runs[i];
      if (r.kind == RunKind::solution && !r.phone) solution = &r;
      if (r.kind == RunKind::naive && !r.phone) naive = &r;
      if (r.ok && !report) report = &r.report;
    }
    std::vector<std::string> why;
    bool anySolution = false;
    // Both builds are judged although the columns show the desktop alone, so a row can read "won"
    // and still say FAIL because of its phone run.
    for (size_t i : e.runs) {
      const Run& r = runs[i];
      const std::string build = r.phone ? "phone " : "";
      if (!r.ok) why.push_back(KindPrefix(r) + r.error);
      anySolution |= r.kind == RunKind::solution;
      if (r.kind == RunKind::solution && r.ok && r.outcome != "won")
        why.push_back(build + (r.outcome == "lost" ? "solution loses" : "solution does not win"));
      if (r.kind == RunKind::naive && r.ok && r.outcome == "won") why.push_back(build + "naive script wins");
    }
    if (!anySolution && o.strict) why.push_back("no solution script");
    // Rule failures count towards the verdict and are also printed as lines of their own;
    // report-only findings are printed further down without failing a level.
    if (li < rules.failures.size()) {
      why.insert(why.end(), rules.failures[li].begin(), rules.failures[li].end());
      for (const std::string& f : rules.failures[li]) ruleLines.push_back(e.name + ": " + f);
    }

    // The empty object lets the lookups below return their defaults when there is no report.
    const Json lv = report && report->contains("level") ? (*report)["level"] : Json::object();
    std::string solutionText = solution ? OutcomeText(*solution) : "no solution";
    std::string timeText = solution && solution->ok && !solution->outcome.empty()
                               ? fmt::format("{:.1f} s", solution->outcomeTime)
                               : "-";
    rows.push_back({e.name, lv.value("theme", std::string("?")), report ? ModeText(lv.value("mode", 0)) : "?",
                    report ? HazardsText(*report) : "?", solutionText, timeText, naive ? OutcomeText(*naive) : "-",
                    li < rules.difficulty.size() ? rules.difficulty[li] : "-", why.empty() ? "ok" : "FAIL"});
    // Joins a level's reasons into one entry, such as "Level7 (solution loses; phone solution
    // loses)".
    if (!why.empty()) {
      std::string text = e.name + " (";
      for (size_t k = 0; k < why.size(); ++k) text += (k ? "; " : "") + why[k];
      failures.push_back(text + ")");
    }
  }
  // One width per header cell, so a row must not have more cells than the header.
  std::vector<size_t> width(rows[0].size(), 0);
  for (const auto& r : rows)
    for (size_t c = 0; c < r.size(); ++c) width[c] = std::max(width[c], r[c].size());
  std::string out;
  for (const auto& r : rows) {
    std::string line;
    // The last column is left unpadded, which avoids trailing spaces.
    for (size_t c = 0; c < r.size(); ++c) line += c + 1 < r.size() ? fmt::format("{:<{}}  ", r[c], width[c]) : r[c];
    out += line + "\n";
  }
  const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  for (const std::string& line : ruleLines) out += line + "\n";
  for (const std::string& line : rules.reported) out += line + "\n";
  // Counts the runs that were executed; scripts that could not be read are not among them.
  out += fmt::format("{} levels, {} runs on {} jobs in {:.1f} s\n", levels.size(), toExecute.size(), jobs, wall);
  if (failures.empty()) {
    out += "verify: every level passes\n";
  } else {
    out += fmt::format("verify: {} of {} levels fail:", failures.size(), levels.size());
    for (size_t k = 0; k < failures.size(); ++k) out += (k ? ", " : " ") + failures[k];
    out += "\n";
  }
  std::fwrite(out.data(), 1, out.size(), stdout);
  std::fflush(stdout);
  return failures.empty() ? 0 : kExitFailed;
}

}  // namespace ri
