/*
 * Leaves fading dots along the painted path, using a fixed ring of images. Each frame OnFrame
 * polls the paint module's last point, has Lay place a dot if the point is far enough from the
 * previous dot, then ages the active ones and hides those past their life.
 */
#include "meta/FingerTrail.h"

#include "core/G.h"
#include "meta/UIArt.h"
#include "meta/UIKit.h"
#include "meta/UIManager.h"
#include "navigation/PaintModule.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri {

int FingerTrail::Shown() const {
  int n = 0;
  for (const UIImage* d : dots)
    if (d && d->Object().ActiveSelf()) ++n;
  return n;
}

void FingerTrail::Lay(Vec2 at) {
  UIImage* d = dots[size_t(next_)];
  age_[size_t(next_)] = 0.0f;
  // Slot 15 is followed by 0, so when all are showing the oldest dot is moved to the new place.
  // Stepping on before the null check keeps an empty slot from blocking the ring.
  next_ = (next_ + 1) % kDots;
  if (!d) return;
  GameObject& o = d->Object();
  if (UIRect* r = UIRect::Of(&o)) r->SetAnchoredPosition(at);
  o.SetLocalScale(Vec3(1.0f));
  d->SetAlpha(alpha);
  o.SetActive(true);
}

void FingerTrail::OnFrame() {
  // The painting module keeps the last point whose stroke changed the
  // ground: a new one is the finger painting on.
  if (const PaintModule* paint = G::paint.Get()) {
    const Vec3 p = paint->tempMouseWorldPos;
    if (p != lastPainted_) {
      lastPainted_ = p;
      if (const UIManager* ui = G::ui.Get()) {
        const Vec2 at = ui->WorldToUIPos(p);
        // last_ changes only when a dot is laid, so small moves add up: at spacing 18, straight
        // steps of 7 units lay the next dot on the third, at 21.
        if (!hasLast_ || glm::length(at - last_) >= spacing) {
          Lay(at);
          last_ = at;
          hasLast_ = true;
        }
      }
    }
  }
  const float dt = GetWorld().GetClock().dt;
  for (int i = 0; i < kDots; ++i) {
    UIImage* d = dots[size_t(i)];
    if (!d || !d->Object().ActiveSelf()) continue;
    float& age = age_[size_t(i)];
    age += dt;
    if (age >= life) {
      d->Object().SetActive(false);
      continue;
    }
    // k falls from 1 to 0; at half life a dot of alpha 0.75 has opacity 0.375 and scale 0.75.
    const float k = 1.0f - age / life;
    d->SetAlpha(alpha * k);
    d->Object().SetLocalScale(Vec3(0.5f + 0.5f * k));
  }
  // A pause in the painting starts the next stroke's trail afresh.
  if (Shown() == 0) hasLast_ = false;
}

FingerTrail* BuildFingerTrail(World& w, UIArt& art, GameObject* layer, float life, float spacing) {
  using namespace uikit;
  GameObject* root = FillRect(w, "FingerTrail", layer);
  auto* t = root->AddComponent<FingerTrail>();
  // Zero or negative settings fall back to defaults, which also keeps the division by life in
  // OnFrame valid.
  t->life = life > 0.0f ? life : 0.35f;
  t->spacing = spacing > 0.0f ? spacing : 18.0f;
  for (int i = 0; i < FingerTrail::kDots; ++i) {
    GameObject* dot = MakeRect(w, "Dot", root, {0.5f, 0.5f}, {0, 0}, {56, 56});
    t->dots[size_t(i)] = AddImage(dot, art.Panel({56, 56}, 28), Vec4(1.0f, 1.0f, 1.0f, t->alpha));
    dot->SetActive(false);
  }
  return t;
}

}  // namespace ri
