/*
 * Runs the chest game between levels: chests and keys pop in, each tap spends a key and opens a
 * chest, and the player then goes on or takes an offer of more keys. Show resets the page and
 * starts the entrance sequence, whose two flags hold taps back until it ends. A tap writes the win
 * to the record at once, while the top bar catches up as icons land, with the pending amounts
 * holding the difference. Delayed steps are sequences with kept handles, so a reset can stop them.
 * The builder at the end makes the whole tree in one batch.
 */
#include "meta/TreasurePage.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "actors/ShowPiece.h"
#include "core/G.h"
#include "core/GameServices.h"
#include "meta/SkinButton.h"
#include "meta/SkinPage.h"
#include "meta/TopBar.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "meta/UnlockPage.h"
#include "meta/record/Record.h"
#include "platform/core/Device.h"
#include "platform/core/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"

namespace ri {

namespace {

// Accepts null and skips objects already in the wanted state, so callers can switch optional parts
// without testing them.
void SetShown(GameObject* o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}
void SetShown(UIButton* b, bool on) {
  if (b) SetShown(&b->Object(), on);
}
bool ButtonShown(const UIButton* b) { return b && b->Object().ActiveSelf(); }

// The sparkle behind an opened chest and the prize light turn; the finger
// bobs towards the chest it points at.
constexpr float kSparkleSpeed = 90;     // degrees per second
constexpr float kFingerBobSpeed = 5;    // radians per second
constexpr float kFingerBob = 18;        // canvas units
constexpr float kLidLift = 70, kLidTilt = 18, kLidTime = 0.25f;
constexpr float kChestPop = 0.25f;

// Measured from the canvas centre, the same origin as TopBar's icon positions, so that a flight
// can run from a chest to a counter.
Vec2 UIPosOf(GameObject* o) {
  UIRect* r = o ? UIRect::Of(o) : nullptr;
  Canvas* c = r ? r->GetCanvas() : nullptr;
  if (!r || !c) return Vec2(0);
  return r->CanvasPosition() - c->Size() * 0.5f;
}

// The shadow gets the same texture and scale as the picture, so its outline matches. With no
// ShowPiece around, both receive an empty texture id.
void SetPicture(UIImage* img, UIImage* shadow, SkinType type, int idx, float scale) {
  const ShowPiece* piece = G::showPiece.Get();
  const UITextureId tex = piece ? piece->Picture(type == SkinType::Heli, idx, false) : UITextureId{};
  for (UIImage* i : {img, shadow}) {
    if (!i) continue;
    i->SetTexture(tex);
    i->Object().SetLocalScale(scale);
  }
}

}  // namespace

// ------------------------------------------------------------ TreasureSlot

void TreasureSlot::OnCreate() {
  if (btn) btn->onClick.Add([this] { OnPress(); });
}

// The slot itself refuses a second opening; whether there is a key to spend is decided by the page
// behind onClick.
void TreasureSlot::OnPress() {
  if (isOpened) return;
  if (onClick) onClick(*this);
}

void TreasureSlot::Reset() {
  isOpened = false;
  prizeType_ = {};
  prizeValue_ = 0;
  // An opening still waiting out its delay would otherwise hide the box and show the old prize on
  // the fresh chest.
  StopSequence(open_);
  SetShown(box, false);
  SetShown(prize, false);
  SetShown(sparkle, false);
  if (lid) {
    lid->SetLocalPosition(Vec3(0));
    lid->SetLocalRotation(Quat(1, 0, 0, 0));
  }
  SetFinger(false);
}

// Reset leaves the box hidden, and this brings it back. The scale drops to zero first so the tween
// grows it from nothing, going a little past full size before it settles.
void TreasureSlot::ShowUp() {
  if (!box) return;
  SetShown(box, true);
  box->SetLocalScale(0.0f);
  GetWorld().Tweens().Scale(box, Vec3(1), kChestPop, Ease::outBack);
}

// The value means two things: an amount for "coin" and "gem", a skin index for the other types.
// Any type not recognised is treated as "rescuer".
void TreasureSlot::Open(std::string_view type, int value) {
  isOpened = true;
  prizeValue_ = value;
  const bool coin = type == "coin", gem = type == "gem", heli = type == "heli";
  prizeType_ = coin ? "coin" : gem ? "gem" : heli ? "heli" : "rescuer";
  SetFinger(false);
  // The chest's "Open": the lid flies up and tips back.
  if (lid) {
    TweenRunner& t = GetWorld().Tweens();
    t.Move(lid, Vec3(0, kLidLift, 0), kLidTime, Ease::outQuad, true);
    t.Rotate(lid, AngleAxis(kLidTilt, {0, 0, 1}), kLidTime, Ease::outQuad, true);
  }
  // These choices are made while the parent `prize` is still hidden; OpenSequence reveals the
  // chosen half later.
  SetShown(prize0, coin || gem);
  SetShown(prize1, !(coin || gem));
  if (coin || gem) {
    SetShown(coinIcon, coin);
    SetShown(gemIcon, gem);
    if (valueLabel) valueLabel->SetText("+" + std::to_string(value));
  } else {
    SetPicture(bigPrizeImg, bigPrizeShadow, heli ? SkinType::Heli : SkinType::Rescuer, value,
               heli ? heliScale : rescuerScale);
  }
  SetShown(sparkle, true);
  StopSequence(open_);
  open_ = StartSequence(OpenSequence());
}

Task TreasureSlot::OpenSequence() {
  co_await WaitSeconds{prizeShowDelay};
  // The lid is a child of the box, so this hides both; the delay before it leaves time to see the
  // lid move.
  SetShown(box, false);
  if (prize) {
    SetShown(prize, true);
    prize->SetLocalScale(0.2f);
    GetWorld().Tweens().Scale(prize, Vec3(1), kChestPop, Ease::outBack);
  }
}

void TreasureSlot::SetFinger(bool on) {
  fingerOn_ = on;
  // Starting from zero puts the bob at its resting point, so the finger does not appear in
  // mid-swing.
  fingerTick_ = 0;
  SetShown(finger, on);
}

void TreasureSlot::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  if (sparkle && sparkle->ActiveSelf())
    sparkle->SetLocalRotation(AngleAxis(kSparkleSpeed * dt, {0, 0, 1}) * sparkle->LocalRotation());
  if (fingerOn_ && finger) {
    fingerTick_ += dt;
    // The cosine term runs from 0 to 1 and back in about 1.26 seconds (2 pi / 5), so the bob goes
    // from 0 to 18 units. At its peak the finger sits at (-12.6, 18), up and to the left.
    const float bob = (1 - std::cos(fingerTick_ * kFingerBobSpeed)) * 0.5f * kFingerBob;
    if (UIRect* r = UIRect::Of(finger)) r->SetAnchoredPosition({-bob * 0.7f, bob});
  }
}

