#pragma once
// The cover page and the input recording around each frame. A headless run
// taps the cover page away as soon as it is up (unless told to keep it); a
// recording (play --record) takes the player's input of every frame, less
// the tap that took the cover away: the replay (sim) takes the cover away
// by itself.
#include <memory>

#include "platform/input/InputRecorder.h"

namespace ri {

class InputState;
class World;

class CoverAndRecording {
 public:
  explicit CoverAndRecording(bool tapCoverAway) : tapCoverAway_(tapCoverAway) {}

  // Records the input of every frame from now on.
  void StartRecording(InputState& in);
  const InputRecorder* Recording() const { return recorder_.get(); }

  // Before the frame of step `dt` takes its input.
  void BeginFrame(World& w, float dt);
  // After the frame has run.
  void EndFrame();

 private:
  bool tapCoverAway_;
  bool coverHandled_ = false;
  bool coverWasUp_ = false;
  std::unique_ptr<InputRecorder> recorder_;
};

}  // namespace ri
