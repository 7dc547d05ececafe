// The tornado family.
#include <array>
#include <vector>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/DeathLog.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/tornado/Tornado.h"
#include "hazards/tornado/TornadoShowcase.h"
#include "hazards/tornado/TornadoTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// A dangerous tornado takes the whole team (both rescuers and the
// stretcher) and the level is lost; one already carrying something passes.
void OnTornado(Rescuer& self, const Contact& c) {
  Tornado* t = c.other->GetComponent<Tornado>();
  // Active clears isDanger, so a second rescuer of the team entering afterwards stops here and the
  // death is logged once.
  if (!t || !t->isDanger) return;
  std::vector<Rigidbody*> bodies;
  self.TeamBodies(bodies);
  t->Active(bodies);
  DeathLog::Add(self.Object().Name(), std::string(t->KillerName()));
  self.KillWithoutPush();
}

constexpr std::array kKinds = {GimicType::tornado};

// The handler runs on entering the trigger, so a rescuer already inside is not handled again each
// step.
constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Tornado, K::triggerEnter, false, false, &OnTornado},
};

// Beasts do not pass through OnTornado; their bodies reach Active through Tornado::OnStruck.
constexpr std::array kBaneRows = {
    BaneRow{tags::Tornado, false, 1.0f, BaneBlow::taken, false, true, false},
};

void AddTornado(GameObject& root, GimicType) { root.AddComponent<Tornado>(); }

}  // namespace

const HazardFamily& TornadoFamily() {
  // Built on the first call and kept for the program's life, so callers may hold the reference.
  // The row arrays it is built from have static storage too.
  static const HazardFamily family{
      .registerTemplates = &RegisterTornadoTemplates,
      .kinds = kKinds,
      .addComponent = &AddTornado,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildTornadoShowcase, .look = {0, 1.0f, 0}, .distance = 16.0f},
  };
  return family;
}

}  // namespace ri
