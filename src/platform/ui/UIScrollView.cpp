/*
 * Turns pointer drags and leftover velocity into changes of a content rect's anchored position,
 * keeping its box against the viewport's. Both boxes are measured in the content's parent space,
 * so dragging, clamping and normalised positions share one set of units. Drag callbacks move the
 * content at once; the late frame step then either coasts and clamps or, during a drag, measures
 * the speed that coasting starts from.
 */
#include "platform/ui/UIScrollView.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {
// Below this a difference counts as none (canvas units).
constexpr float kEpsilon = 1e-4f;
// Coasting stops below this speed (canvas units per second).
constexpr float kMinSpeed = 1.0f;
}  // namespace

void UIScrollView::OnCreate() {
  if (UIRect* v = Viewport()) v->SetClipsChildren(true);
}

void UIScrollView::OnDisable() {
  dragging_ = false;
  velocity_ = Vec2(0);
}

void UIScrollView::SetContent(UIRect* content) {
  content_ = content ? content->Id() : SlotId{};
  velocity_ = Vec2(0);
  // prevContentPos_ belongs to the old content; the gap between the two would otherwise count as
  // drag speed.
  hasPrev_ = false;
}

UIRect* UIScrollView::Content() const {
  return content_.IsNone() ? nullptr : static_cast<UIRect*>(GetWorld().ResolveComponent(content_));
}

void UIScrollView::SetViewport(UIRect* viewport) {
  viewport_ = viewport ? viewport->Id() : SlotId{};
  if (UIRect* v = Viewport()) v->SetClipsChildren(true);
}

UIRect* UIScrollView::Viewport() const {
  if (viewport_.IsNone()) return UIRect::Of(&Object());
  return static_cast<UIRect*>(GetWorld().ResolveComponent(viewport_));
}

// The viewport need not share the content's parent, so its corners go through canvas units into
// that space. On false the outputs may be half built and must not be used.
bool UIScrollView::Bounds(UIBox& view, UIBox& content) {
  UIRect* c = Content();
  UIRect* v = Viewport();
  if (!c || !v) return false;
  UIRect* space = c->ParentRect();
  if (!space) return false;
  content = c->RectInParent();
  Vec2 corners[4];
  v->CanvasCorners(corners);
  for (int i = 0; i < 4; ++i) {
    Vec2 p;
    if (!space->CanvasToLocal(corners[i], p)) return false;
    if (i == 0) view = {p, p};
    view.min = glm::min(view.min, p);
    view.max = glm::max(view.max, p);
  }
  return true;
}

// A view spanning y 0..100 with content at -250..50 gives d.y = 50, which lines up the tops. The
// size test comes first so that content shorter than the view goes to the top, not the bottom.
Vec2 UIScrollView::ClampOffset(const UIBox& view, const UIBox& content) const {
  Vec2 d(0);
  if (horizontal) {
    if (content.Width() <= view.Width() || content.min.x > view.min.x)
      d.x = view.min.x - content.min.x;
    else if (content.max.x < view.max.x)
      d.x = view.max.x - content.max.x;
  }
  if (vertical) {
    if (content.Height() <= view.Height() || content.max.y < view.max.y)
      d.y = view.max.y - content.max.y;
    else if (content.min.y > view.min.y)
      d.y = view.min.y - content.min.y;
  }
  // Rounding residue must become exactly zero, since the late frame step takes a non-zero offset
  // as hitting an end and clears that axis's velocity.
  if (std::abs(d.x) < kEpsilon) d.x = 0;
  if (std::abs(d.y) < kEpsilon) d.y = 0;
  return d;
}

void UIScrollView::MoveContent(Vec2 delta) {
  if (delta == Vec2(0)) return;
  if (UIRect* c = Content()) c->SetAnchoredPosition(c->AnchoredPosition() + delta);
}

Vec2 UIScrollView::NormalizedPosition() {
  UIBox view, content;
  if (!Bounds(view, content)) return {0, 1};
  Vec2 n{0, 1};  // content that fits shows its top-left
  const Vec2 hidden = content.Size() - view.Size();
  for (int a = 0; a < 2; ++a)
    if (hidden[a] > kEpsilon) n[a] = std::clamp((view.min[a] - content.min[a]) / hidden[a], 0.0f, 1.0f);
  return n;
}

