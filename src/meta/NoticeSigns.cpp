/*
 * Compares each predator's chasing state with the frame before and pops a mark over one that has
 * just begun. A frame first drops the watches of predators that are gone, then updates or adds
 * watches from the gimmick list, and last ages and moves the marks that are up. A watch's shownAt
 * is both the start time and the visible flag, and only Show and Hide change it.
 */
#include "meta/NoticeSigns.h"

#include <algorithm>

#include "core/G.h"
#include "core/Level.h"
#include "hazards/Predator.h"
#include "level/GimmickModule.h"
#include "level/records/Gimic.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "platform/scene/World.h"
#include "platform/ui/UIRect.h"

namespace ri {

size_t NoticeSigns::ShownCount() const {
  return size_t(std::count_if(watches_.begin(), watches_.end(), [](const Watch& w) { return w.shownAt >= 0; }));
}

Vec2 NoticeSigns::FirstShownPosition() const {
  for (const Watch& w : watches_)
    if (w.shownAt >= 0 && w.sign)
      if (UIRect* r = UIRect::Of(w.sign)) return r->AnchoredPosition();
  return Vec2(0);
}

void NoticeSigns::OnFrame() {
  const double now = GetWorld().GetClock().time;
  const Level* lv = G::level.Get();
  const bool live = lv && !lv->isGameWin && !lv->isGameLose && !lv->delayStart;
  // Predators that are gone give their signs back.
  for (size_t i = 0; i < watches_.size();) {
    if (watches_[i].who.Get()) {
      ++i;
      continue;
    }
    // Hidden before it joins the spares, so a spare sign is inactive. The index stays put after
    // the erase because the next watch moves into this place.
    Hide(watches_[i]);
    if (watches_[i].sign) spare_.push_back(watches_[i].sign);
    watches_.erase(watches_.begin() + std::ptrdiff_t(i));
  }
  const GimmickModule* gm = G::gimmick.Get();
  if (gm)
    for (const Ref<Gimic>& r : gm->list) {
      Gimic* g = r.Get();
      const auto* p = dynamic_cast<const IPredator*>(g);
      if (!p || g->IsDestroying()) continue;
      auto it = std::find_if(watches_.begin(), watches_.end(), [g](const Watch& w) { return w.who.Get() == g; });
      if (it == watches_.end()) {
        watches_.push_back(Watch{.who = r});
        it = watches_.end() - 1;
      }
      const bool chasing = p->IsChasing();
      // Only the change from not chasing to chasing shows a sign. The state is stored below even
      // when the level is not live, so a chase begun during the delayed start brings no late sign.
      if (chasing && !it->chasing && live) Show(*it, now);
      it->chasing = chasing;
    }
  const UIManager* ui = G::ui.Get();
  for (Watch& w : watches_) {
    if (w.shownAt < 0) continue;
    const Gimic* g = w.who.Get();
    if (!live || !g || now - w.shownAt >= showTime) {
      Hide(w);
      continue;
    }
    // With 1.2 and 0.25 the shrink starts at 0.95 s and ends as Hide comes at 1.2 s.
    if (!w.shrinking && now - w.shownAt >= showTime - popTime) {
      w.shrinking = true;
      GetWorld().Tweens().Scale(w.sign, Vec3(0.2f), popTime, Ease::inBack);
    }
    if (UIRect* rect = UIRect::Of(w.sign); rect && ui)
      rect->SetAnchoredPosition(ui->WorldToUIPos(g->Object().Position() + Vec3(0, height, 0)));
  }
}

void NoticeSigns::Show(Watch& w, double now) {
  if (!w.sign) {
    if (!spare_.empty()) {
      w.sign = spare_.back();
      spare_.pop_back();
    } else {
      w.sign = MakeSign();
    }
  }
  w.shownAt = now;
  w.shrinking = false;
  w.sign->SetActive(true);
  // A reused sign was left shrunken, so its scale is reset before the pop.
  w.sign->SetLocalScale(Vec3(0.3f));
  GetWorld().Tweens().Scale(w.sign, Vec3(1), popTime, Ease::outBack);
}

void NoticeSigns::Hide(Watch& w) {
  w.shownAt = -1;
  w.shrinking = false;
  if (w.sign) w.sign->SetActive(false);
}

GameObject* NoticeSigns::MakeSign() {
  using namespace uikit;
  // The pivot is at the bottom centre, so the mark stands on the point it follows.
  GameObject* sign = MakeRect(GetWorld(), "NoticeSign", &Object(), {0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {120, 170});
  AddLabel(FillRect(GetWorld(), "Mark", sign), "!", kFontBold, 150, Rgb(0xff4a3d), 9);
  sign->SetActive(false);
  return sign;
}

NoticeSigns* BuildNoticeSigns(World& w, GameObject* layer, float showTime, float popTime) {
  GameObject* holder = uikit::FillRect(w, "NoticeSigns", layer);
  auto* s = holder->AddComponent<NoticeSigns>();
  s->showTime = showTime;
  s->popTime = popTime;
  return s;
}

}  // namespace ri
