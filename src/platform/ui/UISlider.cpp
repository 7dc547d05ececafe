/*
 * Keeps a number inside a range and mirrors it in the anchors of two optional rects. Pointer
 * positions become a 0..1 fraction in FromPointer and pass through SetNormalizedValue; like
 * changes from code, they end in Set, which clamps, stores, updates the visuals and then notifies.
 * The rects are held as ids and resolved at each use.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"

namespace ri {

UIRect* UISlider::Resolve(SlotId id) const {
  return id.IsNone() ? nullptr : static_cast<UIRect*>(GetWorld().ResolveComponent(id));
}

float UISlider::Clamp(float v) const {
  // The bounds are ordered first because std::clamp needs low <= high and min_ may exceed max_:
  // with min 10 and max 0, 12 becomes 10.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return whole_ ? std::nearbyint(v) : v;
}

void UISlider::Set(float v, bool notify) {
  if (std::isnan(v)) return;
  v = Clamp(v);
  // Compared after clamping, so dragging beyond an end or within one whole step fires nothing.
  if (v == value_) return;
  value_ = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value_);
}

void UISlider::SetMinValue(float v) {
  if (std::isnan(v) || v == min_) return;
  min_ = v;
  Set(value_, true);
  UpdateVisuals();
}

void UISlider::SetMaxValue(float v) {
  if (std::isnan(v) || v == max_) return;
  max_ = v;
  Set(value_, true);
  // Set returns early when the value still fits, but its fraction has moved: 5 is at 0.5 in 0..10
  // and at 0.25 in 0..20.
  UpdateVisuals();
}

void UISlider::SetWholeNumbers(bool on) {
  if (whole_ == on) return;
  whole_ = on;
  Set(value_, true);
}

float UISlider::NormalizedValue() const {
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void UISlider::SetNormalizedValue(float t) {
  if (std::isnan(t)) return;
  t = std::clamp(t, 0.0f, 1.0f);
  SetValue(min_ + (max_ - min_) * t);
}

bool UISlider::IsInteractable() const { return interactable_ && UIGroup::InteractableAt(Object()); }

void UISlider::SetFillRect(UIRect* r) {
  fill_ = r ? r->Id() : SlotId{};
  UpdateVisuals();
}

void UISlider::SetHandleRect(UIRect* r) {
  handle_ = r ? r->Id() : SlotId{};
  UpdateVisuals();
}

void UISlider::SetDragArea(UIRect* r) { area_ = r ? r->Id() : SlotId{}; }

void UISlider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (UIRect* f = Resolve(fill_)) f->SetAnchors({0, f->AnchorMin().y}, {t, f->AnchorMax().y});
  if (UIRect* h = Resolve(handle_)) h->SetAnchors({t, h->AnchorMin().y}, {t, h->AnchorMax().y});
}

void UISlider::FromPointer(Vec2 screen) {
  UIRect* area = area_.IsNone() ? UIRect::Of(&Object()) : Resolve(area_);
  if (!area) return;
  Vec2 local;
  if (!area->ScreenToLocal(screen, local)) return;
  const UIBox r = area->LocalRect();
  // Written as a negation so that a NaN width is rejected along with zero, before the division.
  if (!(r.Width() > 0)) return;
  SetNormalizedValue((local.x - r.min.x) / r.Width());
}

void UISlider::OnPointerDown(const UIPointerEvent& e) {
  if (!IsInteractable()) return;
  held_ = true;
  FromPointer(e.position);
}

void UISlider::OnPointerUp(const UIPointerEvent&) { held_ = false; }

void UISlider::OnBeginDrag(const UIPointerEvent& e) {
  if (!IsInteractable()) return;
  held_ = true;
  FromPointer(e.position);
}

void UISlider::OnDrag(const UIPointerEvent& e) {
  if (held_ && IsInteractable()) FromPointer(e.position);
}

}  // namespace ri
