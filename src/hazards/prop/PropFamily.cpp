// The still props: fire, fog, smoke, bombs, boiling pools and skulls.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/prop/PropShowcase.h"
#include "hazards/prop/PropTemplates.h"
#include "hazards/prop/Props.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// A rescuer walking into a fire burns and dies, blown from the fire.
void OnFire(Rescuer& self, const Contact& c) {
  // Searched through the parents, so the touched collider may sit below the object with the
  // Hazard. If none is found the rescuer still burns and dies, but is not blown away.
  const Hazard* h = c.other->GetComponentInParent<Hazard>();
  DeathLog::Add(self.Object().Name(), "fire");
  self.Burn();
  self.Dead(Rescuer::kKillWalkSpeed);
  if (Level* lv = G::level.Get()) lv->GameLose(true);
  if (h) self.Blast(h->Object().Position());
}

// An armed bomb explodes under the first walker and kills it; a spent one
// harms nobody.
void OnBomb(Rescuer& self, const Contact& c) {
  // The bomb's template puts the collider and the Bomb on the same object, so no parent search is
  // needed here.
  Bomb* b = c.other->GetComponent<Bomb>();
  if (!b || b->hasExploded) return;
  b->Explode();
  DeathLog::Add(self.Object().Name(), "bomb");
  self.Dead(Rescuer::kKillWalkSpeed);
  if (Level* lv = G::level.Get()) lv->GameLose(true);
  self.Blast(b->Object().Position());
}

constexpr std::array kKinds = {GimicType::fire, GimicType::fog,     GimicType::smoke,
                               GimicType::bomb, GimicType::boiling, GimicType::skull};

// Both rows wait for a trigger contact because the two templates make their colliders triggers.
// The other four kinds have no row, so touching them calls nothing from this family.
constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Fire, K::triggerEnter, false, false, &OnFire},
    RescuerContactRow{tags::Bomb, K::triggerEnter, false, false, &OnBomb},
};

constexpr std::array kBaneRows = {
    BaneRow{tags::Bomb, false, 1.0f, BaneBlow::blastUp, false, true, false},
};

// Each entry of kKinds has its own case. A kind added there but not here would fall through to a
// plain Hazard that merely carries its type.
void AddProp(GameObject& root, GimicType type) {
  switch (type) {
    case GimicType::fire: root.AddComponent<Fire>(); break;
    case GimicType::fog: root.AddComponent<Fog>(); break;
    case GimicType::smoke: root.AddComponent<Smoke>(); break;
    case GimicType::bomb: root.AddComponent<Bomb>(); break;
    case GimicType::boiling: root.AddComponent<Boiling>(); break;
    case GimicType::skull: root.AddComponent<Skull>(); break;
    default: root.AddComponent<Hazard>(type); break;
  }
}

}  // namespace

// The family is built on the first call, and later calls return a reference to that same object.
const HazardFamily& PropFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterPropTemplates,
      .kinds = kKinds,
      .addComponent = &AddProp,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildPropShowcase, .look = {0, 0.4f, 0}, .distance = 18.0f},
  };
  return family;
}

}  // namespace ri
