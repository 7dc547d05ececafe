#pragma once
// Records the player's input as an input script in game time: pointer
// presses, releases and drags (as screen fractions) and key taps, each
// stamped with the game time of the frame that took it in. Played back by
// InputScript at the same fixed step and screen size, every event lands in
// the same frame at the same pixel (to the last bit, or one rounding step).
#include <string>
#include <vector>

#include "platform/data/Json.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace ri {

class InputRecorder {
 public:
  // The frame about to take events in: its game time as a script stamp
  // (any time after the previous frame's and not after this one's) and the
  // screen size in pixels.
  void BeginFrame(double stamp, int screenWidth, int screenHeight);
  // One event as the input received it. Mouse moves count only while the
  // button is held; touches are left out (the mouse stands for them).
  void Observe(const InputEvent& e);
  // Forgets the last press and everything after it (a tap that only
  // dismissed a screen the replay never shows).
  void DropLastPress();

  const std::vector<ScriptEvent>& Events() const { return events_; }
  // The script as InputScript reads it.
  Json ToJson() const;
  bool Save(const std::string& path, std::string* error) const;

  // The screen fraction of a pixel coordinate that maps back to that pixel
  // coordinate when multiplied by the size in single precision: exactly
  // when any fraction does, else within one rounding step of it.
  static float ExactFraction(float pixel, int size);

 private:
  std::vector<ScriptEvent> events_;
  double stamp_ = 0;
  int width_ = 1, height_ = 1;
  bool held_ = false;
};

}  // namespace ri