void UIScrollView::SetNormalizedPosition(Vec2 p) {
  UIBox view, content;
  if (!Bounds(view, content)) return;
  const Vec2 hidden = content.Size() - view.Size();
  Vec2 delta(0);
  for (int a = 0; a < 2; ++a) {
    if (!(hidden[a] > kEpsilon) || std::isnan(p[a])) continue;
    const float t = std::clamp(p[a], 0.0f, 1.0f);
    delta[a] = (view.min[a] - t * hidden[a]) - content.min[a];
    velocity_[a] = 0;
  }
  MoveContent(delta);
}

void UIScrollView::SetVerticalNormalizedPosition(float y) { SetNormalizedPosition({NormalizedPosition().x, y}); }
void UIScrollView::SetHorizontalNormalizedPosition(float x) { SetNormalizedPosition({x, NormalizedPosition().y}); }

bool UIScrollView::PointerInContentParent(Vec2 screen, Vec2& out) {
  UIRect* c = Content();
  UIRect* space = c ? c->ParentRect() : nullptr;
  return space && space->ScreenToLocal(screen, out);
}

void UIScrollView::OnBeginDrag(const UIPointerEvent& e) {
  UIRect* c = Content();
  if (!c || !IsActiveAndEnabled()) return;
  if (!PointerInContentParent(e.position, dragStartPointer_)) return;
  dragStartContent_ = c->AnchoredPosition();
  velocity_ = Vec2(0);
  dragging_ = true;
}

void UIScrollView::OnDrag(const UIPointerEvent& e) {
  UIRect* c = Content();
  if (!dragging_ || !c) return;
  Vec2 p;
  if (!PointerInContentParent(e.position, p)) return;
  const Vec2 mask = AxisMask();
  const Vec2 cur = c->AnchoredPosition();
  // Measured from the drag's start, not the last event, so after a clamped overshoot the finger
  // must travel back before the content moves again.
  const Vec2 want = dragStartContent_ + (p - dragStartPointer_) * mask;
  c->SetAnchoredPosition(want * mask + cur * (Vec2(1) - mask));
  UIBox view, content;
  if (Bounds(view, content)) MoveContent(ClampOffset(view, content));
}

void UIScrollView::OnLateFrame() {
  UIRect* c = Content();
  UIBox view, content;
  if (!c || !Bounds(view, content)) return;
  const float dt = GetWorld().GetClock().unscaledDt;
  const Vec2 mask = AxisMask();
  if (!dragging_) {
    if (inertia && velocity_ != Vec2(0) && dt > 0) {
      MoveContent(velocity_ * mask * dt);
      // Raising the rate to dt makes the decay independent of frame rate: at 0.135, a speed of
      // 1000 falls to about 367 after 0.5 s and 135 after 1 s.
      velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
      for (int a = 0; a < 2; ++a)
        if (std::abs(velocity_[a]) < kMinSpeed) velocity_[a] = 0;
      // The content box is stale after the move, and the clamp below needs the new one.
      Bounds(view, content);
    }
    if (!inertia) velocity_ = Vec2(0);
    const Vec2 off = ClampOffset(view, content);
    for (int a = 0; a < 2; ++a)
      if (off[a] != 0) velocity_[a] = 0;  // stopped by an end
    MoveContent(off);
  } else if (dt > 0 && hasPrev_) {
    const Vec2 v = (c->AnchoredPosition() - prevContentPos_) / dt;
    // Smoothing: a 0.02 s frame closes 20% of the gap, 0.1 s or more all of it. A finger held
    // still before release lets the speed fade.
    velocity_ += (v - velocity_) * std::min(dt * 10.0f, 1.0f);
  }
  prevContentPos_ = c->AnchoredPosition();
  hasPrev_ = true;

  const Vec2 n = NormalizedPosition();
  // reported_ changes only when a report is due, so slow drift adds up until it passes the
  // threshold.
  if (hasReported_ && std::abs(n.x - reported_.x) <= 1e-5f && std::abs(n.y - reported_.y) <= 1e-5f) return;
  const bool first = !hasReported_;
  reported_ = n;
  hasReported_ = true;
  if (!first) onValueChanged.Invoke(n);
}

}  // namespace ri
