#include "app/EditCommand.h"

#include <cstdio>
#include <memory>
#include <vector>

#include <fmt/format.h>

#include "app/EditorDocument.h"
#include "core/InGameData.h"
#include "level/records/LevelFileNames.h"
#include "platform/core/Process.h"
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
  if (o.level <= 0) return Fail(kExitUsage, "--level N is needed");
  const std::string dir = o.levelsDir.empty() ? JoinPath(o.dataDir, kLevelDataFolder) : o.levelsDir;
  const std::string name = LevelFileName(o.level, "");
  const std::string layout = JoinPath(JoinPath(dir, "src"), name + ".lvl");
  std::string text, why;
  if (!ReadFileText(layout, text, &why)) return Fail(kExitFailed, "cannot read " + layout + ": " + why);
  EditorDocument doc;
  if (!doc.Load(text, &why)) return Fail(kExitFailed, layout + ": " + why);
  std::string actionsText;
  Json actions;
  if (!ReadFileText(o.actionsFile, actionsText, &why) || !ParseJson(actionsText, actions, &why))
    return Fail(kExitFailed, "cannot read the actions " + o.actionsFile + ": " + why);
  const std::unique_ptr<InGameData> bundle = InGameDataLoad::LoadNow(o.dataDir, &why);
  if (!bundle) return Fail(kExitFailed, "cannot read the theme table: " + why);
  if (!doc.Play(actions, int(bundle->themeData.infos.size()), &why))
    return Fail(kExitFailed, fmt::format("{}: {}; nothing written", o.actionsFile, why));
  // The level tool builds the picture and record from the new layout in a
  // folder of its own first: a layout it refuses (no sufferer left, say)
  // replaces nothing.
  const std::string tool = o.levelTool.empty() ? JoinPath(JoinPath(o.dataDir, ".."), "tools/levelc.py") : o.levelTool;
  const std::string png = JoinPath(dir, name + ".png"), txt = JoinPath(dir, name + ".txt");
  std::string work;
  if (!MakeTempFolder("rescue-isle-edit", work, &why)) return Fail(kExitFailed, "cannot rebuild: " + why);
  const std::string newLayout = JoinPath(work, name + ".lvl"), newPng = JoinPath(work, name + ".png"),
                    newTxt = JoinPath(work, name + ".txt"), log = JoinPath(work, "levelc.log");
  const std::string newText = doc.Text();
  int rc = kProcessNotStarted;
  if (WriteFileAtomic(newLayout, newText, &why))
    rc = RunProcess({"/usr/bin/env", "python3", tool, newLayout, newPng, newTxt, "--data", o.dataDir}, log, &why);
  std::string toolSaid;
  std::vector<uint8_t> pngBytes;
  std::string txtText;
  if (rc == 0 && !(ReadFileBytes(newPng, pngBytes, &why) && ReadFileText(newTxt, txtText, &why))) rc = kProcessNotStarted;
  ReadFileText(log, toolSaid);
  RemoveFolder(work);
  if (rc != 0)
    return Fail(kExitFailed, fmt::format("the level tool refused the edited layout (exit {}), nothing written: {}{}", rc,
                                         why, toolSaid));
  if (!WriteFileAtomic(png, pngBytes, &why) || !WriteFileAtomic(txt, txtText, &why) || !WriteFileAtomic(layout, newText, &why))
    return Fail(kExitFailed, "cannot write the level: " + why);
  std::printf("%s saved; %s and %s rebuilt\n", layout.c_str(), png.c_str(), txt.c_str());
  return 0;
}

EditCommand::EditCommand(CLI::App& app, std::string defaultDataDir) : defaultDataDir_(std::move(defaultDataDir)) {
  cmd_ = app.add_subcommand("edit", "Play a list of editor actions on a level's layout, save it and rebuild the level");
  cmd_->add_option("--level", opts_.level, "Level<N>")->required()->check(CLI::Range(1, 1000000));
  cmd_->add_option("--levels", opts_.levelsDir, "Folder of level files (layouts in its src/)")->check(CLI::ExistingDirectory);
  cmd_->add_option("--actions", opts_.actionsFile, "The actions, a JSON list")->required()->check(CLI::ExistingFile);
  cmd_->add_option("--data", opts_.dataDir, "Built-in data bundle folder")->check(CLI::ExistingDirectory);
  cmd_->add_option("--level-tool", opts_.levelTool, "The level tool (default tools/levelc.py)")->check(CLI::ExistingFile);
}

int EditCommand::Run() {
  if (opts_.dataDir.empty()) opts_.dataDir = defaultDataDir_;
  return RunEdit(opts_);
}

}  // namespace ri
