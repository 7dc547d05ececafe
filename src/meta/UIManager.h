#pragma once
// The one top-level UI controller of the UI canvas: it owns the pages and
// the HUD, decides what shows at start and between levels, keeps the
// banner area in step with the pages, converts between world and UI
// positions and answers whether the pointer is over the UI. Registered as
// G.ui; lives for the whole run with its canvas.
//
// The banner may show only while the complete page is up and no skin,
// unlock or treasure page covers it; never during play.
#include <optional>

#include "meta/UISettings.h"
#include "platform/scene/Component.h"

namespace ri {

class Canvas;
class CompletePage;
class Confetti;
class CoverPage;
class FailedPage;
class RetryButton;
class SkipButton;
class TopBar;
class UIEvents;

class UIManager : public Component {
 public:
  std::string_view TypeName() const override { return "UIManager"; }

  // ---- references (found among the canvas's children when created) ----
  Canvas* canvas = nullptr;
  UIEvents* eventSystem = nullptr;
  TopBar* topBar = nullptr;
  CoverPage* coverPage = nullptr;
  CompletePage* completePage = nullptr;
  FailedPage* failedPage = nullptr;
  RetryButton* retryBtn = nullptr;
  SkipButton* skipBtn = nullptr;
  Confetti* completeCracker = nullptr;  // a completed level
  Confetti* cracker = nullptr;          // the sufferer picked up
  GameObject* waitForUsUI = nullptr;    // "play restarts from level 1" notice
  GameObject* bannerMask = nullptr;
  GameObject* bannerRef = nullptr;
  // Pages and parts of later features; each is shown by its own feature and
  // may be missing.
  GameObject* levelSelectUI = nullptr;
  GameObject* tutorUI = nullptr;
  GameObject* skinPage = nullptr;
  GameObject* unlockPage = nullptr;
  GameObject* skinBtn = nullptr;
  GameObject* vibrationSetUI = nullptr;
  GameObject* vibrationBtn = nullptr;
  GameObject* helpMeUI = nullptr;
  GameObject* treasurePage = nullptr;

  // ---- state ----
  bool isCoverShow = true;
  static inline float bannerTopY = 0;  // banner area height, canvas units
  bool isBannerShow = false;
  // The level's tutorial has been opened (a hint taken); a retry keeps it.
  bool tutorOpened = false;
  UISettings settings;

  // ---- interface ----
  // Every level start and retry.
  void GameStart(bool startAsNew);
  void ShowCompletePage(bool show);
  void RefreshShowBanner(bool isLoadNewAd);
  void RefreshMoney();
  void ShowCompleteCracker(bool show);
  void ShowPickSuffererCracker(bool show);
  // The pointer (first touch on a phone, else the mouse) is over the UI.
  bool IsOverUI();
  Vec2 WorldToUIPos(const Vec3& worldPos) const;
  // The ground point (y = 0) under a UI position; none when it misses.
  std::optional<Vec3> UIToWorldPos(Vec2 uiPos) const;

  // The cover page's tap.
  void DismissCover();
  // One more retry, and the level restarts as a retry.
  void RetryLevel();
  // Shows the treasure room when this build has one; false otherwise.
  bool ShowTreasurePage();
  void ToggleLevelSelect();

  bool IsSkinPageShown() const;
  bool IsUnlockPageShown() const;
  bool IsTreasurePageShown() const;
  bool IsCompletePageShown() const;
  // The level's tutorial is one always shown for free.
  bool IsTutorShownFree() const { return false; }
  bool BannerMaskShown() const;

 protected:
  void OnCreate() override;
  void OnDestroyed() override;

 private:
  void FindReferences();
  void RefreshBannerTopY();
  // The theme's accent on the retry button and the level pill.
  void ApplyThemeAccent();
};

}  // namespace ri
