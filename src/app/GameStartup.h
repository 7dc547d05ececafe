#pragma once
// The start-up as this program wires it. The start-up component (core's
// Bootstrap, G's instance) runs the sequence; here it gets its hooks (the
// theme, the player record, the level catalogue over the level folder, the
// first level to show) and the game's scenes take the place of the minimal
// ones: the game's UI scene and the level scene. Then the first scene
// loads, which moves on to "Main" on its first frame.
#include <functional>
#include <memory>

#include "app/Options.h"
#include "level/LevelSource.h"

namespace ri {

class World;

struct StartupLinks {
  // Builds a level chosen from the catalogue into the level scene.
  std::function<void(const std::shared_ptr<const LevelSource>&, bool startAsNew)> buildLevel;
  // Builds the scene "Level".
  std::function<void(World&)> buildLevelScene;
  // The start-up ends by starting the saved level (or --level); false when
  // the level scene shows something already (the test scene, a level given
  // on the command line).
  bool startSavedLevel = true;
};

void StartGameScenes(World& w, const AppOptions& opts, const StartupLinks& links);

}  // namespace ri
