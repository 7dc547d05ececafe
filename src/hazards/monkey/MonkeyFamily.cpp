// The monkey family: the monkey, its stone and the fruit it takes.
#include <array>

#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/RescuerContacts.h"
#include "actors/Stretcher.h"
#include "core/G.h"
#include "core/Tutorial.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "hazards/monkey/Monkey.h"
#include "hazards/monkey/MonkeyShowcase.h"
#include "hazards/monkey/MonkeyTemplates.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// The tutorial moment of the first fruit on the stretcher (pairs: data/Tutorials.json).
constexpr std::string_view kTutorFruit = "fruitPicked";

void OnMonkey(Rescuer& self, const Contact& c) {
  self.BiteSmoke(*c.other);
  KillRescuer(self, c.other->Position(), kBlowPush, "monkey");
}

// The stone that hit is spent: it stops homing and drops.
void OnMonkeyStone(Rescuer& self, const Contact& c) {
  if (MonkeyStone* s = c.other->GetComponent<MonkeyStone>()) s->OnHit();
  self.BiteSmoke(*c.other);
  KillRescuer(self, c.other->Position(), kStonePush, "monkey stone");
}

// Fruit rides on the stretcher from now on (a second one takes the first's place).
void OnFruit(Rescuer& self, const Contact& c) {
  if (!c.other->GetComponent<Fruit>()) return;
  Stretcher* s = self.stretcher.Get();
  if (!s)
    if (const RescueTeam* t = G::team.Get()) s = t->stretcher.Get();
  if (!s) return;
  if (s->carriedObj.IsNone()) ShowTutorMoment(kTutorFruit);
  s->carriedObj = c.other;
}

constexpr std::array kKinds = {GimicType::monkey, GimicType::fruit};

constexpr std::array kRescuerRows = {
    RescuerContactRow{tags::Monkey, K::collisionEnter, false, false, &OnMonkey},
    RescuerContactRow{tags::MonkeyStone, K::collisionEnter, false, false, &OnMonkeyStone},
    RescuerContactRow{tags::Fruit, K::triggerEnter, false, false, &OnFruit},
};

}  // namespace

const HazardFamily& MonkeyFamily() {
  static const HazardFamily family{
      .registerTemplates = &RegisterMonkeyTemplates,
      .kinds = kKinds,
      .rescuerRows = kRescuerRows,
      .showcase = {.build = &BuildMonkeyShowcase, .look = {0, 1.0f, 1.0f}, .distance = 14.0f},
  };
  return family;
}

}  // namespace ri
