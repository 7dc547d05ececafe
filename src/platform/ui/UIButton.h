#pragma once
// A pressable control. A click is a press and a release on the same button
// (releasing elsewhere, or the press turning into a drag of a scroll view
// behind it, cancels it). The button tints its target graphic (the graphic on
// its own object unless set) for its state, or swaps the target image's
// texture, and reports state changes for anything else that depends on them.
// States are re-evaluated every frame after the frame updates.
#include "platform/scene/Component.h"
#include "platform/ui/UIPointer.h"
#include "platform/ui/UISignal.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIGraphic;

class UIButton : public Component, public UIPointerHandler {
 public:
  enum class State : uint8_t { normal, highlighted, pressed, disabled };
  enum class Transition : uint8_t { none, colorTint, spriteSwap };
  std::string_view TypeName() const override { return "UIButton"; }

  UISignal<> onClick;
  UISignal<State> onStateChanged;

  // The button's own flag; IsInteractable also asks every group above.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  State CurrentState() const;

  Transition transition = Transition::colorTint;
  struct Tints {
    Vec4 normal{1, 1, 1, 1};
    Vec4 highlighted{0.96f, 0.96f, 0.96f, 1};
    Vec4 pressed{0.78f, 0.78f, 0.78f, 1};
    Vec4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
  } tints;
  // For spriteSwap: textures per state; 0 keeps the normal texture (the
  // image's texture while the button is normal).
  struct Sprites {
    UITextureId highlighted = 0;
    UITextureId pressed = 0;
    UITextureId disabled = 0;
  } sprites;

  // Null: the graphic on this object.
  void SetTargetGraphic(UIGraphic* g);
  UIGraphic* TargetGraphic() const;

  // Applies the current state now (otherwise done each frame).
  void RefreshState();

  void OnPointerEnter(const UIPointerEvent&) override;
  void OnPointerExit(const UIPointerEvent&) override;
  void OnPointerDown(const UIPointerEvent&) override;
  void OnPointerUp(const UIPointerEvent&) override;
  void OnPointerClick(const UIPointerEvent&) override;

 protected:
  void OnEnable() override { RefreshState(); }
  void OnDisable() override;
  void OnLateFrame() override { RefreshState(); }

 private:
  void Apply(State s);

  bool interactable_ = true;
  bool pointerDown_ = false;
  bool pointerInside_ = false;
  bool applied_ = false;
  State appliedState_ = State::normal;
  UITextureId normalSprite_ = 0;
  SlotId target_{};
};

}  // namespace ri
