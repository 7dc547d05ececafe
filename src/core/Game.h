#pragma once
// The composition root: one World, its engine systems, the input and the
// game's scenes. Both the window and the headless runner drive a Game one
// frame at a time.
#include <memory>
#include <string>

#include "core/Options.h"
#include "platform/data/Json.h"
#include "platform/input/InputScript.h"
#include "platform/scene/World.h"

namespace ri {

class Game {
 public:
  explicit Game(const AppOptions& opts);
  ~Game();
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  // Builds the first scene. False (with a logged reason) when the data
  // needed to start is missing.
  bool Boot();
  // Plays scripted pointer events due by the current game time, then runs
  // one frame.
  void Frame(float dt);

  World& GetWorld() { return world_; }
  void SetScript(InputScript script) { script_ = std::move(script); }
  int64_t ScriptEventsPlayed() const { return scriptEventsPlayed_; }

  // Game fields of the run report (everything but timing).
  Json Report() const;

 private:
  AppOptions opts_;
  World world_;
  InputScript script_;
  int64_t scriptEventsPlayed_ = 0;
};

}  // namespace ri
