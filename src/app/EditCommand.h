#pragma once
// `rescue-isle edit --level N [--levels DIR] [--new WxH]`: the level editor.
// The layout is DIR/src/LevelN.lvl (DIR is the built-in LevelData folder
// unless given); saving writes it and rebuilds its picture and record
// (DIR/LevelN.png, DIR/LevelN.txt) with the level tool, tools/levelc.py.
// `--new WxH` starts from a blank island of that size where no layout is yet.
// With `--actions FILE` the editor plays that list of editor actions
// (app/EditorDocument.h), saves and quits without a window; a refused action
// writes nothing and names the action and why. Without it the level opens
// in a window (app/EditorWindow.h).
#include <string>

#include <CLI/CLI.hpp>

#include "app/EditorSession.h"

namespace ri {

// Exit 0 when saved and rebuilt, 1 when an action is refused or a file
// cannot be read, written or rebuilt, 2 on a bad command line.
int RunEdit(const EditOptions& opts);

// The subcommand: add before parsing, then `if (edit.Chosen()) return edit.Run();`.
class EditCommand {
 public:
  EditCommand(CLI::App& app, std::string defaultDataDir);
  bool Chosen() const { return cmd_->parsed(); }
  int Run();

 private:
  CLI::App* cmd_ = nullptr;
  EditOptions opts_;
  std::string windowText_ = "1280x900";
  std::string defaultDataDir_;
};

}  // namespace ri
