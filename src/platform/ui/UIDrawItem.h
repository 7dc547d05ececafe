#pragma once
// What the renderer draws for the UI: one item per image or text, in draw
// order (earlier items underneath). All positions are screen pixels with the
// origin at the bottom-left.
#include <string_view>

#include "platform/ui/UITypes.h"

namespace ri {

class UIGraphic;

struct UIDrawItem {
  enum class Kind : uint8_t { quad, text };
  Kind kind = Kind::quad;
  // Axis-aligned bounds of the element.
  UIBox rect;
  // The element's corners with rotation and scale: bottom-left, bottom-right,
  // top-right, top-left (equal to rect's corners when unrotated).
  Vec2 corners[4]{};
  // The same as a rect of `size` pixels centred on `center`, turned by
  // `rotation` degrees counter-clockwise about its centre.
  Vec2 center{0};
  Vec2 size{0};
  float rotation = 0;
  // RGBA 0..1; alpha includes every group alpha above the element.
  Vec4 color{1};
  UITextureId texture = 0;
  // Quads: the share of the width drawn, from the left edge (0..1); the
  // texture is cropped the same way.
  float fill = 1;
  // Draw only inside clip when clipped (scroll views).
  bool clipped = false;
  UIBox clip;
  // Text: the string (valid until the text changes or its object is
  // destroyed, so consume the items in the frame they were collected), the
  // font size in pixels and the alignment inside rect.
  std::string_view text;
  float fontPx = 0;
  UIHAlign hAlign = UIHAlign::left;
  UIVAlign vAlign = UIVAlign::top;
  // Text: the font file (empty: the default font; valid as `text` is), the
  // outline ring's width in pixels (0: none) and colour, and the shadow's
  // offset in pixels (zero: none) and colour, alphas faded like `color`.
  std::string_view font;
  float outlinePx = 0;
  Vec4 outlineColor{0};
  Vec2 shadowPx{0};
  Vec4 shadowColor{0};
  // The component that made the item (valid for the frame).
  const UIGraphic* source = nullptr;
};

}  // namespace ri
