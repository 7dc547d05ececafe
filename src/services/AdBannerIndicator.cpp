/*
 * Matches a placeholder rect to the banner by dividing AdManager's pixel sizes by the canvas
 * scale.
 */
#include "services/AdBannerIndicator.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"
#include "services/AdManager.h"

namespace ri {

void AdBannerIndicator::Refresh() {
  Canvas* canvas = _canvasScaler.Get();
  UIRect* rect = _imageBanner.Get();
  if (!canvas || !rect) return;
  // A scale of zero or less falls back to 1, avoiding division by zero.
  const float scale = canvas->ScaleFactor() > 0 ? canvas->ScaleFactor() : 1.0f;
  rect->SetSizeDelta(AdManager::BannerNativeSizePixels() / scale);
  rect->SetAnchoredPosition({0, AdManager::BannerRaisePixels() / scale});
}

}  // namespace ri
