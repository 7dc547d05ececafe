// The volcano family: volcanoes and their fire rocks.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/vulcano/Vulcano.h"
#include "hazards/vulcano/VulcanoShowcase.h"
#include "hazards/vulcano/VulcanoTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// A fire rock: pushed from the rock's ground point at the rescuer's height.
void OnFireRock(Rescuer& self, const Contact& c) {
  Vec3 at = c.other->Position();
  at.y = self.Object().Position().y;
  KillRescuer(self, at, kArmPush, "volcano rock");
}

constexpr std::array kKinds = {GimicType::vulcano};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::FireRock, K::collisionEnter, false, false, &OnFireRock},
};

void AddVulcano(GameObject& root, GimicType) { root.AddComponent<Vulcano>(); }

}  // namespace

const HazardFamily& VulcanoFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterVulcanoTemplates,
      .kinds = kKinds,
      .addComponent = &AddVulcano,
      .rescuerRows = kRescuerRows,
      .baneRows = {},
      .showcase = {.build = &BuildVulcanoShowcase, .look = {0, 0.8f, 0}, .distance = 17.0f},
  };
  return family;
}

}  // namespace ri
