/*
 * Shows a word that follows a world point, pops in, rises and destroys itself. Two motions are
 * split over two objects: Follow places the sign each frame, while Rise moves and scales its label
 * child, so neither overwrites the other.
 */
#include "meta/WordSign.h"

#include "core/G.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

void WordSign::Setup(std::string_view str) {
  if (text) {
    text->SetText(str);
    // Other words keep the size the label was built with, 50 from BuildWordSign.
    if (str == "Good!") text->SetFontSize(40);
    else if (str == "Excellent!") text->SetFontSize(50);
  }
  StartSequence(Rise());
}

Task WordSign::Rise() {
  if (text) {
    // Bounces in (from a small size, past full and back) while it rises.
    text->Object().SetLocalScale(Vec3(kPopFrom));
    GetWorld().Tweens().Scale(&text->Object(), Vec3(1), kPopTime, Ease::outBack);
    const TweenHandle t = GetWorld().Tweens().MoveLocalY(&text->Object(), 50, 0.4f);
    // Only the 0.4 s rise is awaited, since the 0.3 s pop ends within it.
    co_await WaitTween{t};
  }
  co_await WaitSeconds{0.2};
  // About 0.6 s after Setup the object goes, so pointers from BuildWordSign must not be kept
  // beyond that.
  GetWorld().Destroy(&Object());
}

void WordSign::OnFrame() { Follow(); }

void WordSign::Follow() {
  if (!followWorldPos) return;
  UIManager* ui = G::ui.Get();
  UIRect* r = UIRect::Of(&Object());
  if (!ui || !r) return;
  const Vec2 p = ui->WorldToUIPos(worldPos);
  r->SetAnchoredPosition(p + Vec2(0, 150));
}

WordSign* BuildWordSign(World& w, GameObject* parent, std::string_view text, const Vec3& worldPos) {
  GameObject* sign = uikit::MakeRect(w, "WordSign", parent, {0.5f, 0.5f}, {0, 0}, {700, 140});
  GameObject* label = uikit::FillRect(w, "Text", sign);
  auto* word = sign->AddComponent<WordSign>();
  word->text = uikit::AddLabel(label, text, uikit::kFontBold, 50);
  word->worldPos = worldPos;
  word->followWorldPos = true;
  word->Follow();  // in place from its first drawn frame, not at the canvas centre
  word->Setup(text);
  return word;
}

}  // namespace ri
