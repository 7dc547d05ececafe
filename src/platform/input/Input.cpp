/*
 * Turns raw input events into the state a game polls each frame, and replays events scheduled by
 * frame number into that same state. Push changes the state at once, while BeginFrame wipes the
 * one-frame flags and ages the touches, so a frame must run BeginFrame, then the pushes, then the
 * reads. A touch lives in a slot looked up by its source id, and a finished one stays readable
 * until the next BeginFrame removes it.
 */
#include "platform/input/Input.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace ri {

namespace {

// Indexed by the numeric value of Key, so the order must follow the enum, with the empty name
// standing for Key::unknown. The assert below catches a missing entry but not two swapped ones.
constexpr std::string_view kKeyNames[] = {
    "",       "left",   "right",  "up",     "down",   "a",     "b",     "c",        "d",
    "e",      "f",      "g",      "h",      "i",      "j",     "k",     "l",        "m",
    "n",      "o",      "p",      "q",      "r",      "s",     "t",     "u",        "v",
    "w",      "x",      "y",      "z",      "0",      "1",     "2",     "3",        "4",
    "5",      "6",      "7",      "8",      "9",      "f1",    "f2",    "f3",       "f4",
    "f5",     "f6",     "f7",     "f8",     "f9",     "f10",   "f11",   "f12",      "escape",
    "space",  "tab",    "`",      "return", "backspace", "left shift", "right shift", "left ctrl", "right ctrl",
};
static_assert(std::size(kKeyNames) == size_t(Key::count), "one name per key");

}  // namespace

Key KeyFromName(std::string_view name) {
  if (name.empty()) return Key::unknown;
  std::string lower(name);
  // tolower needs a value in the unsigned char range; a negative char passed straight in would be
  // undefined behaviour.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char ch) { return char(std::tolower(ch)); });
  if (lower == "backquote") return Key::backquote;
  if (lower == "enter") return Key::enter;
  if (lower == "esc") return Key::escape;
  for (size_t i = 1; i < std::size(kKeyNames); ++i) {
    if (kKeyNames[i] == lower) return Key(i);
  }
  return Key::unknown;
}

std::string_view KeyName(Key key) { return key < Key::count ? kKeyNames[size_t(key)] : std::string_view(); }

InputState::InputState() { touches_.reserve(16); }

void InputState::BeginFrame() {
  mousePressed_ = mouseReleased_ = false;
  pressed_.fill(false);
  released_.fill(false);
  // This must run before the loop below: a pending end delivered there has to survive until the
  // next BeginFrame, or the game would never see it.
  std::erase_if(touches_, [](const Slot& s) {
    return s.touch.phase == TouchPhase::ended || s.touch.phase == TouchPhase::cancelled;
  });
  for (Slot& s : touches_) {
    if (s.pendingEnd) {
      // Down at x = 10 and up at x = 14 in one frame reads as began at 10 in that frame, then as
      // ended at 14 with a delta of 4 in the next.
      s.touch.deltaPosition = s.pendingPos - s.touch.position;
      s.touch.position = s.pendingPos;
      s.touch.phase = *s.pendingEnd;
      s.pendingEnd.reset();
    } else {
      s.touch.phase = TouchPhase::stationary;
      s.touch.deltaPosition = glm::vec2(0.0f);
    }
    s.frameStart = s.touch.position;
  }
}

InputState::Slot* InputState::Find(int64_t source) {
  for (Slot& s : touches_) {
    // Slots that have ended or wait to end do not match, so a source id that comes down again in
    // the same frame gets a new slot instead of reviving the old touch.
    if (s.source == source && s.touch.phase != TouchPhase::ended && s.touch.phase != TouchPhase::cancelled &&
        !s.pendingEnd) {
      return &s;
    }
  }
  return nullptr;
}

// Tries ids upwards from 0, so ids 0 and 2 in use give 1. A finished touch keeps its id taken
// until BeginFrame erases it.
int InputState::FreeFingerId() const {
  for (int id = 0;; ++id) {
    const bool used = std::any_of(touches_.begin(), touches_.end(), [id](const Slot& s) { return s.touch.fingerId == id; });
    if (!used) return id;
  }
}

