#include "meta/SafeArea.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ri {

void SafeArea::Apply() {
  if (!rectTrans || !canvasScaler) return;
  // The whole reference layout fits the window: the side that would overflow
  // sets the scale, so a landscape or square window keeps the portrait
  // layout at full height (the HUD in the corners, the pages centred) and a
  // tall phone keeps it at full width.
  const Vec2 ref = canvasScaler->ReferenceResolution();
  const Vec2 px = canvasScaler->ScreenSize();
  canvasScaler->SetMatchWidthOrHeight(px.x * ref.y > px.y * ref.x ? 1.0f : 0.0f);
  const UIBox safe = canvasScaler->SafeArea();
  const Vec2 screen = canvasScaler->ScreenSize();
  // Pixels to canvas units, whichever side sets the scale.
  const float scale = canvasScaler->ScaleFactor();
  if (!(scale > 0)) return;
  const float toCanvas = 1.0f / scale;
  const Vec2 size = safe.Size() * toCanvas;
  // Centred on the safe area's centre.
  const Vec2 centre = (safe.Center() - screen * 0.5f) * toCanvas;
  rectTrans->SetAnchors(Vec2(0.5f), Vec2(0.5f));
  if (rectTrans->SizeDelta() != size) rectTrans->SetSizeDelta(size);
  if (rectTrans->AnchoredPosition() != centre) rectTrans->SetAnchoredPosition(centre);
}

}  // namespace ri
