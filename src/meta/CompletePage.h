#pragma once
// The page after a won level: a big title, the level's money counting up
// into the top bar, and one way on: the next level, or the treasure room
// when three keys are held.
#include <functional>

#include "meta/FlyIcon.h"
#include "meta/UIPage.h"
#include "meta/UISettings.h"
#include "platform/core/Random.h"

namespace ri {

class UIArt;
class UIButton;
class UIText;
class World;

class CompletePage : public UIPage {
 public:
  // The banner shows under it; its dimmed back catches every tap.
  static constexpr PageTraits kTraits{.id = PageId::complete,
                                      .banner = PageBanner::shows,
                                      .coversHud = false,
                                      .takesInput = true,
                                      .closesOnLevelStart = true};

  std::string_view TypeName() const override { return "CompletePage"; }
  PageTraits Traits() const override { return kTraits; }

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

  // Shows the way on (next or treasure) above the banner and starts the
  // level's money flying into the top bar.
  void Show() override;
  void Hide() override;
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

// The page as a full-canvas child of the UI canvas object; its flying coins
// are made on the canvas root too, over everything but the fader.
CompletePage* BuildCompletePage(World& w, UIArt& art, GameObject* canvasRoot, const UISettings& settings);

}  // namespace ri
