// The beast family: beasts, their bait and their fights.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/beast/Beast.h"
#include "hazards/beast/BeastShowcase.h"
#include "hazards/beast/BeastTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// A beast bites only while idle or running: a fighting or eating beast
// (or a dead one) is harmless.
void OnBeast(Rescuer& self, const Contact& c) {
  Beast* b = c.other->GetComponent<Beast>();
  if (!b || (b->state != Beast::State::idle && b->state != Beast::State::run)) return;
  b->Bite();
  self.BiteSmoke(*c.other);
  KillRescuer(self, c.other->Position(), kBlowPush, b->Label());
}

void OnFighting(Rescuer& self, const Contact& c) {
  KillRescuer(self, c.other->Position(), kBlowPush, "beast fight");
}

constexpr std::array kKinds = {GimicType::beast, GimicType::meat};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Beast, K::collisionEnter, false, false, &OnBeast},
    RescuerContactRow{tags::Fighting, K::triggerEnter, false, false, &OnFighting},
};

}  // namespace

const HazardFamily& BeastFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterBeastTemplates,
      .kinds = kKinds,
      .rescuerRows = kRescuerRows,
      .showcase = {.build = &BuildBeastShowcase, .look = {0.3f, 0.5f, -2.0f}, .distance = 24.0f},
  };
  return family;
}

}  // namespace ri
