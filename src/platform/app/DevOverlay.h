#pragma once
// The developer overlay (desktop only): a small window over the game with
// the frame, the game time and speed, counts of objects, components, running
// sequences and tweens, the world's root objects with their components, and
// lines the game adds (its registry's modules). Toggled with the backquote
// key; while it is shown and under the mouse it takes the mouse.
#include <functional>
#include <string>
#include <vector>

namespace ri {

class Window;
class World;

class DevOverlay {
 public:
  DevOverlay() = default;
  ~DevOverlay();
  DevOverlay(const DevOverlay&) = delete;
  DevOverlay& operator=(const DevOverlay&) = delete;

  // Needs the window's GL context current. False when it cannot start.
  bool Init(Window& window);
  void Shutdown();
  bool Ready() const { return ready_; }

  void Toggle() { visible_ = !visible_; }
  bool Visible() const { return visible_; }

  // A named line of text, asked for every frame the overlay is shown.
  void AddLine(std::string label, std::function<std::string()> value);

  // Draws over what is on the window now (call after rendering, before swap).
  void Draw(World& world, float fps);

 private:
  struct Line {
    std::string label;
    std::function<std::string()> value;
  };
  std::vector<Line> lines_;
  Window* window_ = nullptr;
  bool ready_ = false;
  bool visible_ = false;
};

}  // namespace ri
