#pragma once
// Reloads the level shown when its files change, so a level designer edits
// a picture or a record and sees the result at once. It watches the files
// of the level the builder holds: with a level folder "Level<n>.png",
// ".txt" and ".json" of the level built from it, with --file / --txt those
// two files. A change (time or size of any of them, a file appearing or
// going) re-reads the files into a new level source and builds it as a new
// start, with the camera where it was.
//
// Bad data never stops the game: a picture that cannot be read or decoded
// is reported as the level folder's loader reports it and the level shown
// stays; a malformed text record is reported ("Wrong Format : <name>") and
// the level is built with the default record, as any load does.
//
// Poll once per frame. The files are checked every `intervalSeconds`: of
// game time in headless runs (so a run repeats), of wall time in the window.
#include <chrono>
#include <string>
#include <vector>

#include "platform/data/Files.h"

namespace ri {

class World;

class LevelHotReload {
 public:
  struct Config {
    std::string levelsDir;    // the level folder (--levels); empty: none
    std::string pictureFile;  // --file
    std::string textFile;     // --txt
    bool gameClock = false;  // headless: the interval is of game time
    double intervalSeconds = 0.5;
  };

  explicit LevelHotReload(Config config) : config_(std::move(config)) {}

  // Checks (when due) the files of the level the builder holds and rebuilds
  // it when they changed; `dt` is the frame's game time.
  void Poll(World& w, float dt);

  // Completed reloads (for tests and the log).
  int Reloads() const { return reloads_; }
  // The files watched now (empty until a level from files is built).
  const std::vector<std::string>& WatchedFiles() const { return files_; }

 private:
  // The files of the level named `name`; false when that level did not come
  // from watched files.
  bool FilesOf(const std::string& name, std::vector<std::string>& out) const;
  void Watch(const std::string& name);
  bool Due(float dt);
  bool Changed();
  void Reload(World& w);

  Config config_;
  std::string watchedName_;
  const void* watchedSource_ = nullptr;
  std::vector<std::string> files_;  // picture first, then the text record, then the JSON level
  std::vector<FileStamp> stamps_;
  std::chrono::steady_clock::time_point nextCheck_{};
  double sinceCheck_ = 0;  // game time since the last check (gameClock)
  int reloads_ = 0;
};

}  // namespace ri
