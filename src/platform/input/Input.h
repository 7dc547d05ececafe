#pragma once
// One input state for the whole game, fed once per frame either by the SDL
// window or by a script (tests, replays): both push the same events, so
// scripted input takes the same path as real input.
//
// Per frame: BeginFrame() (clears the edge flags, retires ended touches),
// then the source pushes events, then the game reads.
// Positions are screen pixels with the origin at the bottom-left.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

namespace ri {

enum class Key : uint8_t {
  unknown = 0,
  left, right, up, down,
  a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z,
  num0, num1, num2, num3, num4, num5, num6, num7, num8, num9,
  f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12,
  escape, space, tab, backquote, enter, backspace, leftShift, rightShift, leftCtrl, rightCtrl,
  count
};

// Lower-case names: "left" "right" "up" "down", "a".."z", "0".."9",
// "f1".."f12", "escape", "space", "tab", "`" or "backquote", "return" or
// "enter", "backspace", "left shift", "right shift", "left ctrl",
// "right ctrl". Unknown names give Key::unknown.
Key KeyFromName(std::string_view name);
std::string_view KeyName(Key key);

enum class TouchPhase : uint8_t { began = 0, moved = 1, stationary = 2, ended = 3, cancelled = 4 };

struct Touch {
  int fingerId = 0;  // small id, lowest free when the finger went down
  TouchPhase phase = TouchPhase::began;
  glm::vec2 position{0.0f};
  glm::vec2 deltaPosition{0.0f};  // since last frame
};

// One raw event, as the window or a script delivers it.
struct InputEvent {
  enum class Type : uint8_t { mouseMove, mouseButton, touchDown, touchMove, touchUp, touchCancel, key, screenSize };
  Type type = Type::mouseMove;
  glm::vec2 position{0.0f};  // mouse and touch; screenSize: (width, height)
  bool down = false;         // mouseButton (left button), key
  int64_t finger = 0;        // touch: the source's finger id (any value)
  Key key = Key::unknown;

  static InputEvent MouseMove(glm::vec2 p) { return {Type::mouseMove, p}; }
  static InputEvent MouseButton(bool down, glm::vec2 p) { return {Type::mouseButton, p, down}; }
  static InputEvent TouchDown(int64_t finger, glm::vec2 p) { return {Type::touchDown, p, false, finger}; }
  static InputEvent TouchMove(int64_t finger, glm::vec2 p) { return {Type::touchMove, p, false, finger}; }
  static InputEvent TouchUp(int64_t finger, glm::vec2 p) { return {Type::touchUp, p, false, finger}; }
  static InputEvent TouchCancel(int64_t finger, glm::vec2 p) { return {Type::touchCancel, p, false, finger}; }
  static InputEvent KeyEvent(Key k, bool down) { return {Type::key, {}, down, 0, k}; }
  static InputEvent ScreenSize(int w, int h) { return {Type::screenSize, {float(w), float(h)}}; }
};

class InputState {
 public:
  InputState();

  // Starts a frame: clears pressed/released flags, drops touches that ended
  // or were cancelled last frame, turns began/moved into stationary, and
  // delivers ends that arrived in the same frame as their begin.
  void BeginFrame();
  void Push(const InputEvent& e);

  // Convenience forms of Push.
  void MouseMove(glm::vec2 p) { Push(InputEvent::MouseMove(p)); }
  void MouseButton(bool down, glm::vec2 p) { Push(InputEvent::MouseButton(down, p)); }
  void TouchDown(int64_t finger, glm::vec2 p) { Push(InputEvent::TouchDown(finger, p)); }
  void TouchMove(int64_t finger, glm::vec2 p) { Push(InputEvent::TouchMove(finger, p)); }
  void TouchUp(int64_t finger, glm::vec2 p) { Push(InputEvent::TouchUp(finger, p)); }
  void KeyDown(Key k) { Push(InputEvent::KeyEvent(k, true)); }
  void KeyUp(Key k) { Push(InputEvent::KeyEvent(k, false)); }
  void SetScreenSize(int width, int height) { Push(InputEvent::ScreenSize(width, height)); }

  // Touches of this frame, in the order the fingers went down.
  int TouchCount() const { return int(touches_.size()); }
  const Touch& GetTouch(int index) const { return touches_[size_t(index)].touch; }

  // Left mouse button: went down this frame / went up this frame / is down.
  bool MousePressed() const { return mousePressed_; }
  bool MouseReleased() const { return mouseReleased_; }
  bool MouseHeld() const { return mouseHeld_; }
  glm::vec2 MousePosition() const { return mousePos_; }

  bool KeyHeld(Key k) const { return Flag(held_, k); }
  bool KeyPressed(Key k) const { return Flag(pressed_, k); }
  bool KeyReleased(Key k) const { return Flag(released_, k); }
  bool KeyHeld(std::string_view name) const { return KeyHeld(KeyFromName(name)); }
  bool KeyPressed(std::string_view name) const { return KeyPressed(KeyFromName(name)); }
  bool AnyKeyPressed() const;

  int ScreenWidth() const { return screenW_; }
  int ScreenHeight() const { return screenH_; }

  // A phone without a touch screen: the left mouse button also acts as one
  // finger (down, moves while held, up), in addition to the mouse itself.
  void SetMouseAsTouch(bool on) { mouseAsTouch_ = on; }
  bool MouseAsTouch() const { return mouseAsTouch_; }
  // The source id of that finger.
  static constexpr int64_t kMouseTouchSource = -1;

  // Forgets held keys, buttons and touches (focus loss, scene reset).
  void Reset();

  // Called with every event pushed (those the state makes itself from
  // others, too); empty: none.
  void SetObserver(std::function<void(const InputEvent&)> fn) { observer_ = std::move(fn); }

 private:
  static constexpr size_t kKeys = size_t(Key::count);
  using Flags = std::array<bool, kKeys>;
  static bool Flag(const Flags& f, Key k) { return k != Key::unknown && k < Key::count && f[size_t(k)]; }

  struct Slot {
    Touch touch;
    int64_t source = 0;
    // The finger went up in the frame it came down: shown as began this
    // frame, ended (or cancelled) the next.
    std::optional<TouchPhase> pendingEnd;
    glm::vec2 pendingPos{0.0f};
    glm::vec2 frameStart{0.0f};
  };
  Slot* Find(int64_t source);
  int FreeFingerId() const;

  std::vector<Slot> touches_;  // reserved; no allocation per frame
  bool mousePressed_ = false, mouseReleased_ = false, mouseHeld_ = false;
  bool mouseAsTouch_ = false;
  glm::vec2 mousePos_{0.0f};
  Flags held_{}, pressed_{}, released_{};
  int screenW_ = 540, screenH_ = 960;
  std::function<void(const InputEvent&)> observer_;
};

// Scripted input: events scheduled by frame number, fed into an InputState
// by Apply(frame) after its BeginFrame.
class FrameInputQueue {
 public:
  void At(uint64_t frame, const InputEvent& e);
  // A tap: down at `frame`, up `holdFrames` later, same place.
  void Tap(uint64_t frame, glm::vec2 p, int holdFrames = 1, bool touch = false);
  // Pushes the events of `frame` (in the order scheduled).
  void Apply(uint64_t frame, InputState& input) const;
  bool Empty() const { return events_.empty(); }
  uint64_t LastFrame() const;

 private:
  struct Timed {
    uint64_t frame;
    InputEvent event;
  };
  std::vector<Timed> events_;  // sorted by frame, stable
};

}  // namespace ri
