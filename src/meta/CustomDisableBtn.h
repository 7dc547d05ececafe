#pragma once
// A button whose image shows one picture while it can be pressed and
// another while it is disabled (checked every frame).
#include "platform/scene/Component.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIButton;

class CustomDisableBtn : public Component {
 public:
  std::string_view TypeName() const override { return "CustomDisableBtn"; }

  UIButton* button = nullptr;
  UITextureId normalSprite = 0;  // taken from the image when created
  UITextureId disableSprite = 0;

 protected:
  void OnCreate() override;
  void OnLateFrame() override;
};

}  // namespace ri