// ------------------------------------------------------------ TreasurePage

void TreasurePage::OnCreate() {
  for (const Ref<TreasureSlot>& r : slots)
    if (TreasureSlot* s = r.Get()) s->onClick = [this](TreasureSlot& slot) { OnSlotClick(slot); };
  if (rewardBtn) rewardBtn->onClick.Add([this] { OnRewardPress(); });
  if (noThanksBtn) noThanksBtn->onClick.Add([this] { OnNoThanksPress(); });
  if (nextBtn) nextBtn->onClick.Add([this] { CloseAndGotoNext(); });
  flying_.create = [this]() -> FlyIcon* { return makeFlyIcon ? makeFlyIcon() : nullptr; };
  // Takes one unit off the pending amount and shows the record's total less what is still pending.
  // If the record holds 150 after a win of 50, the counter reads 101 once 49 are left pending. The
  // floor at zero matters because several paths clear the pending amounts at once.
  flying_.credit = [this](int type) {
    UIManager* ui = G::ui.Get();
    TopBar* bar = ui ? ui->topBar.Get() : nullptr;
    const Record* rec = G::record;
    if (type == FlyIcon::kCoin) pendingCoins_ = std::max(0, pendingCoins_ - 1);
    else pendingGems_ = std::max(0, pendingGems_ - 1);
    if (!bar || !rec) return;
    bar->SetCoinCount(rec->coinCount() - pendingCoins_);
    bar->SetGemCount(rec->gemCount() - pendingGems_);
    // With comity set, icons landing close together let the running pop finish instead of
    // restarting it each time.
    if (type == FlyIcon::kCoin) bar->CoinPop(true);
    else bar->DiamondPop(true);
  };
}

int TreasurePage::LevelIdx() const {
  const LevelCommands* flow = G::Flow();
  return flow ? flow->LevelFacts().levelIdx : 0;
}

void TreasurePage::Show() {
  // The base call comes before the HUD refresh, because that refresh depends on whether a covering
  // page is up.
  UIPage::Show();
  visited_ = true;
  UIManager* ui = G::ui.Get();
  if (ui && ui->topBar) ui->topBar->RefreshLevelIsShow();
  if (ui) {
    ui->RefreshMoney();
    ui->RefreshShowBanner(true);
  }
  // Reset must come before the entrance starts: it hides the chests and sets the flags that the
  // sequence clears at its end.
  Reset();
  StopSequence(showUp_);
  showUp_ = StartSequence(ShowUpSequence());
}

