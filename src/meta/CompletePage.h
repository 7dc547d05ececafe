#pragma once
// The page after a won level: a big title, the level's money counting up
// into the top bar, and one way on: the next level, or the treasure room
// when three keys are held.
#include <functional>

#include "meta/FlyIcon.h"
#include "platform/core/Random.h"
#include "platform/scene/Component.h"

namespace ri {

class UIButton;
class UIText;

class CompletePage : public Component {
 public:
  std::string_view TypeName() const override { return "CompletePage"; }

  UIButton* nextLevelBtn = nullptr;
  UIButton* treasureBtn = nullptr;
  bool isNextBtnEnable = false;  // guards against a double press
  // The level's money row and the flying icons that carry it up.
  GameObject* rewardRow = nullptr;
  UIText* rewardLabel = nullptr;
  // Makes one more (hidden) flying icon when the pool runs dry.
  std::function<FlyIcon*()> makeFlyIcon;
  // Canvas units above the bottom edge to keep the buttons clear of.
  float buttonGap = 160;
  float flightUnit = 100;  // canvas units per flight unit of the icons

  void Show();
  void Hide();
  void OnNextPress();
  void OnTreasurePress();
  FlyIconGroup& Flying() { return flying_; }

 protected:
  void OnCreate() override;

 private:
  void StartMoneyFlight();
  FlyIconGroup flying_;
  Random random_{0x51DEull};
  int rewardCoins_ = 0;
  int landed_ = 0, icons_ = 0, baseCoins_ = 0;
};

}  // namespace ri
