#pragma once
// The retry button at the left edge: shown while the cover page is down and
// no purchase hides it. A press counts a retry and restarts the level.
#include "meta/EdgeSlide.h"
#include "platform/scene/Component.h"

namespace ri {

class UIButton;

class RetryButton : public Component {
 public:
  std::string_view TypeName() const override { return "RetryButton"; }

  UIButton* button = nullptr;
  bool _hideByPurchase = false;

  void SetHideByPurchase(bool hide);
  // Slides in or out as the cover page and the purchase flag say.
  void Refresh();
  // In view (or sliding into it).
  bool Shown() const { return slide_.Shown(); }

  const EdgeSlide& Slide() const { return slide_; }

 protected:
  void OnCreate() override;

 private:
  EdgeSlide slide_{0, -180};
};

}  // namespace ri
