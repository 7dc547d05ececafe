/*
 * Takes one level from layout text to a saved, played or solved level. Open must succeed first,
 * since it sets the paths, the work folder and the document the rest rely on. Save, StartPlay and
 * StartSolve each go through BuildCurrent, so a layout the level tool refuses is neither saved,
 * played nor solved. A solve runs on its own thread with copies of what it needs and hands its
 * outcome back through solved_ and two atomic flags.
 */
#include "app/EditorSession.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include <fmt/format.h>

#include "app/Game.h"
#include "app/VerifyRules.h"
#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/core/Process.h"
#include "platform/data/Files.h"

namespace ri {

namespace {

// Returns false in every case, so a caller can report and leave in one statement; error may be
// null.
bool Fail(std::string* error, std::string why) {
  if (error) *error = std::move(why);
  return false;
}

}  // namespace

// Defined here because the header only declares Game, and unique_ptr needs the whole type to
// delete it.
EditorSession::EditorSession() = default;

// The solve is joined first: its thread uses files in the work folder and writes solved_, and
// destroying a joinable std::thread ends the program. The folder goes last.
EditorSession::~EditorSession() {
  WaitForSolve();
  StopPlay();
  if (!work_.empty()) RemoveFolder(work_);
}

std::string EditorSession::Tool() const {
  return opts_.levelTool.empty() ? JoinPath(JoinPath(opts_.dataDir, ".."), "tools/levelc.py") : opts_.levelTool;
}

bool EditorSession::Open(const EditOptions& o, std::string* error) {
  opts_ = o;
  if (o.level <= 0) return Fail(error, "--level N is needed");
  dir_ = o.levelsDir.empty() ? JoinPath(o.dataDir, kLevelDataFolder) : o.levelsDir;
  name_ = LevelFileName(o.level, "");
  layout_ = JoinPath(JoinPath(dir_, "src"), name_ + ".lvl");
  std::string why;
  // Only the number of themes is kept; it is the upper bound for the record's theme field.
  const std::unique_ptr<InGameData> bundle = InGameDataLoad::LoadNow(o.dataDir, &why);
  if (!bundle) return Fail(error, "cannot read the theme table: " + why);
  themeCount_ = int(bundle->themeData.infos.size());
  // The work folder is made once and kept for a later Open.
  if (work_.empty() && !MakeTempFolder("rescue-isle-edit", work_, &why)) return Fail(error, "cannot make a work folder: " + why);
  std::string text;
  if (!o.newSize.empty()) {
    if (std::filesystem::exists(layout_)) return Fail(error, layout_ + " already exists; not replaced (open it without --new)");
    const std::string blank = JoinPath(work_, "new.lvl"), log = JoinPath(work_, "new.log");
    const int rc = RunProcess({"/usr/bin/env", "python3", Tool(), "new", blank, "--size", o.newSize, "--data", o.dataDir}, log, &why);
    std::string said;
    ReadFileText(log, said);
    if (rc != 0 || !ReadFileText(blank, text, &why))
      return Fail(error, fmt::format("the level tool made no blank island of {} (exit {}): {}{}", o.newSize, rc, why, said));
    // Unsaved() therefore holds for a new island until its first save.
    savedText_.clear();  // nothing saved yet
  } else {
    if (!ReadFileText(layout_, text, &why)) return Fail(error, "cannot read " + layout_ + ": " + why);
  }
  if (!doc_.Load(text, &why)) return Fail(error, layout_ + ": " + why);
  // The document's own text is kept, not the file's, because Unsaved() compares against Text().
  if (o.newSize.empty()) savedText_ = doc_.Text();
  return true;
}

bool EditorSession::BuildCurrent(std::string& png, std::string& txt, std::string* error) {
  // A folder of its own for each build: a play or a solve may still read the last one.
  const std::string at = JoinPath(work_, fmt::format("b{}", ++builds_));
  std::error_code ec;
  std::filesystem::create_directories(at, ec);
  const std::string layout = JoinPath(at, name_ + ".lvl"), log = JoinPath(at, "levelc.log");
  // Both paths are set before the tool runs, so they are filled in even when the build fails.
  png = JoinPath(at, name_ + ".png");
  txt = JoinPath(at, name_ + ".txt");
  std::string why;
  // The solution script beside the layout gives a level without a tutorial
  // its hint road: the built copy keeps it as the saved one would.
  const std::string solution = JoinPath(std::filesystem::path(layout_).parent_path().string(), name_ + ".solution.json");
  // The error code overloads do not throw, and a failed copy does not stop the build.
  if (std::filesystem::is_regular_file(solution, ec))
    std::filesystem::copy_file(solution, JoinPath(at, name_ + ".solution.json"),
                               std::filesystem::copy_options::overwrite_existing, ec);
  // This value stands when the layout cannot be written, so that failure is reported below with
  // its reason in why.
  int rc = kProcessNotStarted;
  if (WriteFileAtomic(layout, doc_.Text(), &why))
    rc = RunProcess({"/usr/bin/env", "python3", Tool(), layout, png, txt, "--data", opts_.dataDir}, log, &why);
  if (rc == 0) return true;
  std::string said;
  ReadFileText(log, said);
  while (!said.empty() && said.back() == '\n') said.pop_back();
  return Fail(error, fmt::format("the level tool refused the edited layout (exit {}): {}{}", rc, why, said));
}

bool EditorSession::Save(std::string* error) {
  std::string png, txt, why;
  if (!BuildCurrent(png, txt, &why)) return Fail(error, why + "; nothing written");
  std::vector<uint8_t> pngBytes;
  std::string txtText;
  // Both results are read before the level's folder is touched, so a failure here leaves the saved
  // level as it was.
  if (!ReadFileBytes(png, pngBytes, &why) || !ReadFileText(txt, txtText, &why))
    return Fail(error, "the level tool wrote no picture and record: " + why + "; nothing written");
  std::error_code ec;
  std::filesystem::create_directories(JoinPath(dir_, "src"), ec);
  const std::string text = doc_.Text();
  // The layout is written last, and savedText_ changes only once all three writes have succeeded.
  if (!WriteFileAtomic(JoinPath(dir_, name_ + ".png"), pngBytes, &why) ||
      !WriteFileAtomic(JoinPath(dir_, name_ + ".txt"), txtText, &why) || !WriteFileAtomic(layout_, text, &why))
    return Fail(error, "cannot write the level: " + why);
  savedText_ = text;
  return true;
}

bool EditorSession::StartPlay(const std::function<void(Game&)>& setup, std::string* error) {
  // The running game ends first, even if the new build is then refused.
  StopPlay();
  std::string png, txt;
  if (!BuildCurrent(png, txt, error)) return false;
  AppOptions ao;
  ao.dataDir = opts_.dataDir;
  ao.levelFile = png;
  ao.levelText = txt;
  // As a headless run: the player's own record is not touched, the cover
  // page is tapped away and the level starts at once.
  ao.headless = true;
  ao.windowWidth = opts_.windowWidth;
  ao.windowHeight = opts_.windowHeight;
  game_ = std::make_unique<Game>(ao);
  if (setup) setup(*game_);
  if (!game_->Boot()) {
    // Playing() must give null after a failed boot.
    game_.reset();
    return Fail(error, "the level would not start (see the log)");
  }
  return true;
}

void EditorSession::StopPlay() { game_.reset(); }

bool EditorSession::StartSolve(std::string* error) {
#ifdef __EMSCRIPTEN__
  // The solver's runs are child processes: the desktop build's alone.
  return Fail(error, "the solver runs in the desktop build only");
#else
  // Verify's default time limit after a script's last event.
  constexpr double kScriptSeconds = 60;
  if (solving_.load()) return Fail(error, "the solver is running already");
  // The last thread may have finished without being joined, and assigning over a joinable
  // std::thread ends the program.
  WaitForSolve();
  std::string png, txt;
  if (!BuildCurrent(png, txt, error)) return false;
  SolveLevelRef ref;
  ref.name = name_;
  ref.args = {"--file", png, "--txt", txt};
  ref.recordPath = txt;
  SolveSettings settings;
  settings.program = opts_.solver;
  settings.dataDir = opts_.dataDir;
  const std::string srcDir = JoinPath(dir_, "src");
  // Taken on the calling thread, so edits made while the solver runs do not reach it.
  const std::string text = doc_.Text(), tool = Tool(), dataDir = opts_.dataDir, name = name_, work = work_;
  const bool hazardFree = doc_.TrapLumps().empty();
  // Set before the thread starts, so Solving() holds at once and an outcome nobody took no longer
  // counts as ready.
  solving_ = true;
  solveDone_ = false;
  solver_ = std::thread([=, this] {
    SolveOutcome out;
    std::vector<CheckItem>& list = out.checklist;
    // The level tool's check, with the scripts that lie beside the layout.
    const std::string checkDir = JoinPath(work, FileStem(png) + "-check");
    std::error_code ec;
    std::filesystem::create_directories(checkDir, ec);
    const std::string copy = JoinPath(checkDir, name + ".lvl");
    WriteFileAtomic(copy, text);
    // The check runs on a copy, so it covers unsaved edits; a script that does not exist is
    // skipped.
    for (const char* kind : {".solution.json", ".naive.json"}) {
      std::string script;
      if (ReadFileText(JoinPath(srcDir, name + kind), script)) WriteFileAtomic(JoinPath(checkDir, name + kind), script);
    }
    const std::string log = JoinPath(checkDir, "check.log");
    const int rc = RunProcess({"/usr/bin/env", "python3", tool, "--check", copy, "--data", dataDir}, log);
    std::string said;
    ReadFileText(log, said);
    // Takes the copy's path and the ": " after it (the 2) out of the tool's messages.
    for (size_t p; (p = said.find(copy + ": ")) != std::string::npos;) said.erase(p, copy.size() + 2);
    while (!said.empty() && said.back() == '\n') said.pop_back();
    list.push_back({"level tool check", rc == 0, said});
    // The scripts, judged as verify judges them.
    RuleLevel lv;
    lv.ref = ref;
    lv.hazardFree = hazardFree;
    const std::string tmp = JoinPath(checkDir, "run");
    // False only when the script is missing or is not JSON; a lost run still returns true, with
    // its result in run. A last event at 12.5 gives a limit of 72.5 seconds.
    auto play = [&](const char* kind, SolveRun& run) {
      std::string s;
      Json script;
      if (!ReadFileText(JoinPath(srcDir, name + kind), s) || !ParseJson(s, script)) return false;
      // As verify: until the script's last event and the time limit after it.
      double last = 0;
      if (script.is_array())
        for (const Json& e : script)
          if (e.is_object() && e.contains("t") && e["t"].is_number()) last = std::max(last, e["t"].get<double>());
      PlayScript(ref, settings, script, last + kScriptSeconds, tmp, run);
      return true;
    };
    SolveRun sol, naive;
    if (play(".solution.json", sol)) {
      lv.solutionPath = JoinPath(srcDir, name + ".solution.json");
      list.push_back({"solution wins", sol.outcome == "won", sol.outcome + (sol.detail.empty() ? "" : ": " + sol.detail)});
    } else {
      list.push_back({"solution wins", false, "no solution script beside the layout"});
    }
    // The naive script is optional: without one no line is added, unlike the solution, whose
    // absence fails.
    if (play(".naive.json", naive)) {
      lv.hasNaive = true;
      // The rules get a stall as an empty outcome, while the checklist line still shows it by
      // name.
      lv.naiveOutcome = naive.outcome == "stall" ? "" : naive.outcome;
      list.push_back({"naive does not win", naive.outcome != "won", naive.outcome + (naive.detail.empty() ? "" : ": " + naive.detail)});
    }
    out.report = SolveLevel(ref, settings);
    const SolveReport& rep = out.report;
    list.push_back({"a road wins", rep.error.empty() && rep.shortestWin >= 0,
                    rep.error.empty() ? fmt::format("{} (difficulty {})", rep.verdict, rep.difficulty) : rep.error});
    std::vector<RuleFailure> failed = CheckLevelRules(lv, rep, settings, checkDir);
    // Each rule gets one line, with its failures joined by "; ". Failures of other rules are not
    // listed.
    for (const char* rule : {"naive-loses", "needs", "slack"}) {
      CheckItem item{std::string("rule ") + rule, true, ""};
      for (const RuleFailure& f : failed)
        if (f.rule == rule) item.pass = false, item.why += (item.why.empty() ? "" : "; ") + f.why;
      if (item.pass) item.why = std::string(rule) == "naive-loses" && !lv.hasNaive ? "no naive script (not a puzzle)" : "holds";
      list.push_back(item);
    }
    // For information only: it counts levels across the table, so it passes here either way.
    list.push_back({"rule hazard-free", true,
                    hazardFree ? "no hazard: counts toward the table's few plain levels" : "has hazards"});
    // The order matters: the outcome is stored before solveDone_ tells a reader it may be taken,
    // and solving_ is cleared last so that StartSolve cannot pass its check while solved_ is being
    // written.
    solved_ = std::move(out);
    solveDone_ = true;
    solving_ = false;
  });
  return true;
#endif
}

// Call it once SolveReady() holds; before that the thread may still be writing solved_. The
// outcome is moved out, so it can be taken once.
SolveOutcome EditorSession::TakeSolved() {
  if (solver_.joinable() && solveDone_.load()) solver_.join();
  solveDone_ = false;
  return std::move(solved_);
}

// Does nothing when no thread is left to join. It leaves solveDone_ alone, so the outcome can
// still be taken afterwards.
void EditorSession::WaitForSolve() {
  if (solver_.joinable()) solver_.join();
}

}  // namespace ri
