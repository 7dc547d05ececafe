/*
 * Drives the pressed look from the button's state changes, tweening the whole button's scale and
 * the face's height together.
 */
#include "meta/PushButtonLook.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"

namespace ri {

void PushButtonLook::OnCreate() {
  // The resting height is read once, so face must be set and in place before this runs.
  if (face) faceY_ = UIRect::Of(face)->AnchoredPosition().y;
  if (UIButton* b = Object().GetComponent<UIButton>()) {
    b->onStateChanged.Add([this](UIButton::State s) { Apply(s == UIButton::State::pressed); });
  }
}

void PushButtonLook::OnDisable() { Apply(false); }

void PushButtonLook::Apply(bool pressed) {
  if (pressed == pressed_) return;
  pressed_ = pressed;
  World& w = GetWorld();
  w.Tweens().Scale(&Object(), Vec3(pressed ? kPressedScale : 1.0f), kSpringTime, Ease::outQuad);
  if (UIRect* r = face ? UIRect::Of(face) : nullptr) {
    // The tween may outlast the face's rect, so the rect is looked up again at each step.
    const Ref<UIRect> ref(r);
    w.Tweens().Float(r->AnchoredPosition().y, faceY_ - (pressed ? depth : 0.0f), kSpringTime,
                     [ref](float y) {
                       if (UIRect* f = ref.Get()) f->SetAnchoredY(y);
                     },
                     Ease::outQuad, face);
  }
}

}  // namespace ri
