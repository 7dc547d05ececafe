#pragma once
// One skin, full screen. Sell mode offers a locked shop skin, shown as a
// dark silhouette, for a rewarded video after certain won levels; declining
// goes to the next level, and left alone the page takes the offer itself at
// 7 s. Unlock mode presents a skin that has just become the player's,
// growing into view: after a sale it then offers to play on (and moves on
// by itself at 7 s), after a shop draw a tap takes it away.
#include "meta/UIPage.h"
#include "meta/record/SkinData.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sequence.h"

namespace ri {

class Confetti;
class ShowPiece;
class UIArt;
class UIButton;
class UIText;
class World;

class UnlockPage : public UIPage {
 public:
  static constexpr PageTraits kTraits = kUnlockPageTraits;
  enum class Mode { sell = 0, unlock = 1 };
  struct LockedItem {
    SkinType skinType = SkinType::Rescuer;
    int index = 0;
  };
  static constexpr float kNoThanksAfter = 2.0f, kNoThanksFade = 0.3f, kAutoGetAfter = 7.0f, kAutoNextAfter = 7.0f;
  static constexpr float kGrowFrom = 0.1f, kGrowTime = 1.0f, kRaysSpeed = 100.0f;

  std::string_view TypeName() const override { return "UnlockPage"; }
  PageTraits Traits() const override { return kTraits; }

  GameObject* sellContainer = nullptr;
  GameObject* radiation = nullptr;
  GameObject* rescuerContainer = nullptr;
  GameObject* heliContainer = nullptr;
  Ref<Confetti> confetti;
  UIButton* getBtn = nullptr;
  UIButton* playBtn = nullptr;
  UIButton* noThanksBtn = nullptr;
  UIText* noThanksLabel = nullptr;
  UIText* title = nullptr;
  UIButton* button = nullptr;  // the whole page
  GameObject* tapHint = nullptr;  // "tap to continue" once dismissable

  int rescuerSkinIdx = 0, heliSkinIdx = 0;
  bool canDismiss = false;
  SkinType skinType = SkinType::Rescuer;
  Mode currMode = Mode::sell;
  bool showPlayBtn = false;
  LockedItem sellLockedItem;
  float sellTick = 0;
  bool isGetBtnPressed = false;
  bool isGotoNextLevelPressed = false;

  bool PickLockedOne(SkinType preferType);
  void ShowSell();
  void OnGetClick();
  void OnRewardVideoClosed(bool result);
  void ShowUnlock(SkinType type, int unlockIdx, bool withPlayBtn);
  void CloseAndGotoNext();
  void OnPagePress();

  void Show() override;
  void Hide() override;
  Random& GetRandom() { return random_; }

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  void ShowContainer(SkinType type, bool matte, int idx);
  Task Present();
  Random random_{0x5A1Eull};
  int videoOffer_ = 0;
  SeqHandle present_;
};

// The page, hidden, as a full-canvas child of the canvas root.
// `piece` gives the display models' texture (may be null).
UnlockPage* BuildUnlockPage(World& w, UIArt& art, GameObject* canvasRoot, float aspect, const ShowPiece* piece);

}  // namespace ri
