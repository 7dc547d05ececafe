#pragma once
// A scripted pointer: a JSON array of timed events, replayed through the same
// input path as a real finger or mouse.
//
//   [{"t": 0.5, "type": "down", "world": [x, z]},
//    {"t": 0.6, "type": "move", "screen": [0.5, 0.3]},   // fractions, y up
//    {"t": 0.9, "type": "up"},
//    {"t": 1.5, "type": "key", "key": "f3"},                // a key tap
//    {"t": 2.0, "type": "press", "button": "NextLevelBtn"}] // a tap on a named button
//
//
// World points lie on the ground plane y = 0 and are turned into screen
// points through the game camera when they are played.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/input/Input.h"

namespace ri {

struct ScriptEvent {
  // press: a tap at the centre of the shown UI object of that name (the
  // host finds it when the event plays).
  enum class Type { down, move, up, key, press };
  enum class Space { world, screen, none };
  double t = 0;  // game seconds since the run started
  Type type = Type::move;
  Space space = Space::none;
  Vec2 point{0};  // world (x, z) or screen fractions (x, y up)
  Key key = Key::unknown;  // key taps
  std::string button;      // press
};

class InputScript {
 public:
  // Parses the script text; on failure returns false with a one-line reason.
  bool Parse(std::string_view text, std::string* error);
  bool Load(const std::string& path, std::string* error);

  const std::vector<ScriptEvent>& Events() const { return events_; }
  // Events with t <= time that have not been taken yet, in order.
  // Returns the count and advances; `first` is the index of the first one.
  size_t Take(double time, size_t* first);
  bool Finished() const { return next_ >= events_.size(); }
  void Rewind() { next_ = 0; }

 private:
  std::vector<ScriptEvent> events_;
  size_t next_ = 0;
};

}  // namespace ri