void TreasurePage::Hide() {
  flying_.RemoveAllFlyingIcons();
  // Once the icons are removed nothing will count these amounts down, so leaving them would hold
  // the counters below the record's totals.
  pendingCoins_ = pendingGems_ = 0;
  UIPage::Hide();
  UIManager* ui = G::ui.Get();
  if (ui && ui->topBar) ui->topBar->RefreshLevelIsShow();
  if (ui) {
    ui->RefreshMoney();
    ui->RefreshShowBanner(true);
  }
}

void TreasurePage::Reset() {
  for (const Ref<TreasureSlot>& r : slots)
    if (TreasureSlot* s = r.Get()) s->Reset();
  for (const Ref<TreasureKey>& r : keys)
    if (TreasureKey* k = r.Get()) k->Hide();
  RefreshKeyCount();
  SetShown(rewardBtn, false);
  SetShown(noThanksBtn, false);
  SetShown(nextBtn, false);
  SetShown(keyPanel, true);
  // Both flags block chest taps. KeySequence clears the key flag and ShowUpSequence clears the box
  // flag after it, so taps start to count when the last key is in.
  isPlayingBoxAnim = isPlayingKeyAnim = true;
  SetupBigPrize();
  if (UIManager* ui = G::ui.Get(); ui && ui->unlockPage && ui->unlockPage->Shown()) ui->unlockPage->Hide();
  // Steps left over from an earlier visit could otherwise bring up the reward button or the unlock
  // page in the middle of this one. Show itself stops the entrance sequence.
  for (SeqHandle* h : {&keysUp_, &rewardLater_, &prizeLater_}) StopSequence(*h);
  isGotoNextLevelPressed = false;
  isNoThanksWait = false;
  noThanksTick = 0;
  isIdleTickOn = false;
  idleTick = 0;
  pendingCoins_ = pendingGems_ = 0;
}

// Without a record the count is 0 and every key shows as off.
void TreasurePage::RefreshKeyCount() {
  const int n = G::record ? G::record->keyCount() : 0;
  for (size_t i = 0; i < keys.size(); ++i)
    if (TreasureKey* k = keys[i].Get()) k->SetOn(int(i) < n);
}

void TreasurePage::SetupBigPrize() {
  const Record* rec = G::record;
  treasure::BigPrize bp;
  if (rec) {
    // Static, so the fallback order is built once and then reused on later visits.
    static const std::vector<SkinPair> kBuiltIn = SkinData::DefaultBigPrizeOrder();
    const std::vector<SkinPair>& order = G::skinData ? G::skinData->GetBirPrizeOrder() : kBuiltIn;
    bp = treasure::SetupBigPrize(order, *rec, rec->treasurePageOpenCount, random_, settings);
  }
  hasBigPrize = bp.has;
  // This is not a place in the grid. OnSlotClick compares it with the number of chests already
  // open, so a value of 4 puts the prize in the fifth chest opened, whichever one the player taps.
  bigPrizeIdx = bp.chestIdx;
  if (!bp.has) {
    SetShown(bigPrizePanel, false);
    return;
  }
  currSkinType = bp.prize.type;
  currSkinIdx = bp.prize.idx;
  const bool heli = currSkinType == SkinType::Heli;
  SetPicture(bigPrizeImg, bigPrizeShadow, currSkinType, currSkinIdx,
             heli ? settings.heliPreviewScale : settings.rescuerPreviewScale);
  log::DebugF("bigPrizeCount = {}  bigPrizeIdx = {}", bp.visit, bigPrizeIdx);
  SetShown(bigPrizePanel, true);
}

Task TreasurePage::ShowUpSequence() {
  co_await WaitFrame{};
  for (const Ref<TreasureSlot>& r : slots) {
    if (TreasureSlot* s = r.Get()) s->ShowUp();
    co_await WaitSeconds{settings.chestShowInterval};
  }
  co_await WaitSeconds{settings.keysAfterChests};
  co_await KeySequence();
  isPlayingBoxAnim = false;
  // The idle hint starts counting after the entrance, so its delay measures the player's own
  // waiting.
  isIdleTickOn = true;
  idleTick = 0;
}

