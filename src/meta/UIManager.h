#pragma once
// The one top-level UI controller of the UI canvas: it owns the pages and
// the HUD, decides what shows at start and between levels, keeps the
// banner area in step with the pages, converts between world and UI
// positions and answers whether the pointer is over the UI. Registered as
// G.ui; lives for the whole run with its canvas.
//
// The pages are a list (meta/UIPage.h); the banner and the HUD follow the
// pages that are up: the banner may show only while the complete page is up
// and no skin, unlock or treasure page covers it; never during play. Below
// the UI, the level flow and the level modules reach it through the level
// port (core/LevelUiPort.h, G::levelUi), never through this header.
#include <optional>
#include <vector>

#include "core/LevelUiPort.h"
#include "meta/UIPage.h"
#include "meta/UISettings.h"
#include "platform/scene/GameObject.h"

namespace ri {

class Canvas;
class CompletePage;
class Confetti;
class CoverPage;
class FailedPage;
class RetryButton;
class SkinButton;
class SkinPage;
class SkipButton;
class UnlockPage;
class TopBar;
class TutorUI;
class TreasurePage;
class UIEvents;

class UIManager : public Component, public LevelUi {
 public:
  std::string_view TypeName() const override { return "UIManager"; }

  // ---- parts (found among the canvas's children when created) ----
  Ref<Canvas> canvas;
  Ref<UIEvents> eventSystem;
  Ref<TopBar> topBar;
  Ref<RetryButton> retryBtn;
  Ref<SkipButton> skipBtn;
  Ref<Confetti> completeCracker;  // a completed level
  Ref<Confetti> cracker;          // the sufferer picked up
  ObjRef waitForUsUI;             // "play restarts from level 1" notice
  ObjRef bannerMask;
  ObjRef bannerRef;
  ObjRef helpMeUI;                // the help-sign layer
  Ref<SkinButton> skinBtn;  // the skin shop's button beside the complete page
  // Parts of later features; each is shown by its own feature and may be missing.
  ObjRef vibrationSetUI;
  ObjRef vibrationBtn;

  // ---- pages (meta/UIPage.h), in drawing order ----
  // The two pages the level flow itself drives; both are in the list too.
  Ref<CoverPage> coverPage;
  Ref<CompletePage> completePage;
  // The skin shop and the unlock page (may be missing).
  Ref<SkinPage> skinPage;
  Ref<UnlockPage> unlockPage;
  Ref<TreasurePage> treasurePage;  // (may be missing)
  Ref<FailedPage> failedPage;
  // The tutorial overlay (may be missing): its open flag is the game's one.
  Ref<TutorUI> tutorUI;
  // A page made after the UI manager: it joins the list on top and starts
  // as the page says (OnUiCreated).
  void AddPage(UIPage* page);
  const std::vector<Ref<UIPage>>& Pages() const { return pages_; }
  UIPage* FindPage(PageId id) const;
  bool IsPageShown(PageId id) const;
  // The rules of meta/UIPage.h over the pages as they are now.
  bool BannerAllowed() const;
  bool HudCovered() const;
  bool EdgeButtonsBlocked() const;
  // The retry and hint buttons slide in or out as the pages now say.
  void RefreshEdgeButtons();

  // ---- state ----
  bool isCoverShow = true;
  static inline float bannerTopY = 0;  // banner area height, canvas units
  // The completion state is up (set with the complete page; the banner
  // itself follows the pages that are up).
  bool isBannerShow = false;
  UISettings settings;

  // ---- the level port's UI side (core/LevelUiPort.h) ----
  void GameStart(bool startAsNew) override;
  void RefreshMoney() override;
  void OnReachSufferer() override { ShowPickSuffererCracker(true); }
  bool OfferSale(int levelIdx) override;
  void OnLevelComplete() override;
  // A page that holds the player (the sale, the shop, the treasure room) is up.
  bool HoldingPageUp() const;
  void OnLevelLost() override;
  bool IsCoverShown() const override { return isCoverShow; }
  void PopCounter(Counter counter, int keySlot) override;
  std::optional<Vec3> CounterWorldPos(Counter counter, int keySlot, float disToCam) const override;
  void ShowHelpSign(Vec2 canvasPos, float dirH, float dirV) override;
  void ShowPraise(std::string_view word, const Vec3& worldPos) override;

  // ---- interface ----
  void ShowCompletePage(bool show);
  void RefreshShowBanner(bool isLoadNewAd);
  void ShowCompleteCracker(bool show);
  void ShowPickSuffererCracker(bool show);
  // The pointer (first touch on a phone, else the mouse) is over the UI.
  bool IsOverUI();
  Vec2 WorldToUIPos(const Vec3& worldPos) const;
  // The ground point (y = 0) under a UI position; none when it misses.
  std::optional<Vec3> UIToWorldPos(Vec2 uiPos) const;

  // The cover page's tap.
  void DismissCover();
  // One more retry, and the level restarts as a retry (not once it is won).
  void RetryLevel();
  // Shows the treasure room in place of the complete page when this build
  // has one; false otherwise.
  bool ShowTreasurePage();
  bool IsTreasurePageShown() const { return IsPageShown(PageId::treasure); }
  void ToggleLevelSelect();

  bool IsCompletePageShown() const { return IsPageShown(PageId::complete); }
  bool IsSkinPageShown() const { return IsPageShown(PageId::skins); }
  bool IsUnlockPageShown() const { return IsPageShown(PageId::unlock); }
  // The skin button's press (and the developer's level select).
  void ShowSkinPage();
  // The level's tutorial is one always shown for free.
  bool IsTutorShownFree() const;
  // The level's tutorial is open (shown for free or a hint taken); a retry
  // keeps it, a new start closes it.
  bool IsTutorOpen() const;
  // A granted hint: the tutorial opens for this level and its retries.
  void OpenTutor();
  bool BannerMaskShown() const;

 protected:
  void OnCreate() override;
  void OnFrame() override;
  void OnDestroyed() override;

 private:
  void FindReferences();
  void RefreshBannerTopY();
  // The canvas is laid out on the screen's short side: a window wider than
  // the portrait reference keeps the portrait pages whole, centred.
  void FitCanvas();
  // The theme's accent on the retry button and the level pill.
  void ApplyThemeAccent();
  std::vector<PageState> PageStates() const;

  std::vector<Ref<UIPage>> pages_;
  size_t praiseCount_ = 0;  // praise words shown this run
};

}  // namespace ri
