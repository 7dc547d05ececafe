/*
 * Runs the short life of a floating word, from Setup through the Rise sequence to its own
 * destruction. Rise moves the text's object while OnFrame places the sign's own rect, so the sign
 * can rise and follow a world point together.
 */
#include "meta/WordSign.h"

#include "core/G.h"
#include "meta/UIManager.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"
#include "platform/ui/UIText.h"

namespace ri {

void WordSign::Setup(std::string_view str) {
  if (text) {
    text->SetText(str);
    // Other words keep the font size they had.
    if (str == "Good!") text->SetFontSize(40);
    else if (str == "Excellent!") text->SetFontSize(50);
  }
  StartSequence(Rise());
}

Task WordSign::Rise() {
  // Without a text there is nothing to move, and the sign goes after 0.2 s.
  if (text) {
    const TweenHandle t = GetWorld().Tweens().MoveLocalY(&text->Object(), 50, 0.4f);
    co_await WaitTween{t};
  }
  co_await WaitSeconds{0.2};
  GetWorld().Destroy(&Object());
}

void WordSign::OnFrame() {
  if (!followWorldPos) return;
  UIManager* ui = G::ui.Get();
  UIRect* r = UIRect::Of(&Object());
  if (!ui || !r) return;
  const Vec2 p = ui->WorldToUIPos(worldPos);
  r->SetAnchoredPosition(p + Vec2(0, 150));
}

}  // namespace ri
