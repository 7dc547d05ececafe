// The shark family.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/shark/Shark.h"
#include "hazards/shark/SharkShowcase.h"
#include "hazards/shark/SharkTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// A shark that has seen its prey kills whoever it touches; before that it
// is harmless (a raft may pass right beside it).
void OnShark(Rescuer& self, const Contact& c) {
  const Shark* s = c.other->GetComponent<Shark>();
  if (!s || !s->isDanger) return;
  self.BiteSmoke(*c.other);
  KillRescuer(self, c.other->Position(), kBlowPush, "shark");
}

constexpr std::array kKinds = {GimicType::shark};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Shark, K::collisionEnter, false, false, &OnShark},
};

constexpr std::array kBaneRows = {
    BaneRow{tags::Shark, true, 1.0f, BaneBlow::fromStriker, true, true, false},
};

void AddShark(GameObject& root, GimicType) { root.AddComponent<Shark>(); }

}  // namespace

const HazardFamily& SharkFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterSharkTemplates,
      .kinds = kKinds,
      .addComponent = &AddShark,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildSharkShowcase, .look = {0, 0.3f, 0}, .distance = 21.0f},
  };
  return family;
}

}  // namespace ri
