/*
 * Switches a key slot between its two pictures and plays its pop.
 */
#include "meta/KeyIcon.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void KeyIcon::SetOn(bool on) {
  _isOn = on;
  if (onImg) onImg->SetActive(on);
  if (offImg) offImg->SetActive(!on);
}

void KeyIcon::Pop() {
  // Both the old sequence and its tween are stopped, so a repeated Pop leaves one animation
  // driving the scale.
  StopSequence(keyCor);
  GetWorld().Tweens().Kill(keyTween);
  keyCor = StartSequence(PopSequence());
}

Task KeyIcon::PopSequence() {
  TweenRunner& t = GetWorld().Tweens();
  keyTween = t.Scale(&Object(), Vec3(1.2f), 0.05f);
  co_await WaitTween{keyTween};
  keyTween = t.Scale(&Object(), Vec3(1.0f), 0.05f);
  co_await WaitTween{keyTween};
  keyTween = {};
}

}  // namespace ri
