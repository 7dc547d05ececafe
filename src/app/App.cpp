/*
 * Turns the command line into one run of the game or of one of its tools, and answers with a
 * process exit code. RunApp wraps RunCommand, which registers the subcommands, parses, checks the
 * output paths, fills in defaults and hands over to the command that was chosen. The play, sim and
 * export commands write into one shared AppOptions, while verify and solve fill structs of their
 * own. The order matters: options must be registered before parsing, and paths are checked before
 * the log file is opened, so a refused run ends early.
 */
#include "app/App.h"

#include <CLI/CLI.hpp>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "app/Headless.h"
#include "level/records/LevelLimits.h"
#include "app/Verify.h"
#include "app/Solve.h"
#include "app/Atlas.h"
#include "app/EditCommand.h"
#include "level/LevelPictureDump.h"
#include "terrain/TerrainLevel.h"
#include "platform/data/Files.h"
#include "platform/data/Image.h"
#include "app/Options.h"
#include "platform/core/Log.h"
#include "platform/data/Prefs.h"

namespace ri {

namespace {

// Exit codes: 0 success; 2 bad command line or unreadable input.
constexpr int kExitUsage = 2;

// Said in --help and held to by CheckOutputs.
constexpr const char* kOutputPathRule =
    "Output paths given on the command line (--log-file, --service-log, --prefs, --report, --out, --screenshot) "
    "must lie in folders that exist: a missing folder is refused with exit 2 before anything runs, and no folder is "
    "made for them. The default save folder (under $XDG_DATA_HOME or ~/.local/share) is made when needed. "
    "Files that are written whole (--out, --record, --report, --screenshot) replace only a plain file: a FIFO, a "
    "device or a socket at the path is refused with exit 2, and so is a link to one of them or to nothing; a link to "
    "a plain file is written through (the file it leads to is replaced, the link kept).";

// Every output path the run was given, checked before anything runs; a file
// written whole must not replace anything but a plain file.
struct OutputPath {
  // The option's name as typed, used only to tell the user which path was refused.
  const char* option;
  std::string path;
  bool replaced = false;  // written whole (temporary file and rename)
};
// Stops at the first refused path and prints the reason on stderr, so one run reports at most one
// bad path. The caller turns false into exit 2.
bool CheckOutputs(const std::vector<OutputPath>& outputs) {
  for (const auto& [option, path, replaced] : outputs) {
    std::string why;
    // An empty path means the option was not given and passes unchecked. The replaced flag picks
    // which check applies: the one for files swapped in whole, or the one for files written in
    // place.
    if (path.empty() || (replaced ? CheckReplaceableFile(path, &why) : CheckOutputFile(path, &why))) continue;
    std::fprintf(stderr, "rescue-isle: %s %s: %s\n", option, path.c_str(), why.c_str());
    return false;
  }
  return true;
}

// Returns false and leaves out untouched on bad input. With "1/60" the text splits into "1" and
// "60" and v becomes about 0.01667; "2/1" parses but is refused by the range test, as is a plain
// "0".
bool ParseDt(const std::string& text, float& out) {
  // Accepts "0.0166" or a fraction "1/60".
  const auto slash = text.find('/');
  char* end = nullptr;
  double v;
  if (slash != std::string::npos) {
    const std::string a = text.substr(0, slash), b = text.substr(slash + 1);
    const double num = std::strtod(a.c_str(), &end);
    // strtod stops at the first character it cannot use, so a nonzero *end means trailing text, as
    // in "1x/60". Empty text also leaves *end at the terminator, which is why emptiness is tested
    // separately.
    if (a.empty() || *end) return false;
    const double den = std::strtod(b.c_str(), &end);
    // The zero test keeps the division below from yielding infinity or NaN.
    if (b.empty() || *end || den == 0) return false;
    v = num / den;
  } else {
    v = std::strtod(text.c_str(), &end);
    if (text.empty() || *end) return false;
  }
  // Written as a negated acceptance so that NaN, which fails every comparison, is refused too;
  // testing v <= 0 || v > 1 would let it through.
  if (!(v > 0 && v <= 1)) return false;
  out = float(v);
  return true;
}

// Sets w and h only when the whole text is valid, so a failed call leaves both as they were.
bool ParseWindow(const std::string& text, int& w, int& h) {
  int a = 0, b = 0;
  char x = 0, extra = 0;
  // Exactly three conversions must succeed. "540x960" gives 3, "540x" gives 2, and "540x960p"
  // gives 4 because the extra character is also read, so the last two are refused.
  if (std::sscanf(text.c_str(), "%d%c%d%c", &a, &x, &b, &extra) != 3 || (x != 'x' && x != 'X')) return false;
  if (a < 64 || b < 64 || a > 8192 || b > 8192) return false;
  w = a;
  h = b;
  return true;
}

// Binds the options to fields of o by reference, and CLI11 writes those fields during parsing. The
// struct must therefore outlive the parse. The existence checks also run while parsing, so a
// missing input folder or file ends as a usage error before any command starts.
void AddCommonOptions(CLI::App* cmd, AppOptions& o) {
  cmd->add_option("--data", o.dataDir, "Built-in data bundle folder")->check(CLI::ExistingDirectory);
  cmd->add_option("--prefs", o.prefsFile, "Stored preferences file");
  cmd->add_option("--levels", o.levelsDir, "Folder of level files (Level<n>.png/.txt/.json)")
      ->check(CLI::ExistingDirectory);
  cmd->add_option("--level", o.level, "Level number to start")->check(CLI::Range(1, 1000000));
  cmd->add_option("--seed", o.seed, "Random seed");
  cmd->add_flag("--verbose", o.verbose, "Show the debug log");
  cmd->add_option("--log-file", o.logFile, "Also write both logs to this file");
  cmd->add_flag("--show-navmesh", o.showNavMesh, "Draw the navigation mesh over the world (F1 toggles it)");
  cmd->add_flag("--test-scene", o.testScene, "Show the engine test scene instead of a level");
  cmd->add_flag("--actor-scene", o.actorScene,
                "Show the rescue actors up close instead of a level (the camera tours them, 90 frames a view)");
  cmd->add_option("--file", o.levelFile, "Play this level picture (PNG) instead of the level table")
      ->check(CLI::ExistingFile);
  cmd->add_option("--txt", o.levelText, "The text record of --file")->check(CLI::ExistingFile);
  cmd->add_option("--json", o.levelJson, "Play this JSON level instead of the level table")->check(CLI::ExistingFile);
  cmd->add_flag("--phone", o.phone, "Behave as the phone build: the mouse is a finger, ads show, phone-only events");
  cmd->add_flag("--level-select", o.levelSelect,
                "Open the developer's level select at start (the level button and F9 toggle it)");
  cmd->add_option("--service-log", o.serviceLog,
                  "Append the phone services' calls here, one JSON line each (play: in the data home by default)");
}

// `inspect`: the picture scan and the level record, as one JSON object on
// stdout. An unreadable picture exits 2; a malformed text record is reported
// on stderr and the defaults are used.
int RunInspect(const std::string& picturePath, const std::string& textPath, bool withBlocks) {
  // Both inputs are read before anything is printed, so a failure leaves stdout empty and a
  // consumer of the JSON never gets half an object.
  Image picture;
  std::string err;
  if (!LoadPng(picturePath, picture, &err)) {
    std::fprintf(stderr, "rescue-isle: cannot read level picture %s: %s\n", picturePath.c_str(), err.c_str());
    return kExitUsage;
  }
  std::string text;
  // Without --txt the text stays empty and InspectLevel is still called with it. The byte limit
  // bounds how much of a record is accepted.
  if (!textPath.empty() && !ReadFileText(textPath, text, &err, kMaxLevelRecordBytes)) {
    std::fprintf(stderr, "rescue-isle: cannot read text record %s: %s\n", textPath.c_str(), err.c_str());
    return kExitUsage;
  }
  Json out = InspectLevel(picture, text, FileStem(picturePath));
  if (withBlocks) out["layers"] = InspectBlocks(picture);
  const std::string s = WriteJson(out) + "\n";
  // Written with an explicit length, so the text is never treated as a format string.
  std::fwrite(s.data(), 1, s.size(), stdout);
  return 0;
}

}  // namespace

namespace {
// $XDG_DATA_HOME/rescue-isle, else ~/.local/share/rescue-isle.
std::string DataHome() {
  // Tries the two environment variables in turn and falls back to the current folder. With
  // HOME=/home/u and no XDG_DATA_HOME, the result is /home/u/.local/share/rescue-isle.
  std::string base;
  // A relative XDG_DATA_HOME is ignored, as if it were unset; otherwise the save folder would
  // depend on where the game was started.
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x == '/') base = x;
  else if (const char* h = std::getenv("HOME"); h && *h) base = std::string(h) + "/.local/share";
  else base = ".";
  return base + "/rescue-isle";
}
}  // namespace

