#pragma once
// Group settings for an object and everything under it: an alpha multiplied
// into every graphic below (fades), whether the controls below respond, and
// whether they catch the pointer at all.
#include "platform/scene/Component.h"

namespace ri {

class GameObject;

class UIGroup : public Component {
 public:
  std::string_view TypeName() const override { return "UIGroup"; }

  // 0..1 (clamped; NaN is 0).
  float Alpha() const { return alpha_; }
  void SetAlpha(float a);
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  // False when an enabled group on the object or above it is not
  // interactable.
  static bool InteractableAt(const GameObject& o);

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace ri
