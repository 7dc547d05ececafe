#pragma once
// One level open in the editor: its layout (an EditorDocument) and where it
// is saved, the level tool that turns it into the picture and record the
// game loads, a play of the level as it stands, and a solver run on it. Both
// the window (app/EditorWindow.h) and the headless `edit --actions` use it.
#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/EditorDocument.h"
#include "app/Solve.h"

namespace ri {

class Game;

struct EditOptions {
  std::string dataDir;
  std::string levelsDir;
  int level = 0;
  std::string newSize;      // "WxH": a blank island, saved as LevelN where none is yet
  std::string actionsFile;  // play these actions, save and quit ("": open the window)
  std::string levelTool;    // the level tool ("": tools/levelc.py beside the data folder)
  // The window.
  int windowWidth = 1280, windowHeight = 900;
  std::string screenshot;
  int64_t screenshotFrame = 60;
  std::string inputScript;
  int64_t frames = -1;
  std::string reportFile;
  std::string solver;  // the program the solver's runs start ("": this one; tests name the game)
};

// One rule of the level's checklist: verify's rules for this level, the
// level tool's check and its scripts' outcomes.
struct CheckItem {
  std::string rule;
  bool pass = false;
  std::string why;  // the failure, or what passed
};

struct SolveOutcome {
  SolveReport report;
  std::vector<CheckItem> checklist;
};

class EditorSession {
 public:
  EditorSession();
  ~EditorSession();
  EditorSession(const EditorSession&) = delete;
  EditorSession& operator=(const EditorSession&) = delete;

  // Reads the layout (DIR/src/LevelN.lvl), or for `newSize` makes a blank
  // island with the level tool (refused when the layout exists already).
  bool Open(const EditOptions& opts, std::string* error);

  EditorDocument& Doc() { return doc_; }
  int ThemeCount() const { return themeCount_; }
  const std::string& LayoutPath() const { return layout_; }
  const std::string& Name() const { return name_; }
  // The layout differs from the one last read or saved.
  bool Unsaved() const { return doc_.Text() != savedText_; }

  // The picture and record of the layout as it stands, built by the level
  // tool in the session's own folder; false with what the tool said.
  bool BuildCurrent(std::string& png, std::string& txt, std::string* error);
  // Writes the layout and rebuilds DIR/LevelN.png and .txt; a layout the
  // level tool refuses writes nothing.
  bool Save(std::string* error);

  // Plays the level as it stands: a game with that picture and record built
  // the way every level is (`setup` gives it a renderer and a screen before
  // it boots). The layout is not touched while it plays.
  bool StartPlay(const std::function<void(Game&)>& setup, std::string* error);
  Game* Playing() { return game_.get(); }
  // Back to editing: the game goes, the island is the layout as it was.
  void StopPlay();

  // Runs the solver and this level's rules on the layout as it stands, on
  // a thread of its own. Ready once it is done; TakeSolved then hands over
  // the outcome.
  bool StartSolve(std::string* error);
  bool Solving() const { return solving_.load(); }
  bool SolveReady() const { return solveDone_.load(); }
  SolveOutcome TakeSolved();
  // Waits for a running solve (for a screenshot or the end).
  void WaitForSolve();

 private:
  std::string Tool() const;
  EditOptions opts_;
  EditorDocument doc_;
  int themeCount_ = 0;
  int builds_ = 0;
  std::string dir_, layout_, name_, savedText_, work_;
  std::unique_ptr<Game> game_;
  std::thread solver_;
  std::atomic<bool> solving_{false}, solveDone_{false};
  SolveOutcome solved_;
};

}  // namespace ri
