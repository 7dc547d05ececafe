// The hunter family: hunters and their weapons.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/hunter/Hunter.h"
#include "hazards/hunter/HunterShowcase.h"
#include "hazards/hunter/HunterTemplates.h"
#include "hazards/hunter/Spear.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// While touching a dangerous weapon (a thrown spear or a blade in hand):
// the weapon is spent, and in phase rescue the rescuer dies of it.
void OnSpear(Rescuer& self, const Contact& c) {
  Spear* s = c.other->GetComponent<Spear>();
  if (!s || !s->isDanger) return;
  const std::string killer(s->WeaponName());
  s->OnHit(&self.Object());
  const Level* lv = G::level.Get();
  if (!lv || lv->state != LevelState::rescue) return;
  self.BiteSmoke(*c.other);
  KillRescuer(self, c.other->Position(), kBlowPush, killer);
}

constexpr std::array kKinds = {GimicType::hunter};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Spear, K::collisionStay, true, false, &OnSpear},
};

constexpr std::array kBaneRows = {
    BaneRow{tags::Spear, true, 0.5f, BaneBlow::fromStriker, true, true, false},
};

void AddHunter(GameObject& root, GimicType) { root.AddComponent<Hunter>(); }

}  // namespace

const HazardFamily& HunterFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterHunterTemplates,
      .kinds = kKinds,
      .addComponent = &AddHunter,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildHunterShowcase, .look = {0, 0.5f, 0}, .distance = 19.0f},
  };
  return family;
}

}  // namespace ri
