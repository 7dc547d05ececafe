/*
 * Places an icon at a set offset from the edge of its label's rendered text.
 */
#include "meta/IconValueSet.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/UIText.h"

namespace ri {

void IconValueSet::Apply() {
  if (!icon || !label) return;
  const float w = label->RenderedWidth();
  const float x = label->Object().LocalPosition().x;
  float ix = icon->LocalPosition().x;
  if (label->HAlign() == UIHAlign::left) ix = x + offset;
  // Label x 100, text 60 wide and offset -20 put the icon at 50.
  if (label->HAlign() == UIHAlign::center) ix = x - w * 0.5f + offset;
  if (label->HAlign() == UIHAlign::right) ix = x - w + offset;
  const Vec3 p = icon->LocalPosition();
  if (p.x != ix) icon->SetLocalPosition({ix, p.y, p.z});
}

}  // namespace ri
