// The steam family: steam fields and their holes.
#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/steam/Steam.h"
#include "hazards/steam/SteamShowcase.h"
#include "hazards/steam/SteamTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// Stepping on a hole: it bursts, the level is lost and the team is blown
// up from the hole.
void OnSteam(Rescuer& self, const Contact& c) {
  if (SteamHole* h = c.other->GetComponent<SteamHole>()) h->Explode();
  DeathLog::Add(self.Object().Name(), "steam");
  if (Level* lv = G::level.Get()) lv->GameLose(true);
  self.Blast(c.other->Position());
}

constexpr std::array kKinds = {GimicType::steam};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Steam, K::triggerEnter, false, false, &OnSteam},
};

constexpr std::array kBaneRows = {
    BaneRow{tags::Steam, false, 1.5f, BaneBlow::blastUp, false, false, false},
};

void AddSteam(GameObject& root, GimicType) { root.AddComponent<SteamArea>(); }

}  // namespace

const HazardFamily& SteamFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterSteamTemplates,
      .kinds = kKinds,
      .addComponent = &AddSteam,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildSteamShowcase, .look = {0, 0.5f, 0}, .distance = 14.0f},
  };
  return family;
}

}  // namespace ri
