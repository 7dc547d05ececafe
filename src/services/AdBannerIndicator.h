#pragma once
// A placeholder rectangle in the game's UI the size of the banner, raised by
// the banner's offset above the bottom edge, so pages can keep their buttons
// clear of it. Sized each time it is shown.
#include "platform/scene/Component.h"

namespace ri {

class Canvas;
class UIRect;

class AdBannerIndicator : public Component {
 public:
  std::string_view TypeName() const override { return "AdBannerIndicator"; }

  Ref<Canvas> _canvasScaler;
  Ref<UIRect> _imageBanner;

  // Sizes and places the rectangle now (also done when shown).
  void Refresh();

 protected:
  void OnEnable() override { Refresh(); }
};

}  // namespace ri
