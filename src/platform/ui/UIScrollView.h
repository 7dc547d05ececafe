#pragma once
// A viewport showing part of a larger content rect, moved by dragging, with
// inertia after release. The content stays within the viewport (content that
// fits is held at the top-left). The viewport (the scroll view's own rect
// unless set) clips what is drawn and hit inside it.
//
// Normalised position per axis, 0..1: x 0 shows the left end, y 0 the bottom
// and y 1 the top. onValueChanged reports it once per frame, after the frame
// updates, whenever it changed (the first frame only records it). Motion uses
// unscaled frame time so it runs while the game is paused.
#include "platform/scene/Component.h"
#include "platform/ui/UIPointer.h"
#include "platform/ui/UISignal.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIRect;

class UIScrollView : public Component, public UIDragHandler {
 public:
  std::string_view TypeName() const override { return "UIScrollView"; }

  UISignal<Vec2> onValueChanged;

  bool horizontal = false;
  bool vertical = true;
  bool inertia = true;
  // Share of the velocity kept after one second of coasting.
  float decelerationRate = 0.135f;

  void SetContent(UIRect* content);
  UIRect* Content() const;
  void SetViewport(UIRect* viewport);
  UIRect* Viewport() const;

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 p);
  float VerticalNormalizedPosition() { return NormalizedPosition().y; }
  void SetVerticalNormalizedPosition(float y);
  float HorizontalNormalizedPosition() { return NormalizedPosition().x; }
  void SetHorizontalNormalizedPosition(float x);

  // Canvas units per second in the content's parent space.
  Vec2 Velocity() const { return velocity_; }
  void StopMovement() { velocity_ = Vec2(0); }
  bool IsDragging() const { return dragging_; }

  void OnInitializeDrag(const UIPointerEvent&) override { velocity_ = Vec2(0); }
  void OnBeginDrag(const UIPointerEvent& e) override;
  void OnDrag(const UIPointerEvent& e) override;
  void OnEndDrag(const UIPointerEvent&) override { dragging_ = false; }

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnLateFrame() override;

 private:
  // Viewport and content boxes in the content's parent space.
  bool Bounds(UIBox& view, UIBox& content);
  // Movement that brings the content back within the viewport.
  Vec2 ClampOffset(const UIBox& view, const UIBox& content) const;
  void MoveContent(Vec2 delta);
  bool PointerInContentParent(Vec2 screen, Vec2& out);
  Vec2 AxisMask() const { return {horizontal ? 1.0f : 0.0f, vertical ? 1.0f : 0.0f}; }

  SlotId content_{};
  SlotId viewport_{};
  Vec2 velocity_{0};
  bool dragging_ = false;
  Vec2 dragStartPointer_{0};
  Vec2 dragStartContent_{0};
  Vec2 prevContentPos_{0};
  bool hasPrev_ = false;
  Vec2 reported_{0};
  bool hasReported_ = false;
};

}  // namespace ri
