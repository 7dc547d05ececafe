#pragma once
// An image inside a button (an icon or a label plate) that swaps to another
// picture while the button above it is disabled (checked every frame).
#include "platform/scene/Component.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIButton;
class UIImage;

class CustomDisableImg : public Component {
 public:
  std::string_view TypeName() const override { return "CustomDisableImg"; }

  UIButton* button = nullptr;  // found among the parents when not set
  UIImage* image = nullptr;    // the image on this object when not set
  UITextureId normalSprite = 0;
  UITextureId disableSprite = 0;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;
};

}  // namespace ri
