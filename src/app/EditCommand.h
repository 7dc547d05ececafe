#pragma once
// `rescue-isle edit --level N [--levels DIR] --actions FILE`: plays a list of
// editor actions (app/EditorDocument.h) on a level's layout
// (DIR/src/LevelN.lvl; DIR is the built-in LevelData folder unless given),
// saves the layout and rebuilds its picture and record (DIR/LevelN.png,
// DIR/LevelN.txt) with the level tool, tools/levelc.py. A refused action
// writes nothing and names the action and why.
#include <string>

#include <CLI/CLI.hpp>

namespace ri {

struct EditOptions {
  std::string dataDir;
  std::string levelsDir;
  int level = 0;
  std::string actionsFile;
  std::string levelTool;  // the level tool ("": tools/levelc.py beside the data folder)
};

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
  std::string defaultDataDir_;
};

}  // namespace ri