// Used both by the entrance and after a refill. All keys are hidden first so that they come in one
// by one, and clearing the flag at the end lets chest taps through again.
Task TreasurePage::KeySequence() {
  for (const Ref<TreasureKey>& r : keys)
    if (TreasureKey* k = r.Get()) k->Hide();
  for (const Ref<TreasureKey>& r : keys) {
    if (TreasureKey* k = r.Get()) k->ShowUp();
    co_await WaitSeconds{settings.keyShowInterval};
  }
  isPlayingKeyAnim = false;
}

int TreasurePage::OpenedCount() const {
  int n = 0;
  for (const Ref<TreasureSlot>& r : slots)
    if (const TreasureSlot* s = r.Get(); s && s->isOpened) ++n;
  return n;
}

// Settles a tap in a fixed order: choose the content, write it to the record, update keys and
// buttons, then play the opening. The record comes first, so what the player sees is already
// stored there.
void TreasurePage::OnSlotClick(TreasureSlot& slot) {
  Record* rec = G::record;
  if (isPlayingBoxAnim || isPlayingKeyAnim || !rec || rec->keyCount() <= 0 || slot.isOpened) return;
  isIdleTickOn = false;
  for (const Ref<TreasureSlot>& r : slots)
    if (TreasureSlot* s = r.Get()) s->SetFinger(false);
  // Counted before this chest opens, so it is the number of earlier chests: 0 on the first tap and
  // 8 on the ninth.
  const int opened = OpenedCount();
  const bool prize = hasBigPrize && opened == bigPrizeIdx;
  treasure::ChestPrize chest;
  if (prize) {
    // The skin first: a game killed between the two saves keeps the key, not
    // loses the prize.
    if (currSkinType == SkinType::Rescuer) {
      rec->UnlockRescuerSkin(currSkinIdx);
      // The prize skin is also put on at once, and DressSkins below carries the change to the
      // level.
      rec->SetRescuerSkin(currSkinIdx);
    } else {
      rec->UnlockHeliSkin(currSkinIdx);
      rec->SetHeliSkin(currSkinIdx);
    }
    rec->TakeGameKey();
    if (LevelCommands* flow = G::Flow()) flow->DressSkins();
  } else {
    chest = treasure::DrawChest(random_, settings);
    const bool coins = chest.kind == treasure::ChestPrize::Kind::coin;
    // One of the two amounts is zero: a chest with 30 gems passes 0 and 30.
    rec->OpenTreasureChest(coins ? chest.amount : 0, coins ? 0 : chest.amount);
  }
  // Follows the record update, so the key row already shows one key spent.
  RefreshKeyCount();
  // With nine chests this holds when eight were open before the tap, which makes this the last
  // one. The key row then gives way to the next button, and no more keys are offered even if none
  // are left.
  if (opened > treasure::kChestCount - 2) {
    SetShown(keyPanel, false);
    SetShown(nextBtn, true);
  } else if (rec->keyCount() <= 0) {
    // Chests remain but the keys are gone: the offer of more keys comes after its own delay, and
    // the no-thanks button waits on a separate timer in OnFrame.
    StopSequence(rewardLater_);
    rewardLater_ = StartSequence(RewardLater());
    isNoThanksWait = true;
    noThanksTick = 0;
  }
  if (prize) {
    slot.Open(currSkinType == SkinType::Heli ? "heli" : "rescuer", currSkinIdx);
    StopSequence(prizeLater_);
    // A skin has no icons to fly; after a delay the unlock page presents it instead.
    prizeLater_ = StartSequence(PrizeLater(currSkinType, currSkinIdx));
    return;
  }
  const bool coins = chest.kind == treasure::ChestPrize::Kind::coin;
  slot.Open(coins ? "coin" : "gem", chest.amount);
  (coins ? pendingCoins_ : pendingGems_) += chest.amount;
  // The amount is already pending when the flight begins, so the first icon to land shows a total
  // still short by the rest.
  CreateFlyIconBunch(slot, coins ? FlyIcon::kCoin : FlyIcon::kGem, chest.amount);
}

void TreasurePage::CreateFlyIconBunch(const TreasureSlot& from, int type, int count) {
  UIManager* ui = G::ui.Get();
  const TopBar* bar = ui ? ui->topBar.Get() : nullptr;
  if (!bar) {
    // With no top bar there is nowhere to fly, so nothing may stay pending.
    pendingCoins_ = pendingGems_ = 0;
    return;
  }
  const Vec2 start = UIPosOf(&from.Object());
  const Vec2 to = type == FlyIcon::kCoin ? bar->CoinIconUIPos() : bar->GemIconUIPos();
  // Both ends are turned from canvas units into flight units, the unit the icons are also built
  // with. With a unit of 100, x = 460 becomes 4.6.
  flying_.Bunch(Vec3(start, 0) / flightUnit, Vec3(to, 0) / flightUnit, type, count, random_);
}

