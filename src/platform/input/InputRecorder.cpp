/*
 * Turns live mouse and key events into a timed script that can be saved as JSON. BeginFrame sets
 * the time and screen size that Observe applies to each event it keeps until the next call, so it
 * has to run before a frame's events arrive. Mouse positions are stored as fractions of that
 * screen size.
 */
#include "platform/input/InputRecorder.h"

#include <algorithm>
#include <cmath>

#include "platform/data/Files.h"

namespace ri {

void InputRecorder::BeginFrame(double stamp, int screenWidth, int screenHeight) {
  stamp_ = std::max(0.0, stamp);
  // At least 1, since ExactFraction divides by these.
  width_ = std::max(1, screenWidth);
  height_ = std::max(1, screenHeight);
}

float InputRecorder::ExactFraction(float pixel, int size) {
  const float s = float(size);
  float f = pixel / s;
  // Nudge by single steps until the product rounds back to the pixel (for
  // some sizes no fraction does; the nearest is then within a rounding step).
  float best = f;
  for (int i = 0; i < 8 && f * s != pixel; ++i) {
    // 2 and -1 only give the direction of the one-step nudge.
    f = std::nextafter(f, f * s < pixel ? 2.0f : -1.0f);
    if (std::abs(f * s - pixel) < std::abs(best * s - pixel)) best = f;
  }
  return f * s == pixel ? f : best;
}

void InputRecorder::Observe(const InputEvent& e) {
  ScriptEvent s;
  s.t = stamp_;
  switch (e.type) {
    case InputEvent::Type::mouseButton:
      s.type = e.down ? ScriptEvent::Type::down : ScriptEvent::Type::up;
      held_ = e.down;
      break;
    case InputEvent::Type::mouseMove:
      // Moves count only while the button is down, so hovering adds nothing to the script.
      if (!held_) return;
      s.type = ScriptEvent::Type::move;
      break;
    case InputEvent::Type::key:
      // Only presses of named keys are kept; a key's release leaves no event.
      if (!e.down || e.key == Key::unknown || KeyName(e.key).empty()) return;
      s.type = ScriptEvent::Type::key;
      s.key = e.key;
      events_.push_back(s);
      return;
    default: return;
  }
  s.space = ScriptEvent::Space::screen;
  s.point = {ExactFraction(e.position.x, width_), ExactFraction(e.position.y, height_)};
  events_.push_back(s);
}

void InputRecorder::DropLastPress() {
  // Cuts from the latest down to the end, keys included: down, up, key, down, move keeps the first
  // three. Without a down nothing changes.
  for (size_t i = events_.size(); i-- > 0;) {
    if (events_[i].type == ScriptEvent::Type::down) {
      events_.resize(i);
      return;
    }
  }
}

Json InputRecorder::ToJson() const {
  Json out = Json::array();
  for (const ScriptEvent& e : events_) {
    Json j = Json::object();
    j["t"] = e.t;
    switch (e.type) {
      case ScriptEvent::Type::down: j["type"] = "down"; break;
      case ScriptEvent::Type::move: j["type"] = "move"; break;
      case ScriptEvent::Type::up: j["type"] = "up"; break;
      case ScriptEvent::Type::key: j["type"] = "key"; break;
      case ScriptEvent::Type::press: j["type"] = "press"; break;
    }
    if (e.type == ScriptEvent::Type::key) j["key"] = std::string(KeyName(e.key));
    else if (e.type == ScriptEvent::Type::press) j["button"] = e.button;
    else j["screen"] = Json::array({e.point.x, e.point.y});
    out.push_back(std::move(j));
  }
  return out;
}

bool InputRecorder::Save(const std::string& path, std::string* error) const {
  return WriteFileAtomic(path, ToJson().dump(1) + "\n", error);
}

}  // namespace ri
