#pragma once
// Plays an input script through the game's input as the frames come: each
// event goes in with the frame whose game time reaches its time, as a mouse
// move, press or release at its screen or world point (or as a key press and
// release), so scripted input takes the same path as a player's.
#include <algorithm>
#include <cstdint>

#include "platform/input/InputScript.h"
#include "platform/scene/Clock.h"

namespace ri {

class InputState;
class World;

// The game-time step of the frame about to run with `dt`.
inline double FrameStep(const Clock& c, float dt) { return double(dt) * double(std::max(0.0f, c.timeScale)); }
// The game time at the end of that frame (0 for the first frame).
inline double UpcomingFrameTime(const Clock& c, float dt) { return c.frame < 0 ? 0.0 : c.time + FrameStep(c, dt); }

class ScriptPlayer {
 public:
  void SetScript(InputScript script) { script_ = std::move(script); }

  // Before the frame of step `dt` runs: the events due by its end go into
  // `in`. Pointer events before the level takes input (while it loads, the
  // loading screen still covers it, or in its start delay; never in the test
  // scene) still reach the UI but count as skipped.
  void Play(World& w, InputState& in, float dt, bool testScene);

  int64_t Played() const { return played_; }
  int64_t Skipped() const { return skipped_; }

 private:
  InputScript script_;
  int64_t played_ = 0;
  int64_t skipped_ = 0;
  glm::vec2 lastPointer_{0};
};

}  // namespace ri
