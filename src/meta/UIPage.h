#pragma once
// A page of the game's UI: one full-screen layer over the island that the UI
// manager shows and hides as a whole (the cover, the completion page, the
// shop, the treasure room, ...). The HUD and the edge buttons are not pages.
//
// A page says three things about itself (its PageTraits), and the UI manager
// computes the banner and the HUD from the pages that are up, so no page
// knows of another:
//   - banner: whether the ad banner may show under it (the completion page),
//     must not show while it is up (the shop, the unlock page, the treasure
//     room), or neither;
//   - coversHud: the HUD's key slots and level button hide while it is up;
//   - takesInput: its back catches every tap, so nothing under it is pressed.
//
// Adding a page:
//   1. a PageId below, and a file pair meta/<Name>Page.h/.cpp with a class
//      deriving from UIPage (its kTraits, Traits() returning them, and what
//      it does) and its builder Build<Name>Page(w, art, canvasRoot, ...);
//   2. one call of the builder in BuildGameUIScene (meta/GameUI.cpp), at its
//      place in the drawing order (later is drawn on top).
// The UI manager finds every page on its canvas when it is created (hidden
// unless the page says otherwise, see OnUiCreated); a page made later joins
// with UIManager::AddPage. The page reaches the level flow through
// G::Flow() (core/LevelUiPort.h) and the rest of the UI through G.ui.
#include <span>

#include "platform/scene/Component.h"

namespace ri {

enum class PageId { cover, complete, failed, skins, unlock, swipe, treasure, levelSelect, tutor };

enum class PageBanner {
  none,   // has no say
  shows,  // the banner may show while this page is up
  hides,  // the banner never shows while this page is up
};

struct PageTraits {
  PageId id = PageId::cover;
  PageBanner banner = PageBanner::none;
  bool coversHud = false;
  bool takesInput = false;
  // Closed at every level start and retry.
  bool closesOnLevelStart = false;
};

// The traits of the pages still to be built, as the banner and HUD rules
// have them (a new page class takes its kTraits from here):
// the shop and the treasure room cover the HUD; those two and the unlock page
// keep the banner away; the unlock page, the treasure room and the level
// select close when a level starts.
inline constexpr PageTraits kSkinsPageTraits{
    .id = PageId::skins, .banner = PageBanner::hides, .coversHud = true, .takesInput = true};
inline constexpr PageTraits kUnlockPageTraits{.id = PageId::unlock,
                                              .banner = PageBanner::hides,
                                              .coversHud = false,
                                              .takesInput = true,
                                              .closesOnLevelStart = true};
inline constexpr PageTraits kTreasurePageTraits{.id = PageId::treasure,
                                                .banner = PageBanner::hides,
                                                .coversHud = true,
                                                .takesInput = true,
                                                .closesOnLevelStart = true};
inline constexpr PageTraits kLevelSelectPageTraits{
    .id = PageId::levelSelect, .takesInput = true, .closesOnLevelStart = true};
inline constexpr PageTraits kTutorPageTraits{.id = PageId::tutor};

class UIPage : public Component {
 public:
  virtual PageTraits Traits() const = 0;
  PageId Id() const { return Traits().id; }

  bool Shown() const;
  // Shows or hides the whole page; a page with more to do overrides them.
  virtual void Show();
  virtual void Hide();
  // The UI manager has just found the page: it starts hidden.
  virtual void OnUiCreated();
};

// ---- the rules over the pages (a page up or not, with its traits) ----
struct PageState {
  PageTraits traits;
  bool shown = false;
};
// The banner shows while a page that shows it is up and no page that hides
// it is.
bool BannerAllowed(std::span<const PageState> pages);
// The HUD's key slots and level button hide while a page covering them is up.
bool HudCovered(std::span<const PageState> pages);
// The edge buttons (retry, hint) hide while a page that takes input is up:
// nothing under it can be pressed, so nothing under it is offered.
bool EdgeButtonsBlocked(std::span<const PageState> pages);

}  // namespace ri
