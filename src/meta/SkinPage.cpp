/*
 * Runs the skin shop: four swipeable grids, two per skin kind, of which the first sells skins and
 * the second holds treasure room skins. A purchase or free press goes through UnlockRandomOne to
 * the Draw sequence, which runs a highlight over the cells, and then to Finish, which unlocks,
 * wears and pays for the winner. While isUnlocking is set, new draws and closing are refused. What
 * is owned and worn lives in G::record, and G::showPiece supplies the pictures and display models.
 * BuildSkinPage lays out the page and connects the parts.
 */
#include "meta/SkinPage.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "actors/ShowPiece.h"
#include "core/G.h"
#include "meta/RetryButton.h"
#include "meta/SkinRules.h"
#include "meta/TopBar.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "meta/UnlockPage.h"
#include "meta/record/Record.h"
#include "platform/core/Device.h"
#include "platform/scene/World.h"
#include "platform/ui/SwipeView.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"

namespace ri {

namespace {

// Accepts null and does nothing when the state already fits, so the per-frame callers below do not
// switch objects again and again.
void SetShown(GameObject* o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}

bool IsHeli(SkinType t) { return t == SkinType::Heli; }

}  // namespace

// ---------------------------------------------------------------- SkinItem

void SkinItem::OnCreate() {
  if (btn) btn->onClick.Add([this] {
      if (onClick) onClick(index);
    });
}

void SkinItem::Setup(SkinType type, int idx) {
  skinType = type;
  index = idx;
}

void SkinItem::Refresh() {
  const Record* rec = G::record;
  // With no record the skin counts as locked.
  unlocked = rec && rec->IsUnlocked(SkinPair(skinType, index));
  const ShowPiece* sp = G::showPiece.Get();
  if (img) {
    img->SetTexture(sp ? sp->Picture(IsHeli(skinType), index, !unlocked) : 0);
    img->SetColor(unlocked ? Vec4(1) : lockColor);
  }
  // The shadow takes the picture asked for with locked = false, whatever the skin's state.
  if (shadow) shadow->SetTexture(sp ? sp->Picture(IsHeli(skinType), index, false) : 0);
}

void SkinItem::SetSelected(bool on) {
  _isSelected = on;
  RefreshButtonColor();
}

void SkinItem::SetHighlighted(bool on) {
  _isHighlighted = on;
  RefreshButtonColor();
}

void SkinItem::RefreshButtonColor() {
  // The two flags are independent, so during a draw the worn skin's cell stays lit beside the
  // running highlight.
  if (btnImage) btnImage->SetColor(_isSelected || _isHighlighted ? selectedColor : originColor);
}

// ------------------------------------------------------------ SkinGridPage

void SkinGridPage::OnCreate() {
  // Uses kind, beginIndex and skinItems, so the builder has to fill them before this runs.
  for (size_t i = 0; i < skinItems.size(); ++i) {
    SkinItem* item = skinItems[i].Get();
    if (!item) continue;
    // Cell i stands for skin beginIndex + i; on a treasure page cell 0 is therefore skin
    // kShopSkinCount.
    item->Setup(kind, beginIndex + int(i));
    item->Refresh();
    item->onClick = [this](int idx) { OnItemClick(idx); };
  }
  if (purchaseBtn) purchaseBtn->onClick.Add([this] { OnPurchasePress(); });
  if (freeBtn) freeBtn->onClick.Add([this] { OnFreePress(); });
}

int SkinGridPage::ChosenSkin() const {
  const Record* rec = G::record;
  if (!rec) return 0;
  return IsHeli(kind) ? rec->heliSkin : rec->rescuerSkin;
}

SkinItem* SkinGridPage::ItemOf(int skin) const {
  for (const Ref<SkinItem>& r : skinItems)
    if (SkinItem* i = r.Get(); i && i->index == skin) return i;
  return nullptr;
}

void SkinGridPage::OnShown() {
  // Puts the worn skin back on display. Both pages of a kind do this with the same skin, so their
  // order does not matter.
  if (ShowPiece* sp = G::showPiece.Get()) IsHeli(kind) ? sp->SetHeliSkin(ChosenSkin()) : sp->SetRescuerSkin(ChosenSkin());
  RefreshSelectedSlot();
}

void SkinGridPage::RefreshSelectedSlot() {
  const int chosen = ChosenSkin();
  for (const Ref<SkinItem>& r : skinItems)
    if (SkinItem* i = r.Get()) {
      i->Refresh();
      // The worn skin is on one of the kind's two pages; on the other no cell matches and none is
      // selected.
      i->SetSelected(i->index == chosen);
    }
}

void SkinGridPage::RefreshButtonState() {
  if (!isShop || !G::record || !G::skinData) return;
  const int price = skinrules::Price(*G::record, *G::skinData, kind);
  if (purchaseLabel) purchaseLabel->SetText(std::to_string(price));
  // Money equal to the price is enough.
  if (purchaseBtn) purchaseBtn->SetInteractable(skinrules::ShownMoney(*G::record, kind) >= price);
  // OnFrame hides all the buttons by this flag, and it is only renewed here, so this has to run
  // after a purchase for a sold-out shop to show as one.
  isAllUnlocked = skinrules::AllShopSkinsOwned(*G::record, kind);
}

void SkinGridPage::OnFrame() {
  if (!isShop || !G::record) return;
  if (freeBtn) {
    // On a phone a free draw costs a rewarded video, so the button waits until one is ready;
    // elsewhere it only waits for a running draw.
    const bool enabled = !isUnlocking && (!Device::OnPhone() || AdManager::IsRewardedVideoReady());
    if (freeBtn->Interactable() != enabled) {
      freeBtn->SetInteractable(enabled);
      // A disabled free button rests at full size (its pulse stops).
      if (!enabled) freeBtn->Object().SetLocalScale(1.0f);
    }
    // freeShown_ still holds the last frame's value here, as it is worked out further down.
    if (enabled && freeShown_) {
      const float t = float(GetWorld().GetClock().unscaledTime);
      // The scale swings between 0.96 and 1.04 about every 1.26 s (2 * pi / 5), on unscaled time,
      // so a slowed game does not slow it.
      freeBtn->Object().SetLocalScale(1.0f + 0.04f * std::sin(t * 5.0f));
    }
  }
  TimeSpan remain;
  const bool free = skinrules::FreeAvailable(*G::record, kind, remain);
  const bool all = isAllUnlocked;
  if (purchaseBtn) SetShown(&purchaseBtn->Object(), !all);
  // Free button and timer share one spot, and these two lines make sure at most one shows. With
  // every shop skin owned, both go, and the purchase button too.
  freeShown_ = !all && free;
  timerShown_ = !all && !free;
  if (freeBtn) SetShown(&freeBtn->Object(), freeShown_);
  SetShown(timerBtn, timerShown_);
  if (timerShown_ && timerLabel) {
    const std::string text = skinrules::TimerText(remain);
    // The label is only written when the text changes, not on every frame.
    if (text != timerText_) {
      timerText_ = text;
      timerLabel->SetText(text);
    }
  }
}

void SkinGridPage::OnPurchasePress() {
  if (!isShop || isUnlocking || !G::record || !G::skinData) return;
  const int price = skinrules::Price(*G::record, *G::skinData, kind);
  // Checks the money again at the press, since the button's state dates from the last
  // RefreshButtonState. Nothing is paid yet; Finish does that once the draw has landed.
  if (skinrules::ShownMoney(*G::record, kind) < price) return;
  UnlockRandomOne(false);
}

void SkinGridPage::OnFreePress() {
  if (!isShop || isUnlocking) return;
  if (Device::OnPhone()) {
    if (!AdManager::IsRewardedVideoReady()) return;
    // Each press takes a new number. If offer 1 is unanswered when a second press makes offer 2,
    // the answer to 1 no longer matches and is dropped.
    const int offer = ++videoOffer_;
    const Ref<SkinGridPage> self(this);
    AdManager::SetEventOnRewardedVideoClosed([self, offer](bool granted) {
      SkinGridPage* page = self.Get();
      // An answer for an offer no longer up grants nothing.
      if (!page || page->videoOffer_ != offer || !page->IsActiveAndEnabled()) return;
      // Offers count from 1, so after this a repeated answer to the same offer cannot match.
      page->videoOffer_ = 0;
      if (!granted) return;
      if (LevelCommands* flow = G::Flow()) flow->RecordLastRewardADTime();
      page->UnlockRandomOne(true);
    });
    AdManager::ShowRewardedVideo();
    return;
  }
  UnlockRandomOne(true);
}

void SkinGridPage::UnlockRandomOne(bool isFree) {
  if (!G::record || isUnlocking) return;
  // Set before the sequence starts, so a second press in the same frame finds it and is refused.
  isUnlocking = true;
  std::vector<int> locked = skinrules::LockedShopSkins(*G::record, kind);
  if (locked.empty()) {
    // Released here because no Finish will follow; left set, it would block every later draw and
    // keep the page from closing.
    isUnlocking = false;
    return;
  }
  // The list is moved into the sequence, which goes on after this call has returned.
  StartSequence(Draw(isFree, std::move(locked)));
}

Task SkinGridPage::Draw(bool isFree, std::vector<int> locked) {
  // The price depends on the record, so it is read before Finish unlocks another skin.
  const int price = G::skinData ? skinrules::Price(*G::record, *G::skinData, kind) : 0;
  // Shuffles in place, swapping each entry from the last down to the second with a random one. The
  // winner is then locked[0], settled before the highlight starts.
  for (int i = int(locked.size()) - 1; i > 0; --i) std::swap(locked[size_t(i)], locked[size_t(random_.Int(0, i + 1))]);
  const std::vector<int> order = skinrules::DrawList(locked);
  for (size_t i = 0; i < order.size(); ++i) {
    // Each step goes over all the cells, which lights one and clears the one before.
    for (const Ref<SkinItem>& r : skinItems)
      if (SkinItem* it = r.Get()) it->SetHighlighted(it->index == order[i]);
    // The highlight is only a show of the draw; a sequence stopped at this wait never reaches
    // Finish, so nothing is unlocked or paid.
    co_await WaitSeconds{skinrules::DrawWait(int(i))};
  }
  Finish(locked[0], isFree, price);
}

void SkinGridPage::Finish(int winner, bool isFree, int price) {
  Record& rec = *G::record;
  const bool heli = IsHeli(kind);
  // Comes before the cell's Refresh below, which asks the record and would otherwise draw the
  // winner as locked.
  heli ? rec.UnlockHeliSkin(winner) : rec.UnlockRescuerSkin(winner);
  for (const Ref<SkinItem>& r : skinItems)
    if (SkinItem* it = r.Get()) {
      it->SetHighlighted(false);
      it->SetSelected(it->index == winner);
    }
  if (SkinItem* it = ItemOf(winner)) it->Refresh();
  UIManager* ui = G::ui.Get();
  if (ui && ui->unlockPage) ui->unlockPage->ShowUnlock(kind, winner, false);
  if (ShowPiece* sp = G::showPiece.Get()) heli ? sp->SetHeliSkin(winner) : sp->SetRescuerSkin(winner);
  // The record takes the new skin before DressSkins is called.
  heli ? rec.SetHeliSkin(winner) : rec.SetRescuerSkin(winner);
  if (LevelCommands* flow = G::Flow()) flow->DressSkins();
  if (isFree) {
    // A free draw spends the free turn and no money, and leaves the retry button and the saved
    // level alone.
    heli ? rec.UseFreeHeli() : rec.UseFreeRescuer();
  } else {
    // The level's money is the player's now and pays; the level cannot be
    // replayed for it, and a quit resumes where the win goes.
    rec.AddLevelDCToGameDC();
    heli ? rec.SpendCoins(price) : rec.SpendGems(price);
    if (LevelCommands* flow = G::Flow()) flow->PreSaveNextLevel();
    if (ui && ui->retryBtn) ui->retryBtn->SetHideByPurchase(true);
  }
  if (ui) ui->RefreshMoney();
  // The mask goes and closing works again once this is clear.
  isUnlocking = false;
}

void SkinGridPage::OnItemClick(int index) {
  Record* rec = G::record;
  // A tap on a locked skin does nothing.
  if (!rec || !rec->IsUnlocked(SkinPair(kind, index))) return;
  const bool heli = IsHeli(kind);
  heli ? rec->SetHeliSkin(index) : rec->SetRescuerSkin(index);
  if (LevelCommands* flow = G::Flow()) flow->DressSkins();
  ShowPiece* sp = G::showPiece.Get();
  // With no show piece this is -1, which matches no skin, so the tap only chooses.
  const int shown = sp ? (heli ? sp->heliSkinIdx : sp->rescuerSkinIdx) : -1;
  UIManager* ui = G::ui.Get();
  // The first tap on a skin puts it on display; a tap on the one already displayed confirms it and
  // closes the page.
  if (shown == index) {
    if (ui && ui->skinPage) ui->skinPage->OnClosePress();
    return;
  }
  if (sp) heli ? sp->SetHeliSkin(index) : sp->SetRescuerSkin(index);
  // Refreshes every page, because the skin worn before may be on the kind's other page.
  if (ui && ui->skinPage) ui->skinPage->RefreshSelectedSlot();
}

// ------------------------------------------------------------- TreasureKey

void TreasureKey::SetOn(bool on) {
  _isOn = on;
  SetShown(onImg, on);
  SetShown(offImg, !on);
}

// Shrinks the key to nothing but leaves it active, so ShowUp can grow it back.
void TreasureKey::Hide() { Object().SetLocalScale(0.0f); }

void TreasureKey::ShowUp() { GetWorld().Tweens().Scale(&Object(), Vec3(1), 0.2f, Ease::outBack); }

// ---------------------------------------------------------------- SkinPage

std::vector<SkinGridPage*> SkinPage::AllPages() const {
  // A page that is unset or gone is left out, so callers can use the pointers without a check.
  std::vector<SkinGridPage*> out;
  for (const Ref<SkinGridPage>* r : {&rescuerSkinPage, &rescuerSkinPage1, &heliSkinPage, &heliSkinPage1})
    if (SkinGridPage* p = r->Get()) out.push_back(p);
  return out;
}

void SkinPage::OnCreate() {
  if (closeBtn) closeBtn->onClick.Add([this] { OnClosePress(); });
  if (SwipeView* v = swipeView.Get()) v->onPageChange.Add([this](int p) { SwichPurchaseBtns(p); });
  SetPage(0);
}

void SkinPage::SetPage(int page) {
  // Pages 0 and 1 are rescuers, 2 and 3 helicopters. The shop pages 0 and 2 have their own
  // purchase panels, while the treasure pages 1 and 3 share the key panel.
  page_ = std::clamp(page, 0, 3);
  SetShown(rescuePurchasePanel, page_ == 0);
  SetShown(heliPurchasePanel, page_ == 2);
  SetShown(keyPanel, page_ == 1 || page_ == 3);
  SetShown(rescuerView, page_ <= 1);
  SetShown(heliView, page_ >= 2);
  // Only the view on display draws.
  if (ShowPiece* sp = G::showPiece.Get(); sp && Shown()) sp->SetCameraActive(page_ <= 1, page_ >= 2);
}

void SkinPage::SwichPurchaseBtns(int page) {
  // Drops a swap still under way, so after quick swipes only the last page's buttons appear.
  StopSequence(switchBtnCorou_);
  GetWorld().Tweens().Kill(switchBtnTween_);
  switchBtnCorou_ = StartSequence(Switch(page));
}

Task SkinPage::Switch(int page) {
  // The buttons vanish at once, the panels are exchanged while nothing can be seen, and the new
  // one then grows in.
  if (purchaseBtnContainer) purchaseBtnContainer->SetLocalScale(0.0f);
  co_await WaitSeconds{kSwitchTime};
  SetPage(page);
  if (purchaseBtnContainer)
    switchBtnTween_ = GetWorld().Tweens().Scale(purchaseBtnContainer, Vec3(1), kSwitchTime, Ease::outBack);
}

bool SkinPage::IsDrawing() const {
  const SkinGridPage* r = rescuerSkinPage.Get();
  const SkinGridPage* h = heliSkinPage.Get();
  // Only the two shop pages are asked, because both press handlers turn away a page that is not a
  // shop.
  return (r && r->isUnlocking) || (h && h->isUnlocking);
}

void SkinPage::Show() {
  // The base class goes first, so the top bar and banner refreshes below run with the page already
  // up.
  UIPage::Show();
  UIManager* ui = G::ui.Get();
  if (ui && ui->topBar) ui->topBar->RefreshLevelIsShow();
  if (ui) ui->RefreshMoney();
  const int keys = G::record ? G::record->keyCount() : 0;
  // With 2 keys held, icons 0 and 1 are lit and icon 2 is dim.
  for (size_t i = 0; i < keyIcons.size(); ++i)
    if (TreasureKey* k = keyIcons[i].Get()) k->SetOn(int(i) < keys);
  // The page keeps its place between openings, so the camera to start is picked by page_.
  if (ShowPiece* sp = G::showPiece.Get()) sp->SetCameraActive(page_ <= 1, page_ >= 2);
  for (SkinGridPage* p : AllPages()) p->OnShown();
  if (ui) ui->RefreshShowBanner(true);
}

void SkinPage::Hide() {
  UIPage::Hide();
  UIManager* ui = G::ui.Get();
  if (ui && ui->topBar) ui->topBar->RefreshLevelIsShow();
  // Both display cameras stop here, and SetPage starts none while the page is hidden.
  if (ShowPiece* sp = G::showPiece.Get()) sp->SetCameraActive(false);
  if (ui) ui->RefreshShowBanner(true);
}

void SkinPage::OnFrame() {
  SetShown(mask, IsDrawing());
  const SwipeView* v = swipeView.Get();
  // The close button is away while the pages are moving.
  if (closeBtn) SetShown(&closeBtn->Object(), !v || v->AtRest());
}

void SkinPage::OnClosePress() {
  // A draw hidden half-way would end its sequence: the page stays until it lands.
  if (IsDrawing()) return;
  Hide();
  if (UIManager* ui = G::ui.Get()) ui->RefreshMoney();
}

void SkinPage::RefreshButtonState() {
  for (SkinGridPage* p : AllPages()) p->RefreshButtonState();
}

void SkinPage::RefreshSelectedSlot() {
  for (SkinGridPage* p : AllPages()) p->RefreshSelectedSlot();
}

// ----------------------------------------------------------------- builder

namespace {

using namespace uikit;
using Icon = UIArt::Icon;

constexpr float kPageW = 1000, kPageH = 720;
constexpr Vec2 kItem{290, 200};
// Three cells and two gaps make the grid 3 * 290 + 2 * 22 = 914 by 3 * 200 + 2 * 22 = 644, which
// fits the 1000 by 720 page.
constexpr float kGap = 22;

template <class PageT>
PageT* BuildGrid(World& w, UIArt& art, GameObject* content, int slot, SkinType kind, bool shop, const SkinShopLook& look,
                 const char* title) {
  // Pages stand side by side in the content: slot 2 starts at x = 2000.
  GameObject* page = MakeRect(w, std::string("Page") + std::to_string(slot), content, {0, 0.5f}, {0, 0.5f},
                              {kPageW * float(slot), 0}, {kPageW, kPageH});
  auto* p = page->AddComponent<PageT>();
  p->kind = kind;
  p->isShop = shop;
  p->beginIndex = shop ? 0 : SkinData::kShopSkinCount;
  GameObject* head = MakeRect(w, "Title", page, {0.5f, 1}, {0, -34}, {900, 64});
  AddLabel(head, title, kFontBold, 50, Rgb(0xffe066), 5);
  GameObject* grid = MakeRect(w, "SkinGrid", page, {0.5f, 0.5f}, {0, -36}, {3 * kItem.x + 2 * kGap, 3 * kItem.y + 2 * kGap});
  for (int i = 0; i < SkinData::kShopSkinCount; ++i) {
    const int col = i % 3, row = i / 3;
    // Offsets are from the grid's centre. Cell 0 (column 0, row 0) lands at (-312, 222) and cell 5
    // (column 2, row 1) at (312, 0).
    const Vec2 pos{(float(col) - 1) * (kItem.x + kGap), (1 - float(row)) * (kItem.y + kGap)};
    GameObject* cell = MakeRect(w, "SkinItem", grid, {0.5f, 0.5f}, pos, kItem);
    UIImage* back = AddImage(cell, art.Panel(kItem, 36), look.itemColor, true);
    auto* b = cell->AddComponent<UIButton>();
    b->transition = UIButton::Transition::none;
    // Made before the picture, so the shadow lies under it.
    GameObject* sh = MakeRect(w, "Shadow", cell, {0.5f, 0.5f}, {8, -10}, {190, 190});
    UIImage* shadow = AddImage(sh, 0, Vec4(0, 0, 0, 0.28f));
    GameObject* pic = MakeRect(w, "Img", cell, {0.5f, 0.5f}, {0, 0}, {190, 190});
    UIImage* img = AddImage(pic, 0, kWhite);
    auto* item = cell->AddComponent<SkinItem>();
    item->img = img;
    item->shadow = shadow;
    item->btn = b;
    item->btnImage = back;
    item->originColor = look.itemColor;
    item->selectedColor = look.itemSelectedColor;
    item->lockColor = look.itemLockColor;
    p->skinItems.emplace_back(item);
  }
  return p;
}

// The purchase, free and timer buttons of a shop page.
GameObject* BuildPurchasePanel(World& w, UIArt& art, GameObject* parent, SkinGridPage* page, Icon money,
                               const char* name) {
  GameObject* panel = MakeRect(w, name, parent, {0.5f, 0.5f}, {0, 0}, {1000, 180});
  Button buy = PushButton(w, art, "PurchaseBtn", panel, {0.5f, 0.5f}, {-230, 0}, {420, 160}, kGreen);
  IconImage(w, art, "Icon", buy.face, {0, 0.5f}, {70, 0}, 96, money);
  GameObject* price = MakeRect(w, "Price", buy.face, {0.5f, 0.5f}, {40, 0}, {260, 140});
  page->purchaseLabel = AddLabel(price, "0", kFontBold, 76);
  page->purchaseBtn = buy.button;
  Button free = PushButton(w, art, "FreeBtn", panel, {0.5f, 0.5f}, {230, 0}, {420, 160}, kOrange, "FREE", 72);
  page->freeBtn = free.button;
  // Sits exactly where the free button is; SkinGridPage::OnFrame shows one or the other. It is
  // built as a button for its look only and takes no presses.
  Button timer = PushButton(w, art, "TimerBtn", panel, {0.5f, 0.5f}, {230, 0}, {420, 160}, Rgb(0x6b7390), "00:00", 72);
  timer.button->SetInteractable(false);
  page->timerBtn = timer.root;
  page->timerLabel = timer.label;
  return panel;
}

}  // namespace

SkinPage* BuildSkinPage(World& w, UIArt& art, GameObject* canvasRoot, const SkinShopLook& look, float aspect,
                        const ShowPiece* piece) {
  GameObject* page = FillRect(w, "SkinPage", canvasRoot);
  AddImage(page, 0, Vec4(0.03f, 0.06f, 0.14f, 0.95f), SkinPage::kTraits.takesInput);
  auto* sp = page->AddComponent<SkinPage>();

  // The display models of the chosen skins, over the pages.
  GameObject* r = MakeRect(w, "RescuerView", page, {0.5f, 0.5f}, {0, 430}, {620, 620});
  // Without a show piece the view gets texture 0.
  AddImage(r, piece ? piece->RescuerView() : 0, kWhite);
  sp->rescuerView = r;
  GameObject* h = MakeRect(w, "HeliView", page, {0.5f, 0.5f}, {0, 430}, {620, 620});
  AddImage(h, piece ? piece->HeliView() : 0, kWhite);
  sp->heliView = h;

  // The four pages in a swipe view.
  const float y = aspect <= 0.7f ? -388.0f : -287.0f;
  GameObject* view = MakeRect(w, "SwipeView", page, {0.5f, 0.5f}, {0, y + 90}, {kPageW, kPageH});
  // Invisible, but it takes input, so a swipe can also start in the gaps between the cells.
  AddImage(view, 0, Vec4(0, 0, 0, 0), true);
  UIRect::Of(view)->SetClipsChildren(true);
  GameObject* content = MakeRect(w, "Content", view, {0, 0.5f}, {0, 0.5f}, {0, 0}, {4 * kPageW, kPageH});
  auto* sv = view->AddComponent<SwipeView>();
  sv->SetContent(UIRect::Of(content));
  sv->pageCount = 4;
  sv->swipeMinMagnitude = look.swipeMinMagnitude;
  sv->swipeSpeed = look.swipeSpeed;
  sv->endDragThreshold = look.endDragThreshold;
  sv->velocityThreshold = look.velocityThreshold;
  sp->swipeView = sv;
  sp->rescuerSkinPage = BuildGrid<RescuerSkinPage>(w, art, content, 0, SkinType::Rescuer, true, look, "RESCUERS");
  sp->rescuerSkinPage1 = BuildGrid<RescuerSkinPage1>(w, art, content, 1, SkinType::Rescuer, false, look, "TREASURE RESCUERS");
  sp->heliSkinPage = BuildGrid<HeliSkinPage>(w, art, content, 2, SkinType::Heli, true, look, "HELICOPTERS");
  sp->heliSkinPage1 = BuildGrid<HeliSkinPage1>(w, art, content, 3, SkinType::Heli, false, look, "TREASURE HELICOPTERS");

  // Dots under the pages.
  GameObject* dotsRow = MakeRect(w, "Dots", page, {0.5f, 0.5f}, {0, y + 90 - kPageH * 0.5f - 20}, {200, 36});
  auto* dots = dotsRow->AddComponent<SwipeDots>();
  dots->swipView = sv;
  dots->activeColor = look.dotActive;
  dots->inactiveColor = look.dotInactive;
  auto makeDot = [&w, &art, dotsRow](int i) {
    // Centres four dots around the middle: x is -72, -24, 24 and 72.
    GameObject* d = MakeRect(w, "Dot", dotsRow, {0.5f, 0.5f}, {(float(i) - 1.5f) * 48, 0}, {28, 28});
    return AddImage(d, art.Panel({28, 28}, 14), kWhite);
  };
  dots->dotTemplate = makeDot(0);
  // The first dot is the template, so copies count on from 1. The counter is shared because the
  // stored function outlives this builder.
  auto next = std::make_shared<int>(1);
  dots->copyDot = [makeDot, next]() { return makeDot((*next)++); };

  // The buttons under the dots: one panel per page kind.
  GameObject* buttons = MakeRect(w, "PurchaseBtnContainer", page, {0.5f, 0.5f}, {0, y - 430}, {1000, 180});
  sp->purchaseBtnContainer = buttons;
  // The icons match what Finish takes: gems for rescuers, coins for helicopters.
  sp->rescuePurchasePanel = BuildPurchasePanel(w, art, buttons, sp->rescuerSkinPage.Get(), Icon::gem, "RescuerPanel");
  sp->heliPurchasePanel = BuildPurchasePanel(w, art, buttons, sp->heliSkinPage.Get(), Icon::coin, "HeliPanel");
  GameObject* keys = MakeRect(w, "KeyPanel", buttons, {0.5f, 0.5f}, {0, 0}, {1000, 180});
  AddLabel(MakeRect(w, "Hint", keys, {0.5f, 0.5f}, {0, 60}, {1000, 60}), "WON IN THE TREASURE ROOM", kFontBold, 44);
  for (int i = 0; i < 3; ++i) {
    GameObject* k = MakeRect(w, "Key", keys, {0.5f, 0.5f}, {float(i - 1) * 120, -30}, {100, 100});
    auto* tk = k->AddComponent<TreasureKey>();
    tk->offImg = IconImage(w, art, "Off", k, {0.5f, 0.5f}, {0, 0}, 100, Icon::key, Vec4(0.1f, 0.12f, 0.2f, 0.6f));
    tk->onImg = IconImage(w, art, "On", k, {0.5f, 0.5f}, {0, 0}, 100, Icon::key);
    tk->SetOn(false);
    sp->keyIcons.emplace_back(tk);
  }
  sp->keyPanel = keys;

  Button close = PushButton(w, art, "CloseBtn", page, {1, 1}, {-110, -400}, {132, 132}, Rgb(0xff5f6d), "X", 72);
  sp->closeBtn = close.button;

  // Covers the page while a draw runs.
  GameObject* mask = FillRect(w, "Mask", page);
  // Practically invisible, but it takes input. Being the last child, it lies over the whole page,
  // the close button included.
  AddImage(mask, 0, Vec4(0, 0, 0, 0.001f), true);
  mask->SetActive(false);
  sp->mask = mask;
  return sp;
}

}  // namespace ri
