/*
 * Emits at most one quad per image, and none when a horizontal fill is empty or FillItem rejects
 * it.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

namespace ri {

void UIImage::SetFillAmount(float f) { fillAmount_ = f > 0 ? std::min(f, 1.0f) : 0.0f; }

void UIImage::AppendDrawItems(UIRect& rect, const Canvas& canvas, float alpha, std::vector<UIDrawItem>& out) const {
  // With Fill::none a fill amount of 0 still draws the whole quad.
  const float fill = fill_ == Fill::horizontal ? fillAmount_ : 1.0f;
  if (!(fill > 0)) return;
  UIDrawItem item;
  if (!FillItem(rect, canvas, alpha, item)) return;
  item.kind = UIDrawItem::Kind::quad;
  item.texture = texture_;
  item.fill = fill;
  out.push_back(item);
}

}  // namespace ri
