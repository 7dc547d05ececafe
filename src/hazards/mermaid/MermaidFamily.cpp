// The mermaid family: the mermaid, her hearts and her wander stones.
#include <array>

#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/G.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/mermaid/Mermaid.h"
#include "hazards/mermaid/MermaidShowcase.h"
#include "hazards/mermaid/MermaidTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// The first heart a rescuer touches charms the team towards its mermaid;
// a heart whose mermaid is gone charms nobody.
void OnHeart(Rescuer&, const Contact& c) {
  MermaidHeart* heart = c.other->GetComponent<MermaidHeart>();
  RescueTeam* team = G::team.Get();
  if (!heart || !team || !team->mermaid.IsNone()) return;
  Mermaid* m = heart->mermaid.Get();
  if (!m || m->IsDestroying()) return;
  const Ref<Mermaid> singer = m;
  team->CharmTowards(m->Object(), [singer] {
    if (Mermaid* x = singer.Get()) x->Sing();
  });
  heart->OnHit();
}

constexpr std::array kKinds = {GimicType::mermaid};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::MermaidHeart, K::triggerEnter, false, false, &OnHeart},
};

}  // namespace

const HazardFamily& MermaidFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterMermaidTemplates,
      .kinds = kKinds,
      .rescuerRows = kRescuerRows,
      .showcase = {.build = &BuildMermaidShowcase, .look = {0, 0.5f, 0}, .distance = 15.0f},
  };
  return family;
}

}  // namespace ri
