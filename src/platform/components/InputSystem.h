#pragma once
// The world's input: one state for touches, mouse and keys, filled by the
// host before each frame (from the window, or from a script through the same
// events) and read by components.
#include "platform/input/Input.h"
#include "platform/scene/World.h"

namespace ri {

class InputSystem : public WorldSystem {
 public:
  InputState& State() { return state_; }
  static InputState& Of(World& w) { return w.System<InputSystem>().State(); }

 private:
  InputState state_;
};

}  // namespace ri
