/*
 * Shows one of the models BuildHelicopter hung beneath the root and drives that model's animator.
 * The first frame calls Restart, which applies the player's skin through SetSkin; Fly then acts on
 * the animator SetSkin stored.
 */
#include "actors/Helicopter.h"

#include <algorithm>

#include "core/G.h"
#include "hazards/Hazard.h"
#include "meta/record/Record.h"
#include "platform/anim/Animator.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {

int Helicopter::PlayerSkin() { return G::record ? std::clamp(G::record->heliSkin, 0, SKIN_COUNT - 1) : 0; }

void Helicopter::SetSkin(int skinIdx) {
  skinIdx = std::clamp(skinIdx, 0, SKIN_COUNT - 1);
  currSkinIdx = skinIdx;
  GameObject& o = Object();
  GameObject* shown = nullptr;
  for (int i = 0; i < SKIN_COUNT; ++i) {
    GameObject* m = o.FindChild(kModelNames[size_t(i)]);
    if (!m) {
      log::ErrorF("Helicopter: no model {}", kModelNames[size_t(i)]);
      continue;
    }
    m->SetActive(i == skinIdx);
    if (i == skinIdx) shown = m;
  }
  // If the chosen model is missing this becomes null, and Fly does nothing.
  anim = shown ? shown->GetComponent<Animator>() : nullptr;
  if (Animator* a = anim.Get()) {
    a->SetTrigger("Idl");
    GameObject& ao = a->Object();
    // Switching the object off and on makes its animation start over, so a model that has already
    // flown off stands idle again.
    ao.SetActive(false);
    ao.SetActive(true);
  }
}

void Helicopter::Restart() { SetSkin(PlayerSkin()); }

void Helicopter::Fly() {
  if (Animator* a = anim.Get()) a->SetTrigger("Fly");
}

void Helicopter::SetJata(const EntityJata& jata) {
  Object().SetLocalRotation(AngleAxis(jata.rotation, {0, 1, 0}));
  Object().SetLocalScale(jata.scale);
}

JsonRecord Helicopter::ToJson() const {
  HeliJson j;
  j.pos = Vector3Ser(Object().Position());
  j.eulY = SavedYaw(Object().Rotation());
  return j;
}

void Helicopter::FromJson(const JsonRecord& json) {
  const auto* j = std::get_if<HeliJson>(&json);
  // Any other record type leaves the helicopter where it is.
  if (!j) return;
  Object().SetPositionAndRotation(j->pos.ToVec3(), AngleAxis(j->eulY, {0, 1, 0}));
}

void Helicopter::OnFirstFrame() {
  Restart();
}

}  // namespace ri
