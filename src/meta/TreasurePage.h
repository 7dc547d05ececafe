#pragma once
// The treasure room: nine closed chests opened with the three keys the
// complete page gave. Each chest costs a key and holds coins or gems that
// fly up to the top bar, or, once per visit at a set number of open chests,
// the big prize: a skin not yet owned, shown in the preview above the chests
// and, once won, on the unlock page. With the keys spent the player may
// watch a rewarded video for three more keys or decline; after the ninth
// chest only the next button is left. Leaving goes on to the next level.
//
// Everything won is saved the moment it is won: a key as it is spent, a
// chest's coins or gems as it opens (the top bar counts them up as the icons
// land), a prize skin as it is found. A game killed in the room keeps it.
//
// The page lies under the HUD, so the top bar's counters stay in view
// (their key slots and the level button hide while the room is up).
#include <functional>
#include <string_view>
#include <vector>

#include "meta/FlyIcon.h"
#include "meta/TreasureRules.h"
#include "meta/UIPage.h"
#include "meta/UISettings.h"
#include "meta/record/SkinData.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"

namespace ri {

class TreasureKey;
class UIArt;
class UIButton;
class UIImage;
class UIText;
class World;

// One chest of the room.
class TreasureSlot : public Component {
 public:
  std::string_view TypeName() const override { return "TreasureSlot"; }

  int index = 0;
  GameObject* sparkle = nullptr;
  UIButton* btn = nullptr;
  bool isOpened = false;
  GameObject* box = nullptr;  // the closed chest (body and lid)
  GameObject* lid = nullptr;
  GameObject* prize = nullptr;   // what shows after opening
  GameObject* prize0 = nullptr;  // coin or gem look
  GameObject* prize1 = nullptr;  // prize skin look
  UIText* valueLabel = nullptr;
  GameObject* gemIcon = nullptr;
  GameObject* coinIcon = nullptr;
  UIImage* bigPrizeShadow = nullptr;
  UIImage* bigPrizeImg = nullptr;
  GameObject* finger = nullptr;  // the idle hint's pointing finger
  std::function<void(TreasureSlot&)> onClick;
  float prizeShowDelay = 0.6f;
  float rescuerScale = 0.7567822f, heliScale = 0.8877428f;

  // Closed and out of sight: no chest, prize, sparkle or finger.
  void Reset();
  // The chest pops into view.
  void ShowUp();
  // Opens with "coin" or "gem" and the amount, or "rescuer" or "heli" and
  // the skin: the lid lifts, the sparkle shows, the prize a moment later.
  void Open(std::string_view type, int value);
  void SetFinger(bool on);
  bool FingerOn() const { return fingerOn_; }
  // What it held once opened ("coin", "gem", "rescuer", "heli"; empty while closed).
  std::string_view PrizeType() const { return prizeType_; }
  int PrizeValue() const { return prizeValue_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void OnPress();
  Task OpenSequence();
  SeqHandle open_;
  bool fingerOn_ = false;
  float fingerTick_ = 0;
  std::string_view prizeType_;
  int prizeValue_ = 0;
};

class TreasurePage : public UIPage {
 public:
  static constexpr PageTraits kTraits = kTreasurePageTraits;
  std::string_view TypeName() const override { return "TreasurePage"; }
  PageTraits Traits() const override { return kTraits; }

  UIButton* rewardBtn = nullptr;
  UIButton* noThanksBtn = nullptr;
  UIButton* nextBtn = nullptr;
  UIText* noThanksLabel = nullptr;
  GameObject* bigPrizePanel = nullptr;
  GameObject* keyPanel = nullptr;
  UIImage* bigPrizeShadow = nullptr;
  UIImage* bigPrizeImg = nullptr;
  GameObject* bigPrizeLight = nullptr;
  SkinType currSkinType = SkinType::Rescuer;
  int currSkinIdx = 0;
  std::vector<Ref<TreasureSlot>> slots;
  std::vector<Ref<TreasureKey>> keys;
  // Chests already open when the prize is found; -1 without a prize.
  int bigPrizeIdx = -1;
  bool hasBigPrize = false;
  bool isPlayingBoxAnim = false;
  bool isPlayingKeyAnim = false;
  bool isNoThanksWait = false;
  float noThanksTick = 0;
  bool isGotoNextLevelPressed = false;
  bool isIdleTickOn = false;
  float idleTick = 0;
  UISettings::Treasure settings;
  // Makes one more (hidden) flying icon when the pool runs dry.
  std::function<FlyIcon*()> makeFlyIcon;
  float flightUnit = 100;  // canvas units per flight unit of the icons

  void Show() override;
  void Hide() override;
  void Reset();
  // Key i is lit while i < the keys held.
  void RefreshKeyCount();
  void OnSlotClick(TreasureSlot& slot);
  // The reward button: the get-keys event once per level, then the video.
  void OnRewardPress();
  void OnRewardClick();
  void OnRewardVideoClosed(bool result);
  // The no-thanks button: the no-thanks event once per level, then leave.
  void OnNoThanksPress();
  void CloseAndGotoNext();

  int OpenedCount() const;
  // The visit's draws (tests seed it).
  Random& GetRandom() { return random_; }
  FlyIconGroup& Flying() { return flying_; }
  const FlyIconGroup& Flying() const { return flying_; }
  // The room has been shown in this run.
  bool Visited() const { return visited_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void SetupBigPrize();
  Task ShowUpSequence();
  Task KeySequence();
  Task RewardLater();
  Task PrizeLater(SkinType type, int idx);
  void CreateFlyIconBunch(const TreasureSlot& from, int type, int count);
  void ShowNoThanks();
  int LevelIdx() const;

  FlyIconGroup flying_;
  Random random_{0x7EA5ull};
  SeqHandle showUp_, keysUp_, rewardLater_, prizeLater_;
  int videoOffer_ = 0;
  // Coins and gems already in the record whose icons are still flying: the
  // top bar shows the record less these and counts up as they land.
  int pendingCoins_ = 0, pendingGems_ = 0;
  bool visited_ = false;
};

// The page, hidden, as a full-canvas child of `parent` (under the HUD);
// flying icons are made on `iconRoot`, over everything. `aspect` (width /
// height) places the no-thanks button. The skin pictures come from the
// display models (G.showPiece) when a prize is shown.
TreasurePage* BuildTreasurePage(World& w, UIArt& art, GameObject* parent, GameObject* iconRoot,
                                const UISettings& settings, float aspect);

}  // namespace ri
