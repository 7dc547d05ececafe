/*
 * Slides the skin shop button in and out at the screen edge. Show first runs Refresh, which may
 * set the record's hasOpenSkin, and then reads that flag to choose the target.
 */
#include "meta/SkinButton.h"

#include "core/G.h"
#include "meta/SkinRules.h"
#include "meta/UIManager.h"
#include "meta/record/Record.h"
#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIRect.h"

namespace ri {

void SkinButton::OnCreate() {
  if (button) button->onClick.Add([] {
      if (UIManager* ui = G::ui.Get()) ui->ShowSkinPage();
    });
}

void SkinButton::OnFirstFrame() {
  if (UIRect* r = UIRect::Of(&Object())) r->SetAnchoredX(kHiddenX);
  SetFaceShown(false);
}

void SkinButton::SetFaceShown(bool on) {
  // Out of sight it catches no taps (a stroke along the edge paints).
  if (button && button->Object().ActiveSelf() != on) button->Object().SetActive(on);
}

bool SkinButton::FaceShown() const { return button && button->Object().ActiveSelf(); }

void SkinButton::Refresh() {
  Record* rec = G::record;
  const SkinData* data = G::skinData;
  if (!rec || !data) return;
  // The flag is only ever set here, so the button stays available after the reason has passed.
  if (!rec->hasOpenSkin && skinrules::HasOpenReason(*rec, *data)) rec->SetHasOpenSkin();
  const bool badge = skinrules::BadgeOn(*rec, *data);
  if (warning && warning->ActiveSelf() != badge) warning->SetActive(badge);
}

void SkinButton::Show(bool b, bool immedi) {
  Refresh();
  UIRect* r = UIRect::Of(&Object());
  if (!r) return;
  r->SetAnchoredY(UIManager::bannerTopY + kAboveBanner);
  const bool in = b && G::record && G::record->hasOpenSkin;
  const float x = in ? kShownX : kHiddenX;
  TweenRunner& t = GetWorld().Tweens();
  // Stops the earlier slide, whose end might hide a face that is now coming in.
  t.Kill(tween_);
  // The face goes on before the slide in, but off only after the slide out has ended.
  if (in) SetFaceShown(true);
  if (immedi) {
    r->SetAnchoredX(x);
    if (!in) SetFaceShown(false);
    return;
  }
  const Ref<UIRect> ref(r);
  // Starts from the present x, so a slide reversed half-way does not jump.
  tween_ = t.Float(r->AnchoredPosition().x, x, kSlideTime,
                   [ref](float v) {
                     if (UIRect* rr = ref.Get()) rr->SetAnchoredX(v);
                   },
                   Ease::outCubic, &Object());
  if (!in) {
    const Ref<SkinButton> self(this);
    t.SetOnComplete(tween_, [self] {
      if (SkinButton* me = self.Get()) me->SetFaceShown(false);
    });
  }
}

}  // namespace ri
