#pragma once
// The page after a won level: a big title, how far the player is ("LEVEL 7 /
// 161"), the level's coins and gems counting up from nothing and then flying
// into the top bar, and one way on: the next level, or the treasure room when
// three keys are held.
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
  // The level's coin and gem rows and the flying icons that carry them up.
  GameObject* rewardRow = nullptr;
  UIText* rewardLabel = nullptr;
  GameObject* gemRow = nullptr;
  UIText* gemLabel = nullptr;
  // "LEVEL n / count": the player's place in the run of levels.
  UIText* progressLabel = nullptr;
  // Makes one more (hidden) flying icon when the pool runs dry.
  std::function<FlyIcon*()> makeFlyIcon;
  // Canvas units above the bottom edge to keep the buttons clear of.
  float buttonGap = 160;
  float flightUnit = 100;  // canvas units per flight unit of the icons
  // The rows count up after countDelay over countTime (seconds of game
  // time); the icons fly when the count is done.
  float countDelay = 0.3f;
  float countTime = 0.8f;
  // Canvas units between the centres of the two rows when both show.
  float rowSpacing = 400;

  // Shows the way on (next or treasure) above the banner and starts the
  // level's money flying into the top bar.
  void Show() override;
  void Hide() override;
  void OnNextPress();
  void OnTreasurePress();
  FlyIconGroup& Flying() { return flying_; }
  // The number a row shows now (its "+n"), by icon type.
  int ShownReward(int type) const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  // One kind of the level's money: its row, the amount won and how much of
  // it has landed in the top bar.
  struct Tally {
    int type = FlyIcon::kCoin;
    int amount = 0;
    int shown = 0;  // the row's number
    int landed = 0, icons = 0, base = 0;
  };
  Tally& TallyOf(int type) { return type == FlyIcon::kGem ? gems_ : coins_; }
  const Tally& TallyOf(int type) const { return type == FlyIcon::kGem ? gems_ : coins_; }
  void StartCount();
  void SetRowNumber(Tally& t, int n);
  void StartFlights();
  void ShowProgress();
  FlyIconGroup flying_;
  Random random_{0x51DEull};
  Tally coins_, gems_{.type = FlyIcon::kGem};
  float countClock_ = 0;
  bool counting_ = false;
};

// The page as a full-canvas child of the UI canvas object; its flying coins
// are made on the canvas root too, over everything but the fader.
CompletePage* BuildCompletePage(World& w, UIArt& art, GameObject* canvasRoot, const UISettings& settings);

}  // namespace ri
