/*
 * Moves a rect's anchored x between two positions, by tween or at once. Both ways record the
 * target state and kill the running tween, so just one movement drives the rect.
 */
#include "meta/EdgeSlide.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"

namespace ri {

void EdgeSlide::To(World& w, UIRect* rect, bool show) {
  // Until started_ is set, shown_ says nothing about the real position, so a first call to hide
  // still runs.
  if (!rect || (started_ && show == shown_)) return;
  started_ = true;
  shown_ = show;
  w.Tweens().Kill(tween_);
  const Ref<UIRect> ref(rect);
  tween_ = w.Tweens().Float(rect->AnchoredPosition().x, show ? shownX : hiddenX, kTime,
                            [ref](float x) {
                              if (UIRect* r = ref.Get()) r->SetAnchoredX(x);
                            },
                            Ease::outCubic, &rect->Object());
}

void EdgeSlide::Set(World& w, UIRect* rect, bool show) {
  if (!rect) return;
  started_ = true;
  shown_ = show;
  w.Tweens().Kill(tween_);
  rect->SetAnchoredX(show ? shownX : hiddenX);
}

}  // namespace ri
