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

  // Size of the text as drawn, canvas units (without the rect's scale).
  Vec2 PreferredSize() const;
  float RenderedWidth() const { return PreferredSize().x; }

  void AppendDrawItems(UIRect& rect, const Canvas& canvas, float alpha, std::vector<UIDrawItem>& out) const override;

 private:
  std::string text_;
  float fontSize_ = 36;
  UIHAlign hAlign_ = UIHAlign::left;
  UIVAlign vAlign_ = UIVAlign::top;
};

}  // namespace ri
