#include "meta/UIManager.h"

#include "actors/HelpMeUI.h"
#include "platform/ui/UIRect.h"
#include "core/G.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "meta/CompletePage.h"
#include "meta/Confetti.h"
#include "meta/CoverPage.h"
#include "meta/FailedPage.h"
#include "meta/record/Record.h"
#include "meta/RetryButton.h"
#include "meta/SkipButton.h"
#include "meta/TopBar.h"
#include "level/Theme.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/components/RenderSystem.h"
#include "platform/components/SceneCamera.h"
#include "platform/core/Device.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ScreenProjector.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIPointer.h"
#include "services/AdManager.h"

namespace ri {

namespace {

bool Shown(const GameObject* o) { return o && o->ActiveSelf(); }
void SetShown(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}
template <class T>
T* Find(GameObject& root) {
  return root.GetComponentInChildren<T>(true);
}

}  // namespace

void UIManager::FindReferences() {
  GameObject& root = Object();
  canvas = root.GetComponent<Canvas>();
  if (!eventSystem) eventSystem = Find<UIEvents>(root);
  topBar = Find<TopBar>(root);
  coverPage = Find<CoverPage>(root);
  completePage = Find<CompletePage>(root);
  failedPage = Find<FailedPage>(root);
  retryBtn = Find<RetryButton>(root);
  skipBtn = Find<SkipButton>(root);
  waitForUsUI = root.FindDescendant("WaitForUsUI");
  if (!helpMeUI) helpMeUI = root.FindDescendant("HelpMeUI");
  bannerMask = root.FindDescendant("BannerMask");
  bannerRef = root.FindDescendant("ImageBannerRef");
  if (GameObject* c = root.FindDescendant("Cracker")) cracker = c->GetComponent<Confetti>();
  if (GameObject* c = root.FindDescendant("CompleteCracker")) completeCracker = c->GetComponent<Confetti>();
}

void UIManager::OnCreate() {
  G::ui = this;
  FindReferences();
  for (GameObject* o : {levelSelectUI, vibrationSetUI, treasurePage, tutorUI, waitForUsUI, skinPage, unlockPage,
                        bannerMask, bannerRef})
    SetShown(o, false);
  if (completePage) SetShown(&completePage->Object(), false);
  if (completeCracker) SetShown(&completeCracker->Object(), false);
  if (cracker) SetShown(&cracker->Object(), false);
  if (topBar) SetShown(&topBar->Object(), false);
  if (coverPage) SetShown(&coverPage->Object(), true);
  isCoverShow = true;
  RefreshBannerTopY();
  SetShown(vibrationBtn, false);
}

void UIManager::RefreshBannerTopY() {
  const float scale = canvas && canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  bannerTopY = (AdManager::BannerNativeSizePixels().y + AdManager::BannerRaisePixels()) / scale;
}

void UIManager::OnDestroyed() {
  if (G::ui == Ref<UIManager>(this)) G::ui.Reset();
}

void UIManager::GameStart(bool startAsNew) {
  ShowCompletePage(false);
  ShowCompleteCracker(false);
  if (helpMeUI)
    if (HelpMeUI* h = helpMeUI->GetComponent<HelpMeUI>()) h->Clear();
  SetShown(levelSelectUI, false);
  if (topBar && G::levelManager) topBar->SetLevelIdx(G::levelManager->GetCurrentLevelIdx());
  StopAllSequences();
  if (startAsNew) tutorOpened = false;
  if (retryBtn) retryBtn->SetHideByPurchase(false);
  if (skipBtn) skipBtn->Refresh();
  SetShown(unlockPage, false);
  SetShown(treasurePage, false);
  ApplyThemeAccent();
}

void UIManager::ApplyThemeAccent() {
  const Vec4 accent = settings.Accent(G::theme ? G::theme->index : 0);
  if (retryBtn) {
    if (GameObject* face = retryBtn->Object().FindDescendant("Face"))
      if (UIImage* img = face->GetComponent<UIImage>()) img->SetColor(accent);
    if (GameObject* base = retryBtn->Object().FindDescendant("Base"))
      if (UIImage* img = base->GetComponent<UIImage>())
        img->SetColor({accent.r * 0.62f, accent.g * 0.62f, accent.b * 0.62f, accent.a});
  }
  // Pills: a deep, translucent shade of the accent.
  const Vec4 pill{accent.r * 0.18f, accent.g * 0.18f, accent.b * 0.22f + 0.04f, 0.6f};
  if (topBar && topBar->levelBtn)
    if (UIImage* img = topBar->levelBtn->Object().GetComponent<UIImage>()) img->SetColor(pill);
}

void UIManager::ShowCompletePage(bool show) {
  if (show) {
    // The canvas has its real size by now.
    RefreshBannerTopY();
    if (completePage) completePage->Show();
    const bool restart = G::levelManager && G::levelManager->IsNeedRestartFromLevel1();
    if (waitForUsUI) {
      if (UIRect* r = UIRect::Of(waitForUsUI); r && restart) r->SetAnchoredY(bannerTopY * 0.5f + 560);
      SetShown(waitForUsUI, restart);
    }
    SetShown(skinBtn, true);
    if (skipBtn) skipBtn->Refresh();
    ShowCompleteCracker(true);
    isBannerShow = true;
  } else {
    if (completePage && completePage->Object().ActiveSelf()) completePage->Hide();
    SetShown(waitForUsUI, false);
    ShowPickSuffererCracker(false);
    SetShown(skinBtn, false);
    if (retryBtn) retryBtn->SetHideByPurchase(false);
    isBannerShow = false;
  }
  RefreshShowBanner(true);
}

void UIManager::RefreshShowBanner(bool isLoadNewAd) {
  const bool allowed = isBannerShow && !IsSkinPageShown() && !IsUnlockPageShown() && !IsTreasurePageShown();
  if (UIRect* r = bannerMask ? UIRect::Of(bannerMask) : nullptr) r->SetHeight(bannerTopY);
  SetShown(bannerMask, allowed);
  if (!Device::OnPhone()) return;
  if (allowed) AdManager::ShowBanner();
  else AdManager::HideBanner(isLoadNewAd);
}

void UIManager::RefreshMoney() {
  if (!topBar || !G::record) return;
  topBar->SetGemCount(G::record->gemCount());
  topBar->SetCoinCount(G::record->coinCount());
  topBar->SetKeyCount(G::record->keyCount());
}

void UIManager::ShowCompleteCracker(bool show) {
  if (completeCracker) SetShown(&completeCracker->Object(), show);
}

void UIManager::ShowPickSuffererCracker(bool show) {
  if (cracker) SetShown(&cracker->Object(), show);
}

bool UIManager::IsOverUI() {
  if (!eventSystem) return false;
  const UIPointer& p = eventSystem->Pointer();
  if (Device::OnPhone() && p.fingerId != UIPointer::kMouse) return eventSystem->IsPointerOverUI(p.fingerId);
  return eventSystem->IsPointerOverUI(UIPointer::kMouse);
}

Vec2 UIManager::WorldToUIPos(const Vec3& worldPos) const {
  const SceneCamera* cam = GetWorld().System<RenderSystem>().MainCamera();
  if (!cam || !canvas) return Vec2(0);
  return canvas->WorldToUI(CameraScreenProjector(cam->camera), worldPos);
}

std::optional<Vec3> UIManager::UIToWorldPos(Vec2 uiPos) const {
  const SceneCamera* cam = GetWorld().System<RenderSystem>().MainCamera();
  if (!cam || !canvas) return std::nullopt;
  return canvas->UIToWorld(CameraScreenProjector(cam->camera), uiPos);
}

void UIManager::DismissCover() {
  if (!isCoverShow) return;
  if (coverPage) SetShown(&coverPage->Object(), false);
  isCoverShow = false;
  if (topBar) {
    SetShown(&topBar->Object(), true);
    topBar->RefreshLevelIsShow();
  }
  if (retryBtn) retryBtn->Refresh();
  const int idx = G::levelManager ? G::levelManager->GetCurrentLevelIdx() : 0;
  if (skipBtn && idx != 1 && idx != 2) skipBtn->Refresh();
  RefreshMoney();
}

void UIManager::RetryLevel() {
  Level* lv = G::level.Get();
  if (!lv || lv->isGameWin) return;
  lv->Retry();
}

bool UIManager::ShowTreasurePage() {
  if (!treasurePage) return false;
  SetShown(treasurePage, true);
  if (topBar) topBar->RefreshLevelIsShow();
  RefreshShowBanner(true);
  return true;
}

void UIManager::ToggleLevelSelect() {
  if (!levelSelectUI) return;
  SetShown(levelSelectUI, !levelSelectUI->ActiveSelf());
  SetShown(vibrationSetUI, false);
}

bool UIManager::IsSkinPageShown() const { return Shown(skinPage); }
bool UIManager::IsUnlockPageShown() const { return Shown(unlockPage); }
bool UIManager::IsTreasurePageShown() const { return Shown(treasurePage); }
bool UIManager::IsCompletePageShown() const { return completePage && Shown(&completePage->Object()); }
bool UIManager::BannerMaskShown() const { return Shown(bannerMask); }

}  // namespace ri