// Held in rewardLater_, so that a refill can stop it before the button appears.
Task TreasurePage::RewardLater() {
  co_await WaitSeconds{settings.rewardDelay};
  SetShown(rewardBtn, true);
}

// Type and index are taken by value, so the unlock page shows the skin won at the tap whatever the
// page's fields hold by then.
Task TreasurePage::PrizeLater(SkinType type, int idx) {
  co_await WaitSeconds{settings.prizePanelDelay};
  // Coins or gems still in the air are dropped from view before the unlock page comes up; their
  // amounts went to the record when the chest was tapped.
  flying_.RemoveAllFlyingIcons();
  pendingCoins_ = pendingGems_ = 0;
  if (UIManager* ui = G::ui.Get(); ui && ui->unlockPage) ui->unlockPage->ShowUnlock(type, idx, false);
}

void TreasurePage::OnRewardPress() {
  const int idx = LevelIdx();
  // The event is reported only if the record accepts the mark for this level; the press goes on to
  // OnRewardClick either way.
  if (Record* rec = G::record; rec && rec->MarkTreasureEvent(Record::TreasureEvent::getKeys, idx))
    G::services->TreasureGetKeys(idx);
  OnRewardClick();
}

void TreasurePage::OnRewardClick() {
  if (Device::OnPhone() && AdManager::IsRewardedVideoReady()) {
    // Each offer gets its own number, and the answer must carry the current one. If offer 3 is
    // showing and the page closes, the counter moves to 4 and a late answer for 3 is dropped.
    const int offer = ++videoOffer_;
    const Ref<TreasurePage> self(this);
    // The handler is set before the video is shown, so an answer that comes quickly still finds
    // it. It holds a Ref instead of a bare pointer because the page may be gone by then.
    AdManager::SetEventOnRewardedVideoClosed([self, offer](bool granted) {
      TreasurePage* page = self.Get();
      // An answer for a visit or an offer no longer shown changes nothing.
      if (!page || page->videoOffer_ != offer || !page->Shown()) return;
      page->OnRewardVideoClosed(granted);
    });
    AdManager::ShowRewardedVideo();
    return;
  }
  // Off a phone, or with no video ready, the keys are granted straight away.
  OnRewardVideoClosed(true);
}

void TreasurePage::OnRewardVideoClosed(bool result) {
  flying_.RemoveAllFlyingIcons();
  pendingCoins_ = pendingGems_ = 0;
  // A refused video leaves the buttons as they were, so the player can try again or leave. With
  // every chest open there is nothing to spend keys on.
  if (!result || OpenedCount() >= treasure::kChestCount) return;
  // Taps are blocked while the new keys come in; KeySequence lifts this at its end.
  isPlayingKeyAnim = true;
  SetShown(rewardBtn, false);
  SetShown(noThanksBtn, false);
  isNoThanksWait = false;
  // A delayed reward button would otherwise reappear after the refill.
  StopSequence(rewardLater_);
  // The record is filled before the row is refreshed, so the keys already have their lit state
  // when they pop in.
  if (Record* rec = G::record) rec->FillGameKeys();
  RefreshKeyCount();
  StopSequence(keysUp_);
  keysUp_ = StartSequence(KeySequence());
  if (LevelCommands* flow = G::Flow()) flow->RecordLastRewardADTime();
}

void TreasurePage::OnNoThanksPress() {
  // Checked before the event is marked, so a second tap while leaving reports nothing.
  if (isGotoNextLevelPressed) return;
  const int idx = LevelIdx();
  if (Record* rec = G::record; rec && rec->MarkTreasureEvent(Record::TreasureEvent::noThanks, idx))
    G::services->TreasureNoThanks(idx);
  CloseAndGotoNext();
}

void TreasurePage::CloseAndGotoNext() {
  if (isGotoNextLevelPressed) return;
  // Stays set until the next Reset, so a double tap, or a tap on both exits, moves on by one level
  // and not two.
  isGotoNextLevelPressed = true;
  ++videoOffer_;  // a video answer arriving later belongs to no offer
  flying_.RemoveAllFlyingIcons();
  pendingCoins_ = pendingGems_ = 0;
  // Skins and money are saved before NextLevel is asked for, so the next level starts with this
  // page's results stored.
  if (Record* rec = G::record) {
    rec->SaveRescuerSkin();
    rec->SaveHeliSkin();
    rec->SaveMoney();
  }
  UIManager* ui = G::ui.Get();
  if (ui && ui->skinBtn) ui->skinBtn->Show(false, true);
  if (LevelCommands* flow = G::Flow()) flow->NextLevel();
}

