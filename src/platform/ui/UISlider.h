#pragma once
// A value between a minimum and a maximum set by pressing or dragging along
// the slider's rect (left = minimum) or by code. With whole numbers the value
// is rounded (halves to even). The optional fill rect is stretched from the
// left to the value and the optional handle rect is anchored at it.
#include "platform/scene/Component.h"
#include "platform/ui/UIPointer.h"
#include "platform/ui/UISignal.h"

namespace ri {

class UIRect;

class UISlider : public Component, public UIPointerHandler, public UIDragHandler {
 public:
  std::string_view TypeName() const override { return "UISlider"; }

  // Fired with the new value whenever it changes, except through
  // SetValueWithoutNotify.
  UISignal<float> onValueChanged;

  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  float Value() const { return value_; }
  bool WholeNumbers() const { return whole_; }
  // NaN is ignored. Changing the range or rounding re-clamps the value.
  void SetMinValue(float v);
  void SetMaxValue(float v);
  void SetWholeNumbers(bool on);
  void SetValue(float v) { Set(v, true); }
  void SetValueWithoutNotify(float v) { Set(v, false); }
  // 0..1 across the range (0 when the range is empty).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  bool IsInteractable() const;
  // Held by the pointer (pressed or being dragged).
  bool IsDragging() const { return held_; }

  void SetFillRect(UIRect* r);
  void SetHandleRect(UIRect* r);
  // The rect the pointer is measured against; null: the slider's own rect.
  void SetDragArea(UIRect* r);

  void OnPointerDown(const UIPointerEvent& e) override;
  void OnPointerUp(const UIPointerEvent&) override;
  void OnBeginDrag(const UIPointerEvent& e) override;
  void OnDrag(const UIPointerEvent& e) override;
  void OnEndDrag(const UIPointerEvent&) override { held_ = false; }

 protected:
  void OnDisable() override { held_ = false; }

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FromPointer(Vec2 screen);
  UIRect* Resolve(SlotId id) const;

  float min_ = 0;
  float max_ = 1;
  float value_ = 0;
  bool whole_ = false;
  bool interactable_ = true;
  bool held_ = false;
  SlotId fill_{}, handle_{}, area_{};
};

}  // namespace ri
