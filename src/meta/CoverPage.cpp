/*
 * Passes a press of the page's button to the UI manager, which dismisses the cover, and pulses the
 * tap label each frame from the world clock.
 */
#include "meta/CoverPage.h"

#include <cmath>

#include "core/G.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace ri {

void CoverPage::OnCreate() {
  if (button) button->onClick.Add([this] { Press(); });
}

void CoverPage::Press() {
  if (UIManager* ui = G::ui.Get()) ui->DismissCover();
}

void CoverPage::OnFrame() {
  if (!tapLabel) return;
  // A slow breath: 1.6 s a cycle.
  const float t = float(GetWorld().GetClock().time);
  // s swings between 0 and 1, taking the label's scale from 1 to 1.07 and its alpha from 0.75 to 1
  // together.
  const float s = 0.5f + 0.5f * std::sin(t * 2 * kPi / 1.6f);
  tapLabel->Object().SetLocalScale(Vec3(1.0f + 0.07f * s));
  Vec4 c = tapLabel->Color();
  c.a = 0.75f + 0.25f * s;
  tapLabel->SetColor(c);
}

}  // namespace ri
