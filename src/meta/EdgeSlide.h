#pragma once
// Slides a HUD button in or out along x: a 0.3 s out-cubic tween of its
// anchored x to the shown or the hidden position. Shared by the edge
// buttons of the screen.
#include "platform/scene/Sequence.h"

namespace ri {

class UIRect;
class World;

class EdgeSlide {
 public:
  EdgeSlide(float shown, float hidden) : shownX(shown), hiddenX(hidden) {}
  float shownX = 0;
  float hiddenX = 0;
  static constexpr float kTime = 0.3f;

  // Starts the slide (a running one is replaced); nothing when already
  // there or on its way there.
  void To(World& w, UIRect* rect, bool show);
  // Jumps there.
  void Set(World& w, UIRect* rect, bool show);
  bool Shown() const { return shown_; }

 private:
  TweenHandle tween_;
  bool shown_ = false;
  bool started_ = false;
};

}  // namespace ri
