#pragma once
// Pointer input as the UI sees it, the events it sends, and the interfaces a
// component implements to receive them.
#include "platform/core/MathUtil.h"

namespace ri {

class GameObject;

// One pointer, filled by the host once per frame: the mouse, or the first
// touch. Position in screen pixels, origin bottom-left.
struct UIPointer {
  static constexpr int kMouse = -1;

  Vec2 pos{0};
  bool down = false;  // pressed this frame
  bool held = false;  // pressed now (also true on the frame it went down)
  bool up = false;    // released this frame
  // kMouse for the mouse (which hovers even when no button is held), else
  // the touch's finger id (present only while down, held or up).
  int fingerId = kMouse;
};

struct UIPointerEvent {
  Vec2 position{0};       // screen pixels
  Vec2 delta{0};          // pixels moved since the previous frame
  Vec2 pressPosition{0};  // where the press began, pixels
  Vec2 canvasDelta{0};    // delta in canvas units of the hit canvas
  int fingerId = UIPointer::kMouse;
  GameObject* hit = nullptr;  // top-most raycast target under the pointer now
};

// Press, release and hover. The handler is the first enabled component
// implementing this found on the hit object or its parents.
class UIPointerHandler {
 public:
  virtual ~UIPointerHandler() = default;
  virtual void OnPointerEnter(const UIPointerEvent&) {}
  virtual void OnPointerExit(const UIPointerEvent&) {}
  virtual void OnPointerDown(const UIPointerEvent&) {}
  virtual void OnPointerUp(const UIPointerEvent&) {}
  // Down and up on the same handler.
  virtual void OnPointerClick(const UIPointerEvent&) {}
};

// Dragging. The handler is found like the pointer handler, separately: when
// the drag handler is another object than the press handler (a button inside
// a scroll view), starting the drag cancels the press, so no click follows.
class UIDragHandler {
 public:
  virtual ~UIDragHandler() = default;
  // On press, before any drag (scroll views stop their inertia here).
  virtual void OnInitializeDrag(const UIPointerEvent&) {}
  virtual void OnBeginDrag(const UIPointerEvent&) {}
  virtual void OnDrag(const UIPointerEvent&) {}
  virtual void OnEndDrag(const UIPointerEvent&) {}
};

}  // namespace ri
