// The octopus family: the octopus, its arms' kills and its paint death.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/tako/Tako.h"
#include "hazards/tako/TakoShowcase.h"
#include "hazards/tako/TakoTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// An arm kills only while its octopus lives; an arm without an octopus
// above it does nothing.
void OnTakoHand(Rescuer& self, const Contact& c) {
  const Tako* t = c.other->GetComponentInParent<Tako>();
  if (!t || t->isDead()) return;
  self.BiteSmoke(*c.other);
  KillRescuer(self, t->Object().Position(), kArmPush, "octopus");
}

constexpr std::array kKinds = {GimicType::tako};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::TakoHand, K::triggerEnter, false, false, &OnTakoHand},
};

constexpr std::array kBaneRows = {
    BaneRow{tags::TakoHand, false, 1.0f, BaneBlow::armFromStriker, true, true, true},
};

}  // namespace

const HazardFamily& TakoFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterTakoTemplates,
      .kinds = kKinds,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildTakoShowcase, .look = {0, 0.5f, 0.3f}, .distance = 15.0f},
  };
  return family;
}

}  // namespace ri
