/*
 * Runs the edit subcommand. The constructor binds the options to opts_, Run checks what the parser
 * was not asked to check and fills in the data folder, and RunEdit opens a session on the level.
 * Without an actions file control passes to the window; with one, the actions are played on the
 * document, which is then saved. Failures are printed to stderr and become the exit code.
 */
#include "app/EditCommand.h"

#include <cstdio>

#include <fmt/format.h>

#include "app/EditorWindow.h"
#include "platform/data/Files.h"
#include "platform/data/Json.h"

namespace ri {

namespace {

constexpr int kExitFailed = 1;
constexpr int kExitUsage = 2;

int Fail(int code, const std::string& why) {
  std::fprintf(stderr, "rescue-isle edit: %s\n", why.c_str());
  return code;
}

}  // namespace

int RunEdit(const EditOptions& o) {
  // The parser's range check covers only the subcommand; a direct caller of RunEdit with a level
  // of 0 or less is stopped here.
  if (o.level <= 0) return Fail(kExitUsage, "--level N is needed");
  EditorSession session;
  std::string why;
  if (!session.Open(o, &why)) return Fail(kExitFailed, why);
  if (o.actionsFile.empty()) return RunEditWindow(session, o);
  std::string actionsText;
  Json actions;
  if (!ReadFileText(o.actionsFile, actionsText, &why) || !ParseJson(actionsText, actions, &why))
    return Fail(kExitFailed, "cannot read the actions " + o.actionsFile + ": " + why);
  // Play stops at the first refused action with the earlier ones already applied in memory.
  // Returning before Save is what keeps them off the disk.
  if (!session.Doc().Play(actions, session.ThemeCount(), &why))
    return Fail(kExitFailed, fmt::format("{}: {}; nothing written", o.actionsFile, why));
  if (!session.Save(&why)) return Fail(kExitFailed, why);
  std::printf("%s saved; its picture and record rebuilt\n", session.LayoutPath().c_str());
  return 0;
}

EditCommand::EditCommand(CLI::App& app, std::string defaultDataDir) : defaultDataDir_(std::move(defaultDataDir)) {
  cmd_ = app.add_subcommand("edit", "Edit a level in a window (or play a list of editor actions), save it and rebuild it");
  cmd_->add_option("--level", opts_.level, "Level<N>")->required()->check(CLI::Range(1, 1000000));
  cmd_->add_option("--levels", opts_.levelsDir, "Folder of level files (layouts in its src/)")->check(CLI::ExistingDirectory);
  cmd_->add_option("--new", opts_.newSize, "Start from a blank island WxH (where Level<N> has no layout yet)");
  cmd_->add_option("--actions", opts_.actionsFile, "Play these actions (a JSON list), save and quit")->check(CLI::ExistingFile);
  cmd_->add_option("--data", opts_.dataDir, "Built-in data bundle folder")->check(CLI::ExistingDirectory);
  cmd_->add_option("--level-tool", opts_.levelTool, "The level tool (default tools/levelc.py)")->check(CLI::ExistingFile);
  cmd_->add_option("--window", windowText_, "Window size WxH (default 1280x900)");
  auto* shot = cmd_->add_option("--screenshot", opts_.screenshot, "Write a PNG of frame --at-frame, then quit");
  cmd_->add_option("--at-frame", opts_.screenshotFrame, "Frame to capture (default 60; needs --screenshot)")
      ->check(CLI::Range(0, 10000000))
      ->needs(shot);
  cmd_->add_option("--input", opts_.inputScript, "Input script played in the window (screen points, keys)")
      ->check(CLI::ExistingFile);
  cmd_->add_option("--frames", opts_.frames, "Quit after this many frames")->check(CLI::Range(0, 100000000));
  cmd_->add_option("--report", opts_.reportFile, "Write the window's frame times here at the end");
}

int EditCommand::Run() {
  if (opts_.dataDir.empty()) opts_.dataDir = defaultDataDir_;
  int w = 0, h = 0;
  char x = 0, extra = 0;
  // Exactly three conversions must succeed: "1280x900" gives 3, "1280x" gives 2, and "1280x900p"
  // gives 4 because the last %c catches the trailing character.
  if (std::sscanf(windowText_.c_str(), "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X') || w < 320 ||
      h < 240 || w > 8192 || h > 8192)
    return Fail(kExitUsage, "--window must be WxH, e.g. 1280x900 (got '" + windowText_ + "')");
  opts_.windowWidth = w;
  opts_.windowHeight = h;
  // Output paths are checked before the session opens, so a refused path costs no editing work.
  for (const std::string* out : {&opts_.screenshot, &opts_.reportFile})
    if (std::string why; !out->empty() && !CheckReplaceableFile(*out, &why)) return Fail(kExitUsage, *out + ": " + why);
  return RunEdit(opts_);
}

}  // namespace ri