std::string DefaultPrefsPath() { return DataHome() + "/prefs.sqlite"; }

namespace {
// Declared ahead because RunApp calls it before its definition. Reopened unnamed namespaces in one
// source file are the same namespace, so this and the later definition name one function.
int RunCommand(int argc, char** argv);
}  // namespace

// An output that failed to write (the log file, the service log, the trace;
// each said once as it failed) turns a successful run into exit 1.
int RunApp(int argc, char** argv) {
  // The count is compared with its value at the start, so failures from before this call do not
  // change the exit code.
  const int failuresBefore = log::WriteFailureCount();
  const int code = RunCommand(argc, argv);
  // Flushing comes before the second count, so that a write that fails only at the flush can still
  // be seen.
  log::FlushFile();
  // Only a run that would have returned 0 is changed; a command's own error code is kept.
  if (code == 0 && log::WriteFailureCount() > failuresBefore) return 1;
  return code;
}

namespace {
int RunCommand(int argc, char** argv) {
  CLI::App app{"Rescue Isle: paint the road, bring everyone home."};
  app.set_version_flag("--version", "rescue-isle 0.1.0");
  // At most one subcommand is accepted. With none, every test further down is false and control
  // reaches the windowed game at the end.
  app.require_subcommand(0, 1);
  // Shared by play, sim and export. That is sound because one command line can select only one of
  // them, so they cannot overwrite each other's values.
  AppOptions opts;
  // Window size and step are held as text and parsed after the command is known, which lets a bad
  // value be reported with an example of the right form. The window text serves both play and sim.
  std::string windowText = "540x960", dtText = "1/60";

  CLI::App* play = app.add_subcommand("play", "Play in a window (the default)");
  AddCommonOptions(play, opts);
  play->add_option("--window", windowText, "Window size WxH (default 540x960)");
  auto* shotOpt = play->add_option("--screenshot", opts.screenshot, "Write a PNG of frame --at-frame, then quit");
  play->add_flag("--dev-overlay", opts.devOverlay, "Show the developer overlay from the start (backquote toggles it)");
  play->add_option("--input", opts.inputScript, "Input script played in the window (as with sim)");
  play->add_option("--record", opts.recordFile, "Write the player's input to this file as an input script");
  play->add_option("--frames", opts.playFrames, "Quit after this many frames")->check(CLI::Range(0, 100000000));
  play->add_option("--report", opts.reportFile, "Write the run report here at the end ('-' for stdout)");
  play->add_option("--trace", opts.traceFile, "Write the team's walk here, one JSON line per 0.1 s of game time");
  // Asking for a frame without --screenshot is a parse error, since the number would have nothing
  // to act on.
  play->add_option("--at-frame", opts.screenshotFrame, "Frame to capture (default 60; needs --screenshot)")
      ->check(CLI::Range(0, 10000000))
      ->needs(shotOpt);

  CLI::App* sim = app.add_subcommand("sim", "Run the game loop headless at a fixed step");
  AddCommonOptions(sim, opts);
  sim->add_option("--dt", dtText, "Fixed frame time in seconds, e.g. 1/60 (default)");
  auto* framesOpt = sim->add_option("--frames", opts.frames, "Frames to run")->check(CLI::Range(0, 100000000));
  // A run's length is given in frames or in seconds; giving both is refused while parsing.
  sim->add_option("--seconds", opts.seconds, "Game seconds to run")->check(CLI::Range(0.0, 1e7))->excludes(framesOpt);
  sim->add_option("--input", opts.inputScript, "Input script (JSON array of pointer events)");
  sim->add_option("--report", opts.reportFile, "Write the run report here ('-' for stdout)");
  sim->add_option("--trace", opts.traceFile, "Write the team's walk here, one JSON line per 0.1 s of game time");
  sim->add_flag("--dump-grid", opts.dumpGrid, "Add the terrain grid and blocks to the report");
  sim->add_flag("--keep-cover", opts.keepCover, "Leave the cover page up instead of tapping it away");
  sim->add_flag("--profile", opts.profile,
                "Print frame-time percentiles and the slowest frames with their phases (also the report's \"profile\")");
  sim->add_option("--window", windowText, "Screen size WxH the run lays out for (default 540x960)");
  sim->add_flag("--until-outcome", opts.untilOutcome,
                "Stop as soon as the first attempt is won or lost (--frames / --seconds still cap the run)");

  CLI::App* exportCmd = app.add_subcommand("export", "Build a level and write it as a JSON level");
  AddCommonOptions(exportCmd, opts);
  exportCmd->add_option("--out", opts.exportFile, "The JSON file to write")->required();

  CLI::App* inspect = app.add_subcommand("inspect", "Print what a level picture holds, as JSON");
  std::string picturePath, textPath;
  bool withBlocks = false;
  inspect->add_option("PICTURE", picturePath, "Level picture (PNG)")->required();
  inspect->add_option("--txt", textPath, "The level's text record");
  inspect->add_flag("--blocks", withBlocks, "Add the terrain blocks of every layer");
  inspect->add_flag("--verbose", opts.verbose, "Show the debug log");
  for (CLI::App* cmd : {&app, play, sim, exportCmd}) cmd->footer(kOutputPathRule);

  CLI::App* verify = app.add_subcommand("verify", "Play every level's solution and naive scripts headless and judge them");
  VerifyOptions vo;
  verify->add_option("--data", vo.dataDir, "Built-in data bundle folder")->check(CLI::ExistingDirectory);
  verify->add_option("--levels", vo.levelsDir, "Folder of level files with their scripts beside them")
      ->check(CLI::ExistingDirectory);
  verify->add_option("--level", vo.level, "Only Level<N>")->check(CLI::Range(0, 1000000));
  verify->add_option("--jobs", vo.jobs, "Runs at once (default: one per core)")->check(CLI::Range(1, 256));
  verify->add_flag("--strict", vo.strict, "A level without a solution script fails");
  verify->add_option("--time-limit", vo.timeLimit, "Game seconds a run may last after its script's last event")
      ->check(CLI::Range(0.0, 3600.0));

  SolveOptions so;
  CLI::App* solve = app.add_subcommand("solve", "Search the roads a determined player would try, judged by headless runs");
  solve->add_option("--data", so.dataDir, "Built-in data bundle folder")->check(CLI::ExistingDirectory);
  solve->add_option("--levels", so.levelsDir, "Folder of level files")->check(CLI::ExistingDirectory);
  solve->add_option("--level", so.level, "Only Level<N>")->check(CLI::Range(0, 1000000));
  solve->add_option("--file", so.levelFile, "A level picture (PNG)")->check(CLI::ExistingFile);
  solve->add_option("--txt", so.levelText, "The text record of --file")->check(CLI::ExistingFile);
  solve->add_option("--json", so.levelJson, "A JSON level")->check(CLI::ExistingFile);
  solve->add_option("--jobs", so.jobs, "Runs at once (default: one per core)")->check(CLI::Range(1, 256));
  solve->add_option("--budget", so.budget, "Wall seconds per level after which no new run starts")
      ->check(CLI::Range(0.0, 36000.0));
  solve->add_option("--out", so.outDir, "Write Level<n>.solution.json and .naive.json here")
      ->check(CLI::ExistingDirectory);

  // AtlasCommand registers its subcommand and options in its constructor, so it has to be built
  // before the parse. It also has to stay alive until the end, as the parsed values land in its
  // own members.
  AtlasCommand atlas(app, RI_DEFAULT_DATA_DIR);
  EditCommand edit(app, RI_DEFAULT_DATA_DIR);

  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // CLI11 reports --help and --version as exceptions with exit code 0, and app.exit prints their
    // text. Other parse errors are given this program's own message and exit code 2 instead of
    // CLI11's codes.
    if (e.get_exit_code() == 0) return app.exit(e);  // --help, --version
    std::fprintf(stderr, "rescue-isle: %s\n", e.what());
    return kExitUsage;
  }

