/*
 * Fills the part of a draw item that graphics share: tinted colour, pixel corners, bounding box,
 * centre, size, rotation and clip. It reads the rect's cached matrix and clip without refreshing
 * them, so the layout must be current before items are collected.
 */
#include "platform/ui/UIGraphic.h"

#include <cmath>

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ri {

UIRect* UIGraphic::Rect() const { return UIRect::Of(&Object()); }

bool UIGraphic::FillItem(UIRect& rect, const Canvas& canvas, float alpha, UIDrawItem& item) const {
  item.color = color_ * tint_;
  item.color.a *= alpha;
  // Negated so that a NaN alpha is dropped along with zero and below.
  if (!(item.color.a > 0)) return false;
  const float s = canvas.ScaleFactor();
  rect.CachedCanvasCorners(item.corners);
  // The loop has not scaled corner 0 yet, so the starting box scales it here.
  item.rect = {item.corners[0] * s, item.corners[0] * s};
  for (Vec2& c : item.corners) {
    c *= s;
    item.rect.min = glm::min(item.rect.min, c);
    item.rect.max = glm::max(item.rect.max, c);
  }
  const Vec2 xAxis = item.corners[1] - item.corners[0];
  const Vec2 yAxis = item.corners[3] - item.corners[0];
  item.center = (item.corners[0] + item.corners[2]) * 0.5f;
  item.size = {glm::length(xAxis), glm::length(yAxis)};
  item.rotation = (xAxis.x != 0 || xAxis.y != 0) ? std::atan2(xAxis.y, xAxis.x) * kRad2Deg : 0.0f;
  item.clipped = rect.hasClip_;
  if (item.clipped) {
    item.clip = rect.clip_.Scaled(s);
    if (!item.clip.Overlaps(item.rect)) return false;
  }
  item.source = this;
  return true;
}

float UIGraphic::VerticalScale(const UIRect& rect) { return glm::length(Vec2(rect.matrix_[1])); }

}  // namespace ri
