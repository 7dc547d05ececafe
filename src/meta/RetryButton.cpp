/*
 * Slides the retry button in or out from three conditions: the cover page, blocked edge buttons
 * and the purchase flag.
 */
#include "meta/RetryButton.h"

#include "core/G.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace ri {

void RetryButton::OnCreate() {
  slide_.Set(GetWorld(), UIRect::Of(&Object()), false);
  if (button) {
    button->onClick.Add([] {
      if (UIManager* ui = G::ui.Get()) ui->RetryLevel();
    });
  }
}

void RetryButton::SetHideByPurchase(bool hide) {
  _hideByPurchase = hide;
  Refresh();
}

void RetryButton::Refresh() {
  const UIManager* ui = G::ui.Get();
  // Without a UI manager, cover and block both count as off and the purchase flag alone decides.
  const bool cover = ui && ui->isCoverShow;
  const bool blocked = ui && ui->EdgeButtonsBlocked();
  slide_.To(GetWorld(), UIRect::Of(&Object()), !cover && !blocked && !_hideByPurchase);
}

}  // namespace ri