  // A subcommand converts to true when it was used on this command line. The inspect command has
  // none of the output options tested here.
  if (!*inspect) {
    std::vector<OutputPath> outputs = {
        {"--log-file", opts.logFile}, {"--service-log", opts.serviceLog}, {"--prefs", opts.prefsFile}};
    // The output list follows the command, since --screenshot and --record exist only for play.
    // The true marks a file that is written whole, which selects the stricter check.
    if (*play) {
      outputs.push_back({"--screenshot", opts.screenshot, true});
      outputs.push_back({"--record", opts.recordFile, true});
    }
    // A report path of "-" means stdout and is no file to check.
    if ((*sim || *play) && opts.reportFile != "-") outputs.push_back({"--report", opts.reportFile, true});
    if (*exportCmd) outputs.push_back({"--out", opts.exportFile, true});
    if (!CheckOutputs(outputs)) return kExitUsage;
    // The preferences path goes through PrefsStore's own test after the general one. The default
    // path is not filled in yet, so only a path the user gave is tested.
    if (std::string why; !opts.prefsFile.empty() && !PrefsStore::CheckPath(opts.prefsFile, &why)) {
      std::fprintf(stderr, "rescue-isle: --prefs %s %s\n", opts.prefsFile.c_str(), why.c_str());
      return kExitUsage;
    }
  }

