#pragma once
// The skin shop: four swipeable pages (rescuer shop skins, rescuer prize
// skins, helicopter shop skins, helicopter prize skins) over the display
// models of the chosen skins. Shop skins are drawn at random: rescuers for
// gems, helicopters for coins, at a price that rises with every skin owned,
// or once an hour for free after a rewarded video. Prize skins come from
// the treasure room only; the key row under their pages shows the keys held.
//
// Choosing an owned skin dresses the team or the helicopter at once and is
// kept in the record; choosing the one on display closes the page. While a
// draw runs the mask covers the page and it cannot be closed.
#include <functional>
#include <vector>

#include "meta/UIPage.h"
#include "meta/record/SkinData.h"
#include "platform/core/Random.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Sequence.h"

namespace ri {

class ShowPiece;
class SwipeView;
class UIArt;
class UIButton;
class UIImage;
class UIText;
class World;

// One cell of a skin grid.
class SkinItem : public Component {
 public:
  std::string_view TypeName() const override { return "SkinItem"; }

  SkinType skinType = SkinType::Rescuer;
  UIImage* img = nullptr;
  UIImage* shadow = nullptr;
  UIButton* btn = nullptr;
  UIImage* btnImage = nullptr;
  int index = 0;
  std::function<void(int)> onClick;
  Vec4 originColor{1, 1, 1, 1};
  Vec4 selectedColor{1, 0.85f, 0.3f, 1};
  Vec4 lockColor{0.6f, 0.6f, 0.66f, 1};
  bool unlocked = false;

  void Setup(SkinType type, int idx);
  // Owned or not, from the record; the picture for it.
  void Refresh();
  bool IsSelected() const { return _isSelected; }
  bool IsHighlighted() const { return _isHighlighted; }
  void SetSelected(bool on);
  void SetHighlighted(bool on);
  void RefreshButtonColor();

 protected:
  void OnCreate() override;

 private:
  bool _isSelected = false;
  bool _isHighlighted = false;
};

// A page of nine skins of one kind. A shop page (skins 0..8) has the
// purchase, free and timer buttons and runs the draw; a prize page (skins
// beginIndex..) only shows and chooses.
class SkinGridPage : public Component {
 public:
  SkinType kind = SkinType::Rescuer;
  bool isShop = true;
  int beginIndex = 0;
  std::vector<Ref<SkinItem>> skinItems;
  // Shop pages only.
  UIButton* purchaseBtn = nullptr;
  UIText* purchaseLabel = nullptr;
  UIButton* freeBtn = nullptr;
  GameObject* timerBtn = nullptr;
  UIText* timerLabel = nullptr;
  bool isUnlocking = false;
  bool isAllUnlocked = false;

  // The chosen skin of this kind (from the record).
  int ChosenSkin() const;
  void OnShown();
  void RefreshSelectedSlot();
  void RefreshButtonState();
  void OnPurchasePress();
  void OnFreePress();
  void OnItemClick(int index);
  // The draw of a shop skin; paid or free.
  void UnlockRandomOne(bool isFree);
  // The item showing a skin, or null.
  SkinItem* ItemOf(int skin) const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Task Draw(bool isFree, std::vector<int> locked);
  void Finish(int winner, bool isFree, int price);
  Random random_{0x5C1Dull};
  int videoOffer_ = 0;  // the free button's video request awaiting its answer
  bool freeShown_ = false, timerShown_ = false;
  std::string timerText_;
};

class RescuerSkinPage final : public SkinGridPage {
 public:
  std::string_view TypeName() const override { return "RescuerSkinPage"; }
};
class HeliSkinPage final : public SkinGridPage {
 public:
  std::string_view TypeName() const override { return "HeliSkinPage"; }
};
class RescuerSkinPage1 final : public SkinGridPage {
 public:
  std::string_view TypeName() const override { return "RescuerSkinPage1"; }
};
class HeliSkinPage1 final : public SkinGridPage {
 public:
  std::string_view TypeName() const override { return "HeliSkinPage1"; }
};

// A key of the key row: lit or dim.
class TreasureKey : public Component {
 public:
  std::string_view TypeName() const override { return "TreasureKey"; }
  GameObject* offImg = nullptr;
  GameObject* onImg = nullptr;
  bool IsOn() const { return _isOn; }
  void SetOn(bool on);
  void Hide();
  void ShowUp();

 private:
  bool _isOn = false;
};

class SkinPage : public UIPage {
 public:
  static constexpr PageTraits kTraits = kSkinsPageTraits;
  static constexpr float kSwitchTime = 0.2f;
  std::string_view TypeName() const override { return "SkinPage"; }
  PageTraits Traits() const override { return kTraits; }

  UIButton* closeBtn = nullptr;
  Ref<SkinGridPage> rescuerSkinPage, rescuerSkinPage1, heliSkinPage, heliSkinPage1;
  GameObject* rescuerView = nullptr;
  GameObject* heliView = nullptr;
  GameObject* purchaseBtnContainer = nullptr;
  GameObject* rescuePurchasePanel = nullptr;
  GameObject* heliPurchasePanel = nullptr;
  GameObject* keyPanel = nullptr;
  std::vector<Ref<TreasureKey>> keyIcons;
  GameObject* mask = nullptr;
  Ref<SwipeView> swipeView;

  void Show() override;
  void Hide() override;
  void SetPage(int page);
  void SwichPurchaseBtns(int page);
  void OnClosePress();
  // Either shop page is drawing.
  bool IsDrawing() const;
  void RefreshButtonState();
  void RefreshSelectedSlot();
  // The page the shop shows now (0..3).
  int CurrentPage() const { return page_; }
  std::vector<SkinGridPage*> AllPages() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;

 private:
  Task Switch(int page);
  SeqHandle switchBtnCorou_;
  TweenHandle switchBtnTween_;
  int page_ = 0;
};

struct SkinShopLook {
  Vec4 itemColor{1, 1, 1, 1};
  Vec4 itemSelectedColor{1, 0.83f, 0.25f, 1};
  Vec4 itemLockColor{0.62f, 0.64f, 0.72f, 1};
  Vec4 dotActive{1, 1, 1, 1};
  Vec4 dotInactive{1, 1, 1, 0.35f};
  float swipeMinMagnitude = 60;
  float swipeSpeed = 10;
  float endDragThreshold = 12;
  float velocityThreshold = 900;
};

// The page, hidden, as a full-canvas child of the canvas root.
// `piece` gives the display models' textures (may be null).
SkinPage* BuildSkinPage(World& w, UIArt& art, GameObject* canvasRoot, const SkinShopLook& look, float aspect,
                        const ShowPiece* piece);

}  // namespace ri
