#pragma once
// The skin shop's button at the complete page's left edge. It slides in
// with the complete page once the player has had a reason to open the shop
// (the record's hasOpenSkin), and wears a badge while something can be
// unlocked.
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sequence.h"

namespace ri {

class UIButton;

class SkinButton : public Component {
 public:
  std::string_view TypeName() const override { return "SkinButton"; }
  static constexpr float kHiddenX = -180, kShownX = 0, kSlideTime = 0.3f, kAboveBanner = 160;

  UIButton* button = nullptr;
  GameObject* warning = nullptr;

  // Stores hasOpenSkin when there is a reason, and shows the badge.
  void Refresh();
  void Show(bool b, bool immedi);
  bool BadgeShown() const { return warning && warning->ActiveSelf(); }
  // In view (or sliding into it).
  bool FaceShown() const;

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void SetFaceShown(bool on);
  TweenHandle tween_;
};

}  // namespace ri
