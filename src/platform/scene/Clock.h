#pragma once
// Game time. The world advances it once per frame by the frame's time; the
// game speed (timeScale) scales it. Headless runs use a fixed frame time, so
// frame n always has the same game time.
#include <cstdint>

namespace ri {

struct Clock {
  int64_t frame = 0;          // index of the current frame, 0 for the first
  double time = 0;            // scaled game time at the start of this frame (s)
  double unscaledTime = 0;    // unscaled game time (s)
  float dt = 0;               // scaled time of this frame (s)
  float unscaledDt = 0;       // frame time before the game speed (s)
  float timeScale = 1;        // game speed, >= 0
  int targetFrameRate = 60;   // frames per second asked of the host
  float fixedDt = 0.02f;      // physics step (s)
  double fixedAccumulator = 0;
  double fixedTime = 0;       // game time of the last physics step (s)
  int64_t physicsSteps = 0;   // steps taken since start
  bool inPhysicsStep = false;
};

}  // namespace ri