  log::SetDebugToStderr(opts.verbose);
  // Done after the checks above, so a refused path never reaches the log.
  if (!opts.logFile.empty()) log::SetFile(opts.logFile);
  if (opts.dataDir.empty()) opts.dataDir = RI_DEFAULT_DATA_DIR;
  // The actor scene implies the test scene flag, so --actor-scene alone sets both.
  if (opts.actorScene) opts.testScene = true;
  // Must be recorded before the default path is filled in on the next line; after that, a given
  // path and the default look alike.
  opts.prefsGiven = !opts.prefsFile.empty();
  if (opts.prefsFile.empty()) opts.prefsFile = DefaultPrefsPath();

  if (atlas.Chosen()) return atlas.Run();
  if (edit.Chosen()) return edit.Run();
  if (*inspect) return RunInspect(picturePath, textPath, withBlocks);
  if (*verify) {
    if (vo.dataDir.empty()) vo.dataDir = RI_DEFAULT_DATA_DIR;
    return RunVerify(vo);
  }
  if (*solve) {
    if (so.dataDir.empty()) so.dataDir = RI_DEFAULT_DATA_DIR;
    return RunSolve(so);
  }
  if (*exportCmd) return RunExport(opts);
  if (*sim) {
    // Parsed only for sim, the one command that has --dt. The result goes into opts.dt before the
    // headless run starts.
    if (!ParseDt(dtText, opts.dt)) {
      std::fprintf(stderr, "rescue-isle: --dt must be a number of seconds in (0, 1], e.g. 1/60 (got '%s')\n",
                   dtText.c_str());
      return kExitUsage;
    }
    if (!ParseWindow(windowText, opts.windowWidth, opts.windowHeight)) {
      std::fprintf(stderr, "rescue-isle: --window must be WxH, e.g. 540x960 (got '%s')\n", windowText.c_str());
      return kExitUsage;
    }
    return RunHeadless(opts);
  }
  // Only the windowed game gets a default service log. A sim run without --service-log has already
  // returned with the field left empty.
  if (opts.serviceLog.empty()) opts.serviceLog = DataHome() + "/services.log";
  if (!ParseWindow(windowText, opts.windowWidth, opts.windowHeight)) {
    std::fprintf(stderr, "rescue-isle: --window must be WxH, e.g. 540x960 (got '%s')\n", windowText.c_str());
    return kExitUsage;
  }
  return RunWindowed(opts);
}

}  // namespace

}  // namespace ri
