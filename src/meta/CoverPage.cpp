/*
 * Puts up the title page, whose transparent back is one big button: BuildCoverPage makes the
 * parts, OnCreate ties the click to Press, and Press leaves the dismissal to UIManager.
 */
#include "meta/CoverPage.h"

#include <cmath>

#include "core/G.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIText.h"

namespace ri {

void CoverPage::OnCreate() {
  // A button assigned after this has run gets no click handler.
  if (button) button->onClick.Add([this] { Press(); });
}

void CoverPage::OnUiCreated() { Show(); }

void CoverPage::Press() {
  if (UIManager* ui = G::ui.Get()) ui->DismissCover();
}

void CoverPage::OnFrame() {
  if (!tapLabel) return;
  // A slow breath: 1.6 s a cycle.
  const float t = float(GetWorld().GetClock().time);
  // s swings between 0 and 1: at t = 0.4 s it is 1 (scale 1.07, alpha 1), at 1.2 s it is 0 (scale
  // 1, alpha 0.75).
  const float s = 0.5f + 0.5f * std::sin(t * 2 * kPi / 1.6f);
  tapLabel->Object().SetLocalScale(Vec3(1.0f + 0.07f * s));
  Vec4 c = tapLabel->Color();
  c.a = 0.75f + 0.25f * s;
  tapLabel->SetColor(c);
}

CoverPage* BuildCoverPage(World& w, GameObject* canvasRoot) {
  using namespace uikit;
  GameObject* page = FillRect(w, "CoverPage", canvasRoot);
  // Alpha 0 keeps the island visible behind the page.
  AddImage(page, 0, Vec4(1, 1, 1, 0), CoverPage::kTraits.takesInput);
  auto* cover = page->AddComponent<CoverPage>();
  cover->button = page->AddComponent<UIButton>();
  cover->button->transition = UIButton::Transition::none;
  GameObject* title = MakeRect(w, "Title", page, {0.5f, 0.74f}, {0, 0}, {1000, 420});
  UIText* t = AddLabel(title, "Rescue\nIsle", kFontTitle, 176, Rgb(0xfff4c2), 10);
  t->SetShadow({0, -14}, Rgb(kOutline, 0.45f));
  GameObject* tap = MakeRect(w, "TapToStart", page, {0.5f, 0.2f}, {0, 0}, {900, 120});
  cover->tapLabel = AddLabel(tap, "TAP TO START", kFontBold, 76, kWhite, 6);
  return cover;
}

}  // namespace ri
