#pragma once
// Sizes its rect to the screen's safe area (the part free of notches and
// rounded corners), in canvas units, on its first frame and every frame,
// and sets the canvas's scale so the reference layout fits the window on
// its tighter side.
#include "platform/scene/Component.h"

namespace ri {

class Canvas;
class UIRect;

class SafeArea : public Component {
 public:
  std::string_view TypeName() const override { return "SafeArea"; }

  UIRect* rectTrans = nullptr;
  Canvas* canvasScaler = nullptr;

  void Apply();

 protected:
  void OnFirstFrame() override { Apply(); }
  void OnFrame() override { Apply(); }
};

}  // namespace ri
