#pragma once
// Something the UI draws on an object with a UIRect (an image or a text). At
// most one graphic per object is drawn: the first one. Graphics with the
// raycast-target flag catch the pointer (even when fully transparent).
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/UIDrawItem.h"

namespace ri {

class Canvas;
class UIRect;

class UIGraphic : public Component {
 public:
  // RGBA 0..1.
  const Vec4& Color() const { return color_; }
  void SetColor(const Vec4& c) { color_ = c; }
  float Alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }
  // Multiplies the colour; buttons set it for their state.
  const Vec4& StateTint() const { return tint_; }
  void SetStateTint(const Vec4& t) { tint_ = t; }

  // The UIRect of this object, or null.
  UIRect* Rect() const;

  // Appends this graphic's items; alpha is the product of the group alphas
  // above it.
  virtual void AppendDrawItems(UIRect& rect, const Canvas& canvas, float alpha,
                               std::vector<UIDrawItem>& out) const = 0;

 protected:
  explicit UIGraphic(bool raycastTarget) : raycastTarget_(raycastTarget) {}
  // Geometry, colour and clip of an item for this graphic; false when it
  // would not show (transparent or clipped away).
  bool FillItem(UIRect& rect, const Canvas& canvas, float alpha, UIDrawItem& item) const;
  // Canvas units per local unit along the rect's y axis (its own and its
  // parents' scale).
  static float VerticalScale(const UIRect& rect);

 private:
  Vec4 color_{1};
  Vec4 tint_{1};
  bool raycastTarget_;
};

}  // namespace ri