// Fades the label in by its alpha alone, keeping its colour. The alpha is set to 0 before the
// tween starts, so the text does not flash at full strength for a frame.
void TreasurePage::ShowNoThanks() {
  SetShown(noThanksBtn, true);
  UIText* l = noThanksLabel;
  if (!l) return;
  Vec4 c = l->Color();
  const Vec4 to = {c.r, c.g, c.b, 1};
  c.a = 0;
  l->SetColor(c);
  // The tween may outlast the label, so its callback goes through a Ref and does nothing once the
  // label is gone.
  const Ref<UIText> ref(l);
  GetWorld().Tweens().Vector(c, to, settings.noThanksFade, [ref](const Vec4& v) {
    if (UIText* t = ref.Get()) t->SetColor(v);
  }, Ease::linear, &l->Object());
}

void TreasurePage::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  if (bigPrizeLight)
    bigPrizeLight->SetLocalRotation(AngleAxis(settings.lightSpeed * dt, {0, 0, 1}) * bigPrizeLight->LocalRotation());
  if (isNoThanksWait) {
    noThanksTick += dt;
    if (noThanksTick >= settings.noThanksDelay) {
      // Cleared as it fires, so the button fades in once per wait; it is skipped when the next
      // button already offers the way on.
      isNoThanksWait = false;
      if (!ButtonShown(nextBtn)) ShowNoThanks();
    }
  }
  if (isIdleTickOn) {
    idleTick += dt;
    if (idleTick >= settings.idleHintAfter) {
      // The hint comes once per visit: the timer stops here, or earlier at the first accepted
      // chest tap. An index outside the slots, or a chest already open, shows no finger.
      isIdleTickOn = false;
      const size_t i = size_t(settings.idleHintChest);
      if (i < slots.size())
        if (TreasureSlot* s = slots[i].Get(); s && !s->isOpened) s->SetFinger(true);
    }
  }
}

// ----------------------------------------------------------------- builder

namespace {

using namespace uikit;
using Icon = UIArt::Icon;

// The chest grid's centre, the prize preview and the button area (the key
// row, the reward and next buttons and the no-thanks button, placed from the
// area's top), canvas units.
constexpr float kGridY = 50;
constexpr float kPrizeY = 600, kPrizeSize = 330;
constexpr float kButtonAreaH = 700;
constexpr float kKeyRowY = -130, kButtonY = -300;

// Builds one chest as a closed half (box and lid) and a prize half, which holds a money view and a
// skin view; Open picks between the two. The finger is switched off here, and the slot's Reset
// hides the box, prize and sparkle before a visit begins.
TreasureSlot* BuildSlot(World& w, UIArt& art, GameObject* grid, int i, Vec2 pos, const UISettings::Treasure& s) {
  const Vec2 cell{s.cellWidth, s.cellHeight};
  GameObject* o = MakeRect(w, "Chest" + std::to_string(i + 1), grid, {0.5f, 0.5f}, pos, cell);
  AddImage(o, art.Panel(cell, 40), Rgb(0x2b3f82, 0.75f), true);
  auto* slot = o->AddComponent<TreasureSlot>();
  slot->index = i;
  slot->btn = o->AddComponent<UIButton>();
  slot->btn->transition = UIButton::Transition::none;
  slot->prizeShowDelay = s.prizeShowDelay;
  slot->rescuerScale = s.rescuerChestScale;
  slot->heliScale = s.heliChestScale;
  const float side = std::min(cell.x, cell.y) * 0.95f;

  GameObject* sparkle = MakeRect(w, "Sparkle", o, {0.5f, 0.5f}, {0, 0}, Vec2(side * 1.1f));
  AddImage(sparkle, art.IconTexture(Icon::star), Vec4(1, 0.9f, 0.45f, 0.35f));
  slot->sparkle = sparkle;

  GameObject* box = MakeRect(w, "Box", o, {0.5f, 0.5f}, {0, 0}, Vec2(side));
  AddImage(box, art.IconTexture(Icon::chest), kWhite);
  // The lid fills the same rect as the box, so a zero offset, which Reset restores, is its closed
  // position.
  GameObject* lid = FillRect(w, "Lid", box);
  AddImage(lid, art.IconTexture(Icon::chestLid), kWhite);
  slot->box = box;
  slot->lid = lid;

  GameObject* prize = FillRect(w, "Prize", o);
  slot->prize = prize;
  GameObject* money = FillRect(w, "Money", prize);
  slot->prize0 = money;
  // The icon over the amount.
  const float icon = side * 0.6f;
  slot->coinIcon = IconImage(w, art, "PrizeCoin", money, {0.5f, 1}, {0, -8}, icon, Icon::coin);
  slot->gemIcon = IconImage(w, art, "PrizeGem", money, {0.5f, 1}, {0, -8}, icon, Icon::gem);
  GameObject* value = MakeRect(w, "Value", money, {0.5f, 0}, {0, 10}, {cell.x, 64});
  slot->valueLabel = AddLabel(value, "+0", kFontBold, 56);
  GameObject* skin = FillRect(w, "Skin", prize);
  slot->prize1 = skin;
  // Skin pictures leave room around the model: drawn larger than the chest.
  const float picture = side * 1.3f;
  GameObject* sh = MakeRect(w, "Shadow", skin, {0.5f, 0.5f}, {6, -8}, Vec2(picture));
  slot->bigPrizeShadow = AddImage(sh, 0, Vec4(0, 0, 0, 0.3f));
  GameObject* pic = MakeRect(w, "Img", skin, {0.5f, 0.5f}, {0, 0}, Vec2(picture));
  slot->bigPrizeImg = AddImage(pic, 0, kWhite);

  // The idle hint: a finger at the lower right pointing up-left at the chest.
  GameObject* fingerHome = MakeRect(w, "FingerHome", o, {1, 0}, {-20, 20}, {120, 120});
  // The finger has a holder of its own because OnFrame overwrites its anchored position; the
  // holder keeps the place at the chest's corner.
  slot->finger = IconImage(w, art, "Finger", fingerHome, {0.5f, 0.5f}, {0, 0}, 120, Icon::finger);
  slot->finger->SetLocalRotation(AngleAxis(135, {0, 0, 1}));
  slot->finger->SetActive(false);
  return slot;
}

}  // namespace

