/*
 * Runs a full-screen page that either offers a locked skin or presents one just gained.
 * PickLockedOne chooses the item, ShowSell offers it, and OnGetClick leads through
 * OnRewardVideoClosed to ShowUnlock, where the Present sequence grows the skin and then opens the
 * way out. Both modes share the sellTick timer, which OnFrame advances to reveal no-thanks, take
 * the offer or move on. The videoOffer_ number ties a video's answer to the offer that asked for
 * it.
 */
#include "meta/UnlockPage.h"

#include "actors/ShowPiece.h"
#include "core/G.h"
#include "meta/Confetti.h"
#include "meta/SkinButton.h"
#include "meta/SkinRules.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "meta/record/Record.h"
#include "platform/core/Device.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"
#include "services/AdManager.h"

namespace ri {

namespace {
// Accepts null, so a page lacking some of its parts still works, and calls SetActive only on a
// real change.
void SetShown(GameObject* o, bool on) {
  if (o && o->ActiveSelf() != on) o->SetActive(on);
}
void SetShown(UIButton* b, bool on) {
  if (b) SetShown(&b->Object(), on);
}
}  // namespace

void UnlockPage::OnCreate() {
  // The page-wide press is wired once for both modes; canDismiss decides whether it does anything.
  if (button) button->onClick.Add([this] { OnPagePress(); });
  if (getBtn) getBtn->onClick.Add([this] { OnGetClick(); });
  if (noThanksBtn) noThanksBtn->onClick.Add([this] { CloseAndGotoNext(); });
  if (playBtn) playBtn->onClick.Add([this] { CloseAndGotoNext(); });
  if (Confetti* c = confetti.Get()) c->Object().SetActive(false);
}

void UnlockPage::Show() {
  UIPage::Show();
  // Re-arms the one-shot guard in CloseAndGotoNext each time the page is shown.
  isGotoNextLevelPressed = false;
  if (UIManager* ui = G::ui.Get()) ui->RefreshShowBanner(true);
}

void UnlockPage::Hide() {
  UIPage::Hide();
  ++videoOffer_;  // a video answer arriving later belongs to no offer
  if (ShowPiece* sp = G::showPiece.Get()) sp->HideUnlockModel();
  if (UIManager* ui = G::ui.Get()) ui->RefreshShowBanner(true);
}

// Call this before ShowSell, which offers whatever sellLockedItem holds. On false the earlier item
// stays in place.
bool UnlockPage::PickLockedOne(SkinType preferType) {
  if (!G::record) return false;
  SkinPair pick;
  if (!skinrules::PickLockedOne(*G::record, preferType, random_, pick)) return false;
  sellLockedItem = {pick.type, pick.idx};
  return true;
}

void UnlockPage::ShowContainer(SkinType type, bool matte, int idx) {
  skinType = type;
  SetShown(rescuerContainer, type == SkinType::Rescuer);
  // The conditional yields a reference, so the index goes to the field of the shown kind and the
  // other kind keeps its own.
  SetShown(heliContainer, type == SkinType::Heli);
  (type == SkinType::Rescuer ? rescuerSkinIdx : heliSkinIdx) = idx;
  if (ShowPiece* sp = G::showPiece.Get()) sp->ShowUnlockModel(type == SkinType::Heli, idx, matte);
}

void UnlockPage::ShowSell() {
  currMode = Mode::sell;
  canDismiss = false;
  SetShown(tapHint, false);
  SetShown(sellContainer, true);
  SetShown(playBtn, false);
  SetShown(noThanksBtn, false);
  isGetBtnPressed = false;
  sellTick = 0;
  // A Present still running from an earlier unlock would otherwise bring up the play button or
  // allow a tap to dismiss during the offer.
  StopSequence(present_);
  Show();
  ShowContainer(sellLockedItem.skinType, true, sellLockedItem.index);
  // Present shrinks its container to kGrowFrom before growing it; an offer is shown at full size
  // from the start.
  for (GameObject* c : {rescuerContainer, heliContainer})
    if (c) c->SetLocalScale(1.0f);
  if (title) title->SetText(sellLockedItem.skinType == SkinType::Rescuer ? "NEW CHARACTER!" : "NEW HELICOPTER!");
}

void UnlockPage::OnGetClick() {
  // Both the button and the 7 s timer in OnFrame come here; the flag lets only the first through
  // for an offer.
  if (currMode != Mode::sell || isGetBtnPressed) return;
  isGetBtnPressed = true;
  if (Device::OnPhone() && AdManager::IsRewardedVideoReady()) {
    // If this offer is number 3, Hide raises the counter to 4, and an answer still carrying 3 is
    // dropped.
    const int offer = ++videoOffer_;
    // The callback may outlive the page, so it holds a Ref and checks it instead of capturing
    // `this`.
    const Ref<UnlockPage> self(this);
    AdManager::SetEventOnRewardedVideoClosed([self, offer](bool granted) {
      UnlockPage* page = self.Get();
      // The answer for an offer no longer shown grants nothing and shows nothing.
      if (!page || page->videoOffer_ != offer || !page->Shown() || page->currMode != Mode::sell) return;
      page->OnRewardVideoClosed(granted);
    });
    AdManager::ShowRewardedVideo();
    return;
  }
  // Off a phone, or with no video ready, the skin is granted straight away.
  OnRewardVideoClosed(true);
}

void UnlockPage::OnRewardVideoClosed(bool result) {
  if (!result) {
    // Only no-thanks remains for this offer.
    SetShown(getBtn, false);
    return;
  }
  Record* rec = G::record;
  // A copy, so the unlock and the presentation below work on the same item throughout.
  const LockedItem item = sellLockedItem;
  if (rec) {
    if (item.skinType == SkinType::Rescuer) {
      rec->UnlockRescuerSkin(item.index);
      rec->SetRescuerSkin(item.index);
    } else {
      rec->UnlockHeliSkin(item.index);
      rec->SetHeliSkin(item.index);
    }
  }
  if (LevelCommands* flow = G::Flow()) flow->DressSkins();
  ShowUnlock(item.skinType, item.index, true);
  if (LevelCommands* flow = G::Flow()) flow->RecordLastRewardADTime();
}

// `withPlayBtn` selects the way out: true gives a play button, confetti and the automatic move to
// the next level; false leaves the page up until it is tapped.
void UnlockPage::ShowUnlock(SkinType type, int unlockIdx, bool withPlayBtn) {
  currMode = Mode::unlock;
  canDismiss = false;
  SetShown(tapHint, false);
  showPlayBtn = withPlayBtn;
  SetShown(sellContainer, false);
  SetShown(noThanksBtn, false);
  // The timer is reused here for the automatic move on, so it must start again from 0.
  sellTick = 0;
  if (Confetti* c = confetti.Get()) c->Object().SetActive(withPlayBtn);
  SetShown(playBtn, false);
  if (title) title->SetText(type == SkinType::Rescuer ? "NEW CHARACTER!" : "NEW HELICOPTER!");
  Show();
  // Must precede Present, which reads the skinType set here to find its container.
  ShowContainer(type, false, unlockIdx);
  // Stops the earlier run first, so two sequences don't scale and reveal at the same time.
  StopSequence(present_);
  present_ = StartSequence(Present());
}

Task UnlockPage::Present() {
  GameObject* c = skinType == SkinType::Rescuer ? rescuerContainer : heliContainer;
  if (c) {
    c->SetLocalScale(kGrowFrom);
    co_await WaitTween{GetWorld().Tweens().Scale(c, Vec3(1), kGrowTime, Ease::outBack)};
  } else {
    // Without a container the wait is as long, so the controls appear at the same moment.
    co_await WaitSeconds{kGrowTime};
  }
  // Exactly one way out opens, and only after the growth: the play button or a tap anywhere.
  if (showPlayBtn) SetShown(playBtn, true);
  else canDismiss = true;
  SetShown(tapHint, canDismiss);
}

void UnlockPage::OnPagePress() {
  if (!canDismiss) return;
  Hide();
}

void UnlockPage::CloseAndGotoNext() {
  // Play, no-thanks and the 7 s timer all end here; without the guard two of them could call
  // NextLevel twice and skip a level.
  if (isGotoNextLevelPressed) return;
  isGotoNextLevelPressed = true;
  UIManager* ui = G::ui.Get();
  if (ui && ui->skinBtn) ui->skinBtn->Show(false, true);
  if (LevelCommands* flow = G::Flow()) flow->NextLevel();
}

void UnlockPage::OnFrame() {
  const float dt = GetWorld().GetClock().dt;
  if (radiation) radiation->SetLocalRotation(AngleAxis(kRaysSpeed * dt, {0, 0, 1}) * radiation->LocalRotation());
  if (currMode == Mode::sell) {
    const float before = sellTick;
    sellTick += dt;
    // Fires on the one frame that crosses the mark: 1.99 to 2.01 passes, and the next frame starts
    // above 2. A single long frame can cross both this mark and the 7 s one, so the two tests are
    // independent.
    if (before <= kNoThanksAfter && sellTick > kNoThanksAfter) {
      SetShown(noThanksBtn, true);
      if (UIText* l = noThanksLabel) {
        Vec4 c = l->Color();
        const Vec4 to = {c.r, c.g, c.b, 1};
        c.a = 0;
        l->SetColor(c);
        // The tween writes through a Ref, so it skips a label destroyed during the fade.
        const Ref<UIText> ref(l);
        GetWorld().Tweens().Vector(c, to, kNoThanksFade, [ref](const Vec4& v) {
          if (UIText* t = ref.Get()) t->SetColor(v);
        }, Ease::linear, &l->Object());
      }
    }
    if (before <= kAutoGetAfter && sellTick > kAutoGetAfter) OnGetClick();
  } else if (showPlayBtn) {
    // The count includes the 1 s growth, so the play button is up for about 6 s before the page
    // moves on.
    const float before = sellTick;
    sellTick += dt;
    if (before <= kAutoNextAfter && sellTick > kAutoNextAfter) CloseAndGotoNext();
  }
}

// ----------------------------------------------------------------- builder

UnlockPage* BuildUnlockPage(World& w, UIArt& art, GameObject* canvasRoot, float aspect, const ShowPiece* piece) {
  using namespace uikit;
  GameObject* page = FillRect(w, "UnlockPage", canvasRoot);
  AddImage(page, 0, Vec4(0.04f, 0.07f, 0.18f, 0.97f), true);
  auto* up = page->AddComponent<UnlockPage>();
  up->button = page->AddComponent<UIButton>();
  up->button->transition = UIButton::Transition::none;

  GameObject* rays = MakeRect(w, "Radiation", page, {0.5f, 0.5f}, {0, 120}, {1300, 1300});
  AddImage(rays, art.IconTexture(UIArt::Icon::star), Vec4(1, 0.85f, 0.35f, 0.16f));
  up->radiation = rays;
  // Both containers have the same place, size and texture; ShowContainer decides which one is
  // active.
  for (int k = 0; k < 2; ++k) {
    GameObject* c = MakeRect(w, k == 0 ? "RescuerContainer" : "HeliContainer", page, {0.5f, 0.5f}, {0, 100},
                             {1000, 1000});
    AddImage(c, piece ? piece->UnlockView() : 0, kWhite);
    (k == 0 ? up->rescuerContainer : up->heliContainer) = c;
  }
  GameObject* t = MakeRect(w, "Title", page, {0.5f, 1}, {0, -420}, {1040, 160});
  up->title = AddLabel(t, "NEW CHARACTER!", kFontTitle, 108, Rgb(0xffe066), 8);

  // A 9:16 screen (0.5625) counts as tall and puts the main button at 244.8889 + 120 = 364.8889; a
  // 3:4 one (0.75) puts it at 268.
  const bool tall = aspect <= 0.7f;
  const float getY = tall ? 244.8889f : 148.0f, noY = tall ? 120.4f : 50.0f;
  GameObject* sell = FillRect(w, "SellContainer", page);
  up->sellContainer = sell;
  Button get = PushButton(w, art, "GetBtn", sell, {0.5f, 0}, {0, getY + 120}, {560, 170}, kOrange, "GET IT", 76);
  up->getBtn = get.button;
  // Takes the get button's place. It hangs on the page and not on the sell container, because it
  // is shown after that container is hidden.
  Button play = PushButton(w, art, "PlayBtn", page, {0.5f, 0}, {0, getY + 120}, {560, 170}, kGreen, "PLAY", 80);
  up->playBtn = play.button;
  GameObject* no = MakeRect(w, "NoThanksBtn", page, {0.5f, 0}, {0, noY + 60}, {420, 100});
  // Practically invisible at alpha 0.001; it gives the button its area.
  AddImage(no, 0, Vec4(0, 0, 0, 0.001f), true);
  up->noThanksBtn = no->AddComponent<UIButton>();
  up->noThanksBtn->transition = UIButton::Transition::none;
  // The label on a child: one object draws one graphic, here the hit area.
  up->noThanksLabel = AddLabel(FillRect(w, "Label", no), "NO, THANKS", kFontBold, 52, Vec4(1, 1, 1, 0.85f), 4);

  GameObject* tap = MakeRect(w, "TapHint", page, {0.5f, 0}, {0, getY + 120}, {900, 100});
  AddLabel(tap, "TAP TO CONTINUE", kFontBold, 56, kWhite, 5);
  tap->SetActive(false);
  up->tapHint = tap;

  GameObject* conf = FillRect(w, "Confetti", page);
  up->confetti = conf->AddComponent<Confetti>();
  return up;
}

}  // namespace ri
