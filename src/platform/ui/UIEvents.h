#pragma once
// The UI's input: the host hands it the pointer once per frame (SetPointer,
// before RunFrame) and it dispatches during its own per-frame update:
//   1. hover: enter/exit to the pointer handlers of the objects under the
//      pointer (the hit object and its parents); touches hover only while
//      they touch
//   2. press: on the handler found from the top-most raycast target (see
//      UIPointerHandler / UIDragHandler)
//   3. movement: a drag starts once the pointer has moved dragThreshold
//      pixels from the press; then OnDrag each frame it moves
//   4. release: OnPointerUp to the pressed handler, OnPointerClick when the
//      release is over that same handler, OnEndDrag
// A press and a release in the same frame make a click. Hits are tested over
// every shown canvas of the world, highest sort order first; the top-most
// raycast target wins even without a handler (it still blocks what is under
// it).
//
// Handlers are held by id between frames, so a handler destroyed or hidden
// mid-press simply gets nothing more.
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UIPointer.h"

namespace ri {

class Canvas;
class UIRect;

class UIEvents : public Component {
 public:
  UIEvents();
  ~UIEvents() override;
  std::string_view TypeName() const override { return "UIEvents"; }
  // Changes whenever an event system is made or destroyed anywhere, so
  // lists of them can be cached.
  static uint64_t RegistryVersion();

  // Pixels the pointer must move from the press before a drag starts.
  float dragThreshold = 10;

  // The pointer for this frame; its down and up edges are acted on once.
  void SetPointer(const UIPointer& p);
  const UIPointer& Pointer() const { return pointer_; }

  // Whether that pointer is over a raycast target now: fingerId must be the
  // current pointer's (UIPointer::kMouse for the mouse), and a touch must be
  // touching (down, held or released this frame).
  bool IsPointerOverUI(int fingerId = UIPointer::kMouse);
  // The top-most shown raycast target at a screen point, over all canvases
  // (layouts brought up to date first), or null.
  UIRect* HitTest(Vec2 screenPoint);

  // Runs the dispatch for the current pointer (done each frame by OnFrame).
  void Process();

  bool IsDragging() const { return dragging_; }

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override { Process(); }

 private:
  void RefreshCanvases();
  UIRect* HitTopMost(Vec2 screenPoint);
  Component* Resolve(SlotId id) const;
  template <class H>
  SlotId FindHandler(GameObject* from) const;
  UIPointerEvent MakeEvent(GameObject* hit) const;
  void UpdateHover(GameObject* hit);
  void Press(GameObject* hit);
  void Move(GameObject* hit);
  void Release(GameObject* hit);
  void CancelPress();

  UIPointer pointer_;
  bool edgesUsed_ = true;

  std::vector<Canvas*> canvases_;  // highest sort order first
  uint64_t canvasesVersion_ = 0;

  std::vector<SlotId> hover_;  // objects under the pointer, innermost first
  std::vector<SlotId> hoverNext_;

  bool tracking_ = false;  // a press is being followed
  bool dragging_ = false;
  SlotId press_{};  // pointer handler component
  SlotId drag_{};   // drag handler component
  Vec2 pressPos_{0};
  Vec2 lastPos_{0};
  Vec2 moveDelta_{0};
  float canvasScale_ = 1;
};

}  // namespace ri
