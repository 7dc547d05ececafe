// The whirlpool family.
#include <vector>

#include <array>

#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "core/DeathLog.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/swirl/Swirl.h"
#include "hazards/swirl/SwirlShowcase.h"
#include "hazards/swirl/SwirlTemplates.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"
#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// While the living leader is inside a whirlpool not yet spent: close enough
// to its centre (heights ignored), the team goes down with it and the
// level is lost.
void CheckSwirl(Rescuer& self, const Contact& c) {
  Swirl* s = c.other->GetComponent<Swirl>();
  // The contact repeats while the leader stays inside; Active sets isDead, so the team is
  // swallowed and the death logged once.
  if (!s || s->isDead) return;
  const float d = s->GroundDistance(self.Object().Position());
  log::Debug("whirlpool: leader " + std::to_string(d) + " from its centre");
  // With a radius of 1.5 the leader is taken nearer than 1.05 to the centre, so touching the
  // trigger's edge does nothing yet.
  if (d >= Swirl::kTeamReach * s->radius) return;
  std::vector<Rigidbody*> bodies;
  self.TeamBodies(bodies);
  for (Rigidbody* b : bodies) {
    if (!b) continue;
    // The bodies are about to be dragged down through the ground, so the colliders under them
    // become triggers and no longer bump into things.
    std::vector<Collider*> cs;
    b->Object().GetComponentsInChildren<Collider>(cs, true);
    for (Collider* x : cs) x->SetTrigger(true);
  }
  s->Active(bodies);
  DeathLog::Add(self.Object().Name(), std::string(s->KillerName()));
  self.KillWithoutPush();
}

constexpr std::array kKinds = {GimicType::swirl};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Swirl, K::triggerStay, false, true, &CheckSwirl},
};

constexpr std::array kBaneRows = {
    BaneRow{tags::Swirl, false, 1.0f, BaneBlow::taken, false, true, false},
};

void AddSwirl(GameObject& root, GimicType) { root.AddComponent<Swirl>(); }

}  // namespace

const HazardFamily& SwirlFamily() {
  // Built on the first call and shared by reference afterwards; the tables are constants with
  // static lifetime, so the family may point at them.
  static const HazardFamily family{
      .registerTemplates = &RegisterSwirlTemplates,
      .kinds = kKinds,
      .addComponent = &AddSwirl,
      .rescuerRows = kRescuerRows,
      .baneRows = kBaneRows,
      .showcase = {.build = &BuildSwirlShowcase, .look = {0, 0.2f, 0}, .distance = 14.0f},
  };
  return family;
}

}  // namespace ri
