/*
 * Turns a label's text and style into one draw item, converting canvas units to pixels with the
 * canvas scale and, when drawing, the rect's vertical scale.
 */
#include "platform/ui/UIText.h"

#include <algorithm>

#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ri {

void UIText::SetFontSize(float s) {
  if (s >= 0) fontSize_ = s;
}

Vec2 UIText::PreferredSize() const {
  UIRect* r = Rect();
  const Canvas* c = r ? r->GetCanvas() : nullptr;
  if (!c) return EstimateTextSize(text_, fontSize_);
  const float s = c->ScaleFactor();
  // Measured at the scaled size, then divided back to canvas units.
  return c->MeasureText(text_, fontSize_ * s, font_) / s;
}

void UIText::AppendDrawItems(UIRect& rect, const Canvas& canvas, float alpha, std::vector<UIDrawItem>& out) const {
  if (text_.empty() || !(fontSize_ > 0)) return;
  UIDrawItem item;
  if (!FillItem(rect, canvas, alpha, item)) return;
  item.kind = UIDrawItem::Kind::text;
  item.text = text_;
  // Scale on the rect (its own and its parents') enlarges the font.
  item.fontPx = fontSize_ * VerticalScale(rect) * canvas.ScaleFactor();
  item.hAlign = hAlign_;
  item.vAlign = vAlign_;
  item.font = font_;
  const float px = VerticalScale(rect) * canvas.ScaleFactor();
  if (outlineWidth_ > 0) {
    item.outlinePx = outlineWidth_ * px;
    item.outlineColor = outlineColor_;
    // The quotient is the fade left once the text's own colour and tint alpha are divided out: 0.4
    // over 0.8 halves the outline's alpha. The floor prevents division by zero.
    item.outlineColor.a *= item.color.a / std::max(1e-6f, Color().a * StateTint().a);
  }
  if (shadowOffset_ != Vec2(0)) {
    item.shadowPx = shadowOffset_ * px;
    item.shadowColor = shadowColor_;
    item.shadowColor.a *= item.color.a / std::max(1e-6f, Color().a * StateTint().a);
  }
  out.push_back(item);
}

}  // namespace ri
