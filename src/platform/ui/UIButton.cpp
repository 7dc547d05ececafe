/*
 * Derives a button's state from its own flag, the groups above it and two pointer flags, and shows
 * it on a target graphic. The enter, exit, down and up handlers change a flag and call
 * RefreshState, which does nothing while the applied state still holds; otherwise Apply updates
 * the graphic before listeners are told. The refresh in each late frame catches changes the button
 * is not told of, such as in a group above.
 */
#include "platform/ui/UIButton.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIImage.h"

namespace ri {

void UIButton::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  RefreshState();
}

bool UIButton::IsInteractable() const { return interactable_ && UIGroup::InteractableAt(Object()); }

UIButton::State UIButton::CurrentState() const {
  if (!IsInteractable()) return State::disabled;
  // Needs both flags: a press that slides off the button shows normal, and shows pressed again if
  // the pointer returns before the release.
  if (pointerDown_ && pointerInside_) return State::pressed;
  if (pointerInside_) return State::highlighted;
  return State::normal;
}

void UIButton::SetTargetGraphic(UIGraphic* g) {
  target_ = g ? g->Id() : SlotId{};
  // Forces the next refresh to apply even an unchanged state, so the new graphic receives it.
  applied_ = false;
  RefreshState();
}

UIGraphic* UIButton::TargetGraphic() const {
  if (!target_.IsNone()) return static_cast<UIGraphic*>(GetWorld().ResolveComponent(target_));
  return Object().GetComponent<UIGraphic>();
}

void UIButton::RefreshState() {
  const State s = CurrentState();
  if (applied_ && s == appliedState_) return;
  // With nothing applied yet, normal is the baseline: starting out normal is silent, starting out
  // disabled is reported.
  const bool changed = applied_ ? s != appliedState_ : s != State::normal;
  Apply(s);
  if (changed) onStateChanged.Invoke(s);
}

void UIButton::Apply(State s) {
  UIGraphic* g = TargetGraphic();
  if (g) {
    const Vec4 tint = s == State::highlighted ? tints.highlighted
                      : s == State::pressed   ? tints.pressed
                      : s == State::disabled  ? tints.disabled
                                              : tints.normal;
    // The other transitions set white, which clears a tint left from colorTint.
    g->SetStateTint(transition == Transition::colorTint ? tint : Vec4(1));
    if (auto* img = dynamic_cast<UIImage*>(g); img && transition == Transition::spriteSwap) {
      // Saved only when coming from normal. Between highlighted and pressed the image already
      // shows a swapped texture, which must not be taken for the normal one.
      if (!applied_ || appliedState_ == State::normal) normalSprite_ = img->Texture();
      const UITextureId t = s == State::highlighted ? sprites.highlighted
                            : s == State::pressed   ? sprites.pressed
                            : s == State::disabled  ? sprites.disabled
                                                    : 0;
      img->SetTexture(t ? t : normalSprite_);
    }
  }
  applied_ = true;
  appliedState_ = s;
}

void UIButton::OnDisable() {
  // Cleared so that the button does not come back pressed or highlighted when enabled again.
  pointerDown_ = false;
  pointerInside_ = false;
}

void UIButton::OnPointerEnter(const UIPointerEvent&) {
  pointerInside_ = true;
  RefreshState();
}

void UIButton::OnPointerExit(const UIPointerEvent&) {
  pointerInside_ = false;
  RefreshState();
}

void UIButton::OnPointerDown(const UIPointerEvent&) {
  pointerDown_ = true;
  RefreshState();
}

void UIButton::OnPointerUp(const UIPointerEvent&) {
  pointerDown_ = false;
  RefreshState();
}

void UIButton::OnPointerClick(const UIPointerEvent&) {
  // Checked again because the button may have been disabled since the press.
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace ri
