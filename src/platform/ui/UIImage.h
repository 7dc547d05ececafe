#pragma once
// A coloured, optionally textured rectangle; optionally filled horizontally
// from the left (progress bars). Images are raycast targets unless told
// otherwise.
#include "platform/ui/UIGraphic.h"

namespace ri {

class UIImage : public UIGraphic {
 public:
  enum class Fill : uint8_t { none, horizontal };

  UIImage() : UIGraphic(true) {}
  std::string_view TypeName() const override { return "UIImage"; }

  // 0 draws plain colour.
  UITextureId Texture() const { return texture_; }
  void SetTexture(UITextureId t) { texture_ = t; }
  Fill FillMethod() const { return fill_; }
  void SetFillMethod(Fill f) { fill_ = f; }
  // Share of the width shown with horizontal fill, 0..1 (clamped; NaN is 0).
  float FillAmount() const { return fillAmount_; }
  void SetFillAmount(float f);

  void AppendDrawItems(UIRect& rect, const Canvas& canvas, float alpha, std::vector<UIDrawItem>& out) const override;

 private:
  UITextureId texture_ = 0;
  Fill fill_ = Fill::none;
  float fillAmount_ = 1;
};

}  // namespace ri