TreasurePage* BuildTreasurePage(World& w, UIArt& art, GameObject* parent, GameObject* iconRoot,
                                const UISettings& settings, float aspect) {
  const UISettings::Treasure& s = settings.treasure;
  // The page wires its chests and buttons when created: all of them first.
  w.BeginBatch();
  GameObject* page = FillRect(w, "TreasurePage", parent);
  AddImage(page, 0, Rgb(0x141f48, 0.97f), TreasurePage::kTraits.takesInput);
  auto* tp = page->AddComponent<TreasurePage>();
  tp->settings = s;
  tp->flightUnit = settings.flyIconUnit;

  // The big prize: a turning light behind the skin's picture and its shadow.
  GameObject* prize = MakeRect(w, "BigPrizePanel", page, {0.5f, 0.5f}, {0, kPrizeY}, {kPrizeSize * 1.6f, kPrizeSize});
  GameObject* light = MakeRect(w, "BigPrizeLight", prize, {0.5f, 0.5f}, {0, 30}, Vec2(kPrizeSize * 1.35f));
  AddImage(light, art.IconTexture(Icon::star), Vec4(1, 0.85f, 0.35f, 0.3f));
  tp->bigPrizeLight = light;
  GameObject* back = MakeRect(w, "Back", prize, {0.5f, 0.5f}, {0, 30}, Vec2(kPrizeSize * 0.8f));
  AddImage(back, art.IconTexture(Icon::disc), Vec4(1, 0.93f, 0.7f, 0.25f));
  GameObject* sh = MakeRect(w, "BigPrizeShadow", prize, {0.5f, 0.5f}, {8, 20}, Vec2(kPrizeSize * 0.9f));
  tp->bigPrizeShadow = AddImage(sh, 0, Vec4(0, 0, 0, 0.35f));
  GameObject* img = MakeRect(w, "BigPrizeImg", prize, {0.5f, 0.5f}, {0, 30}, Vec2(kPrizeSize * 0.9f));
  tp->bigPrizeImg = AddImage(img, 0, kWhite);
  GameObject* tag = MakeRect(w, "Tag", prize, {0.5f, 0}, {0, -30}, {kPrizeSize, 76});
  AddImage(tag, art.Panel({kPrizeSize, 76}, 38), Rgb(0xff5f6d));
  AddLabel(FillRect(w, "Label", tag), "BIG PRIZE", kFontBold, 52, kWhite, 5);
  tp->bigPrizePanel = prize;

  // Nine chests, three by three: the first is the template the rest copy.
  const float dx = s.cellWidth + s.cellGap, dy = s.cellHeight + s.cellGap;
  GameObject* grid = MakeRect(w, "Chests", page, {0.5f, 0.5f}, {0, kGridY}, {3 * dx, 3 * dy});
  for (int i = 0; i < treasure::kChestCount; ++i) {
    // Fills rows from the top left, with y growing upwards: chest 0 lands at (-dx, dy) and chest 5
    // at (dx, 0), the right end of the middle row.
    const Vec2 pos{float(i % 3 - 1) * dx, float(1 - i / 3) * dy};
    tp->slots.emplace_back(BuildSlot(w, art, grid, i, pos, s));
  }

  // The button area along the bottom: the key row, the reward and next
  // buttons, the no-thanks button.
  GameObject* area = MakeRect(w, "ButtonArea", page, {0.5f, 0}, {0.5f, 0}, {0, 0}, {1080, kButtonAreaH});
  GameObject* keys = MakeRect(w, "KeyPanel", area, {0.5f, 1}, {0, kKeyRowY}, {420, 120});
  for (int i = 0; i < treasure::kKeyCount; ++i) {
    // Subtracting 1 centres a row of three: the keys sit at x = -130, 0 and 130, with 18 units
    // between icons 112 wide.
    GameObject* k = MakeRect(w, "Key", keys, {0.5f, 0.5f}, {float(i - 1) * 130, 0}, {112, 112});
    auto* tk = k->AddComponent<TreasureKey>();
    tk->offImg = IconImage(w, art, "Off", k, {0.5f, 0.5f}, {0, 0}, 112, Icon::key, Rgb(0x4a5a94, 0.75f));
    tk->onImg = IconImage(w, art, "On", k, {0.5f, 0.5f}, {0, 0}, 112, Icon::key);
    tk->SetOn(false);
    tp->keys.emplace_back(tk);
  }
  tp->keyPanel = keys;

  Button reward = PushButton(w, art, "RewardBtn", area, {0.5f, 1}, {0, kButtonY}, {600, 170}, kOrange);
  GameObject* caption = MakeRect(w, "Caption", reward.face, {0.5f, 0.5f}, {50, 0}, {460, 150});
  AddLabel(caption, "+3 KEYS", kFontBold, 74);
  IconImage(w, art, "Key", reward.face, {0, 0.5f}, {100, 0}, 104, Icon::key);
  tp->rewardBtn = reward.button;
  // Shares the reward button's place: one is for when keys run out with chests left, the other for
  // after the last chest.
  Button next = PushButton(w, art, "NextBtn", area, {0.5f, 1}, {0, kButtonY}, {560, 170}, kGreen, "NEXT", 84);
  tp->nextBtn = next.button;

  // A 9:16 screen (0.5625) takes the tall position and a 3:4 one (0.75) the wide one.
  const float noY = aspect <= 0.7f ? s.noThanksYTall : s.noThanksYWide;
  GameObject* no = MakeRect(w, "NoThanksBtn", area, {0.5f, 1}, {0, noY}, {420, 110});
  // The almost invisible image takes input over the full 420 by 110 area, so a tap beside the
  // letters still counts.
  AddImage(no, 0, Vec4(0, 0, 0, 0.001f), true);
  tp->noThanksBtn = no->AddComponent<UIButton>();
  tp->noThanksBtn->transition = UIButton::Transition::none;
  tp->noThanksLabel = AddLabel(FillRect(w, "Label", no), "NO, THANKS", kFontBold, 54, Vec4(1, 1, 1, 0.85f), 4);

  // Flying icons live on the icon root, over everything.
  const float spin = settings.flyIconRotateSpeed, unit = settings.flyIconUnit;
  // The world and the art are captured by reference and the icon root by pointer, so all three
  // must live as long as the page can ask for icons. Spin and unit are copied, since `settings` is
  // a parameter that may not outlast this call.
  tp->makeFlyIcon = [&w, &art, iconRoot, spin, unit]() -> FlyIcon* {
    GameObject* o = MakeRect(w, "FlyIcon", iconRoot, {0.5f, 0.5f}, {0, 0}, {90, 90});
    // A new icon stays inactive, so it does not show at the centre of the root before its flight
    // begins.
    o->SetActive(false);
    auto* f = o->AddComponent<FlyIcon>();
    f->rotateSpeed = spin;
    f->unit = unit;
    f->rotate = FillRect(w, "Rotate", o);
    f->coin = IconImage(w, art, "Coin", f->rotate, {0.5f, 0.5f}, {0, 0}, 90, Icon::coin);
    f->gem = IconImage(w, art, "Gem", f->rotate, {0.5f, 0.5f}, {0, 0}, 90, Icon::gem);
    return f;
  };
  w.EndBatch();
  return tp;
}

}  // namespace ri
