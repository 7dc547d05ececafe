/*
 * Switches a page through its object's active flag, telling the UI manager after each change so
 * the edge buttons follow, and answers the banner, HUD and button rules from the pages' states.
 */
#include "meta/UIPage.h"

#include "core/G.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"

namespace ri {

bool UIPage::Shown() const { return Object().ActiveSelf(); }

void UIPage::Show() {
  Object().SetActive(true);
  if (UIManager* ui = G::ui.Get()) ui->RefreshEdgeButtons();
}

void UIPage::Hide() {
  Object().SetActive(false);
  if (UIManager* ui = G::ui.Get()) ui->RefreshEdgeButtons();
}

void UIPage::OnUiCreated() { Object().SetActive(false); }

// One shown page that hides the banner outweighs any that ask for it, whatever their order; with
// no page up the answer is false.
bool BannerAllowed(std::span<const PageState> pages) {
  bool asked = false;
  for (const PageState& p : pages) {
    if (!p.shown) continue;
    if (p.traits.banner == PageBanner::hides) return false;
    if (p.traits.banner == PageBanner::shows) asked = true;
  }
  return asked;
}

bool HudCovered(std::span<const PageState> pages) {
  for (const PageState& p : pages)
    if (p.shown && p.traits.coversHud) return true;
  return false;
}

bool EdgeButtonsBlocked(std::span<const PageState> pages) {
  for (const PageState& p : pages)
    if (p.shown && p.traits.takesInput) return true;
  return false;
}

}  // namespace ri
