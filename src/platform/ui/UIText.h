#pragma once
// A text label drawn inside its rect. Font size is in canvas units; the
// rendered width comes from the canvas's text measure. Texts are not raycast
// targets unless told so (a label on a button leaves the hit to the button's
// image).
#include <string>

#include "platform/ui/UIGraphic.h"

namespace ri {

class UIText : public UIGraphic {
 public:
  UIText() : UIGraphic(false) {}
  explicit UIText(std::string_view text) : UIGraphic(false), text_(text) {}
  std::string_view TypeName() const override { return "UIText"; }

  const std::string& Text() const { return text_; }
  void SetText(std::string_view t) { text_.assign(t); }
  // Canvas units, >= 0 (negative and NaN are ignored).
  float FontSize() const { return fontSize_; }
  void SetFontSize(float s);
  UIHAlign HAlign() const { return hAlign_; }
  UIVAlign VAlign() const { return vAlign_; }
  void SetAlignment(UIHAlign h, UIVAlign v) {
    hAlign_ = h;
    vAlign_ = v;
  }

  // The font file (a bare name is looked up in the font folders); empty is
  // the default font. A font that cannot be opened draws as the default.
  const std::string& Font() const { return font_; }
  void SetFont(std::string_view file) { font_.assign(file); }
  // A ring of outlineColor around every glyph, `width` canvas units wide
  // (0: none), and a copy of text and ring in shadowColor moved by
  // shadowOffset canvas units (y up; zero: none). Both fade with the text.
  void SetOutline(float width, const Vec4& color) {
    outlineWidth_ = std::max(0.0f, width);
    outlineColor_ = color;
  }
  void SetShadow(Vec2 offset, const Vec4& color) {
    shadowOffset_ = offset;
    shadowColor_ = color;
  }
  float OutlineWidth() const { return outlineWidth_; }

  // Size of the text as drawn, canvas units (without the rect's scale).
  Vec2 PreferredSize() const;
  float RenderedWidth() const { return PreferredSize().x; }

  void AppendDrawItems(UIRect& rect, const Canvas& canvas, float alpha, std::vector<UIDrawItem>& out) const override;

 private:
  std::string text_;
  std::string font_;
  float outlineWidth_ = 0;
  Vec4 outlineColor_{0, 0, 0, 1};
  Vec2 shadowOffset_{0};
  Vec4 shadowColor_{0, 0, 0, 0.5f};
  float fontSize_ = 36;
  UIHAlign hAlign_ = UIHAlign::left;
  UIVAlign vAlign_ = UIVAlign::top;
};

}  // namespace ri
