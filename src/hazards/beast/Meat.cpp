/*
 * Keeps the bait's skin in step with its two models and drops crumbs for each meal. The theme
 * picks the first skin and a loaded record overrides it. OnEaten looks at which model is active,
 * so RefreshSkin must follow a change of skin.
 */
#include "hazards/beast/Meat.h"

#include "hazards/beast/Beast.h"
#include "level/Prefabs.h"
#include "platform/scene/World.h"

namespace ri {

Meat::Skin Meat::SkinOfTheme(ThemeMainType theme) { return theme == ThemeMainType::ice ? Skin::fish : Skin::meat; }

void Meat::OnCreate() {
  Hazard::OnCreate();
  skin = SkinOfTheme(CurrentThemeMainType());
}

void Meat::RefreshSkin() {
  if (GameObject* m = meat.Get()) m->SetActive(skin == Skin::meat);
  if (GameObject* f = fish.Get()) f->SetActive(skin == Skin::fish);
  lastSkin = int(skin);
}

JsonRecord Meat::ToJson() const {
  JsonRecord rec = Hazard::ToJson();
  if (auto* j = std::get_if<GimicJson>(&rec)) {
    j->skin = int(skin);
    j->posArr.clear();
  }
  return rec;
}

void Meat::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<GimicJson>(&json);
  if (!j) return;
  Hazard::FromJson(json);
  // Only 1 means fish; any other number loads as meat.
  skin = j->skin == 1 ? Skin::fish : Skin::meat;
  RefreshSkin();
}

void Meat::OnEaten(const Beast& beast) {
  ++timesEaten;
  GameObject* crumbs = CreateTemplateCopy(GetWorld(), "meatCrumbs", &Object());
  crumbs->SetLocalPosition(Vec3(0));
  Vec3 fwd = beast.Object().Position() - Object().Position();
  fwd.y = 0;
  // A beast standing right on the bait gives no direction, and normalizing a zero vector would
  // yield NaN.
  if (glm::dot(fwd, fwd) > 1e-8f) crumbs->SetForward(glm::normalize(fwd));
  if (const MeatCrumbs* c = crumbs->GetComponent<MeatCrumbs>()) {
    const GameObject* m = meat.Get();
    const GameObject* f = fish.Get();
    if (GameObject* x = c->meatCrumbs.Get()) x->SetActive(m && m->ActiveSelf());
    if (GameObject* x = c->fishCrumbs.Get()) x->SetActive(f && f->ActiveSelf());
  }
}

}  // namespace ri