void InputState::Push(const InputEvent& e) {
  if (observer_) observer_(e);
  switch (e.type) {
    case InputEvent::Type::mouseMove:
      mousePos_ = e.position;
      if (mouseAsTouch_ && mouseHeld_) Push(InputEvent::TouchMove(kMouseTouchSource, e.position));
      break;
    case InputEvent::Type::mouseButton:
      mousePos_ = e.position;
      // Only a change of state counts, so a repeated down or up sets no flag. A press and release
      // within one frame leaves both flags set and the button not held.
      if (e.down && !mouseHeld_) {
        mousePressed_ = true;
        mouseHeld_ = true;
        if (mouseAsTouch_) Push(InputEvent::TouchDown(kMouseTouchSource, e.position));
      } else if (!e.down && mouseHeld_) {
        mouseReleased_ = true;
        mouseHeld_ = false;
        if (mouseAsTouch_) Push(InputEvent::TouchUp(kMouseTouchSource, e.position));
      }
      break;
    case InputEvent::Type::touchDown: {
      if (Find(e.finger)) {  // a repeated down: treat as a move
        Push(InputEvent::TouchMove(e.finger, e.position));
        break;
      }
      Slot s;
      s.source = e.finger;
      s.touch.fingerId = FreeFingerId();
      s.touch.phase = TouchPhase::began;
      s.touch.position = e.position;
      s.frameStart = e.position;
      touches_.push_back(s);
      break;
    }
    case InputEvent::Type::touchMove: {
      Slot* s = Find(e.finger);
      if (!s) break;  // a move for a finger we never saw go down
      s->touch.position = e.position;
      // Measured from where the frame started, not from the previous move, so moves from 10 to 12
      // to 15 in one frame give a delta of 5. A touch that began this frame keeps that phase even
      // when it moves.
      s->touch.deltaPosition = e.position - s->frameStart;
      if (s->touch.phase != TouchPhase::began && s->touch.deltaPosition != glm::vec2(0.0f)) {
        s->touch.phase = TouchPhase::moved;
      }
      break;
    }
    case InputEvent::Type::touchUp:
    case InputEvent::Type::touchCancel: {
      Slot* s = Find(e.finger);
      if (!s) break;
      const TouchPhase end = e.type == InputEvent::Type::touchUp ? TouchPhase::ended : TouchPhase::cancelled;
      if (s->touch.phase == TouchPhase::began) {
        // Down and up in one frame: keep the began for this frame so the
        // game sees the touch, deliver the end next frame.
        s->pendingEnd = end;
        s->pendingPos = e.position;
      } else {
        s->touch.phase = end;
        s->touch.deltaPosition = e.position - s->frameStart;
        s->touch.position = e.position;
      }
      break;
    }
    case InputEvent::Type::key:
      if (e.key == Key::unknown || e.key >= Key::count) break;
      if (e.down && !held_[size_t(e.key)]) {
        held_[size_t(e.key)] = true;
        pressed_[size_t(e.key)] = true;
      } else if (!e.down && held_[size_t(e.key)]) {
        held_[size_t(e.key)] = false;
        released_[size_t(e.key)] = true;
      }
      break;
    case InputEvent::Type::screenSize:
      screenW_ = std::max(1, int(e.position.x));
      screenH_ = std::max(1, int(e.position.y));
      break;
  }
}

bool InputState::AnyKeyPressed() const { return std::any_of(pressed_.begin(), pressed_.end(), [](bool b) { return b; }); }

// Nothing is reported as released or ended here, and an up that arrives later finds nothing held
// and is ignored. The mouse position, screen size and mouse-as-touch setting are kept.
void InputState::Reset() {
  touches_.clear();
  mousePressed_ = mouseReleased_ = mouseHeld_ = false;
  held_.fill(false);
  pressed_.fill(false);
  released_.fill(false);
}

// ---------------------------------------------------------------------------

void FrameInputQueue::At(uint64_t frame, const InputEvent& e) {
  // upper_bound places a new event after those already scheduled for its frame, which keeps them
  // in the order they were added.
  auto it = std::upper_bound(events_.begin(), events_.end(), frame,
                             [](uint64_t f, const Timed& t) { return f < t.frame; });
  events_.insert(it, Timed{frame, e});
}

void FrameInputQueue::Tap(uint64_t frame, glm::vec2 p, int holdFrames, bool touch) {
  // A hold of zero or less puts the up in the same frame as the down, still after it because it is
  // added second.
  const uint64_t up = frame + uint64_t(std::max(holdFrames, 0));
  if (touch) {
    At(frame, InputEvent::TouchDown(0, p));
    At(up, InputEvent::TouchUp(0, p));
  } else {
    At(frame, InputEvent::MouseButton(true, p));
    At(up, InputEvent::MouseButton(false, p));
  }
}

void FrameInputQueue::Apply(uint64_t frame, InputState& input) const {
  // Only events of exactly this frame are pushed, so those of a frame number the caller skips are
  // not delivered later. Nothing is consumed, and the same frame can be applied again.
  auto it = std::lower_bound(events_.begin(), events_.end(), frame,
                             [](const Timed& t, uint64_t f) { return t.frame < f; });
  for (; it != events_.end() && it->frame == frame; ++it) input.Push(it->event);
}

uint64_t FrameInputQueue::LastFrame() const { return events_.empty() ? 0 : events_.back().frame; }

}  // namespace ri
