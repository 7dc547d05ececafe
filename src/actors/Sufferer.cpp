/*
 * Shows one of five skin models for the injured person and drives its pose through animator
 * parameters. The skin is set by SetJata or FromJson, or written directly to the field;
 * RefreshSkin then switches the models, picks the matching animator and restores the lying pose.
 * OnFrame compares skin with lastSkin, so a direct write shows up on the next frame.
 */
#include "actors/Sufferer.h"

#include <algorithm>

#include "core/G.h"
#include "hazards/Hazard.h"
#include "level/Theme.h"
#include "platform/anim/Animator.h"
#include "platform/scene/GameObject.h"

namespace ri {

Sufferer::Skin Sufferer::SkinOfName(std::string_view skinName, ThemeType theme) {
  if (skinName == "mermaid") return Skin::mermaid;
  if (skinName == "penguin") return Skin::penguin;
  if (skinName == "girl") return Skin::girl;
  if (skinName == "ice") return Skin::ice_man;
  const bool cold = theme == ThemeType::ice || theme == ThemeType::ice_snow;
  // On an ice theme an unknown or empty name gives ice_man, while "beach" falls through to origin.
  if (cold && skinName != "beach") return Skin::ice_man;
  return Skin::origin;
}

ObjRef Sufferer::ModelOf(Skin s) const {
  switch (s) {
    case Skin::origin: return beachMan;
    case Skin::ice_man: return iceMan;
    case Skin::girl: return girl;
    case Skin::penguin: return penguin;
    case Skin::mermaid: return mermaid;
  }
  // Reached by a value outside the enum, which falls back to the beach model.
  return beachMan;
}

void Sufferer::SetJata(const Vec3& pos, const EntityJata& jata) {
  // Without a theme the beach theme is assumed, so an unnamed skin becomes origin.
  const ThemeType theme = G::theme ? G::theme->info.type : ThemeType::beach;
  skin = SkinOfName(jata.skinName, theme);
  RefreshSkin();
  GameObject& o = Object();
  o.SetPositionAndRotation(pos, AngleAxis(jata.rotation, {0, 1, 0}));
  o.SetLocalScale(jata.scale);
}

JsonRecord Sufferer::ToJson() const {
  SuffererJson j;
  Vec3 p = Object().Position();
  p.y = 0;
  j.pos = Vector3Ser(p);
  j.eulY = SavedYaw(Object().Rotation());
  j.skin = int(skin);
  return j;
}

void Sufferer::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<SuffererJson>(&json);
  if (!j) return;
  Object().SetPositionAndRotation(j->pos.ToVec3(), AngleAxis(j->eulY, {0, 1, 0}));
  // Saved numbers outside the enum are pulled to its ends: 7 becomes mermaid and -1 becomes
  // origin.
  skin = Skin(std::clamp(j->skin, 0, kSkinCount - 1));
  RefreshSkin();
}

void Sufferer::RefreshSkin() {
  for (int i = 0; i < kSkinCount; ++i)
    if (GameObject* m = ModelOf(Skin(i)).Get()) m->SetActive(i == int(skin));
  // Cleared first so that a penguin or mermaid does not keep the animator of the skin shown
  // before.
  anim.Reset();
  if (skin == Skin::origin || skin == Skin::ice_man || skin == Skin::girl)
    if (GameObject* m = ModelOf(skin).Get()) anim = m->GetComponent<Animator>();
  // Marks this skin as shown; without it OnFrame would refresh, and restart the pose, in every
  // frame.
  lastSkin = int(skin);
  PlayDead();
}

void Sufferer::PlayDead() {
  Animator* a = anim.Get();
  if (!a) return;
  a->SetInt("DeathType_int", 3);
  a->SetBool("Death_b", true);
  // OnPick later sets this value to 0, which is what lifts the head; calling PlayDead again undoes
  // that.
  a->SetFloat("Head_Horizontal_f", -0.8f);
  a->SetFloat("Head_Vertical_f", -0.4f);
}

void Sufferer::Restart() {
  StopAllSequences();
  if (GameObject* b = blood.Get()) b->SetActive(false);
  PlayDead();
}

void Sufferer::OnPick() {
  if (Animator* a = anim.Get()) a->SetFloat("Head_Horizontal_f", 0);
}

void Sufferer::Bitten(const Vec3& biterPos) {
  GameObject* b = blood.Get();
  if (!b) return;
  b->SetActive(true);
  // The target takes the blood's own height, so it turns about the vertical axis without tilting.
  const Vec3 at{biterPos.x, b->Position().y, biterPos.z};
  b->LookAt(at);
}

void Sufferer::OnFirstFrame() {
  // lastSkin starts at -1, so a sufferer that no record has placed still gets its model here.
  if (lastSkin != int(skin)) RefreshSkin();
  Restart();
}

void Sufferer::OnFrame() {
  if (lastSkin != int(skin)) RefreshSkin();
}

}  // namespace ri
