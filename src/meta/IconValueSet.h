#pragma once
// Keeps an icon beside a number label whatever the number's width: each
// frame after the updates the icon's x follows the label's text edge plus
// `offset` (left alignment: the label's x; centred: x - width / 2; right:
// x - width).
#include "platform/scene/Component.h"

namespace ri {

class UIText;

class IconValueSet : public Component {
 public:
  std::string_view TypeName() const override { return "IconValueSet"; }

  GameObject* icon = nullptr;
  UIText* label = nullptr;
  float offset = 0;

  void Apply();

 protected:
  void OnLateFrame() override { Apply(); }
};

}  // namespace ri
