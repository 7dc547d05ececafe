#pragma once
// The level named on the command line: a picture (--file, with its text
// record --txt) or a JSON level (--json, standing on --file's island when
// both are given), read and decoded once at boot; and the way any level
// (this one or one chosen from the catalogue) reaches the level scene:
// built at once when the scene is up, kept for it until then.
#include <memory>

#include "app/LevelHotReload.h"
#include "app/Options.h"
#include "level/LevelSource.h"

namespace ri {

class CommandLineLevel {
 public:
  // Reads the files the options name; false (logged) when one cannot be read.
  bool Read(const AppOptions& opts);
  // A level was given on the command line: the level scene shows it at once.
  bool Given() const { return given_; }

  // Builds `source` into the level scene, or keeps it for the scene.
  void Build(const std::shared_ptr<const LevelSource>& source, bool startAsNew);
  // The level scene has just been built: builds the level kept for it.
  void LevelSceneBuilt();
  // A level has been built into the level scene.
  bool Built() const { return built_; }

 private:
  std::shared_ptr<const LevelSource> pending_;
  bool given_ = false;
  bool built_ = false;
};

// Rebuilds the level when its files change: for a level folder (--levels)
// or a picture (--file); null otherwise (a JSON level is not watched).
std::unique_ptr<LevelHotReload> MakeLevelHotReload(const AppOptions& opts);

}  // namespace ri
