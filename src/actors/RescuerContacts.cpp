#include "actors/RescuerContacts.h"

#include <array>

#include "actors/Cave.h"
#include "actors/Raft.h"
#include "actors/RescueTeam.h"
#include "actors/Rescuer.h"
#include "actors/Star.h"
#include "core/DeathLog.h"
#include "core/G.h"
#include "core/Level.h"
#include "hazards/Hazard.h"
#include "hazards/HazardFamilies.h"
#include "hazards/HazardTags.h"
#include "platform/scene/GameObject.h"

namespace ri {

namespace {

using K = RescuerContactKind;

// The cave or raft the leader stands in, for the team navigation. A trigger
// without its component is not remembered; leaving forgets only the one
// remembered.
void OnCaveEnter(Rescuer&, const Contact& c) {
  RescueTeam* t = G::team.Get();
  if (Cave* cave = c.other->GetComponent<Cave>(); t && cave) t->cave = cave;
}

void OnRaftEnter(Rescuer&, const Contact& c) {
  RescueTeam* t = G::team.Get();
  if (Raft* raft = c.other->GetComponent<Raft>(); t && raft) t->raft = raft;
}

void OnCaveExit(Rescuer&, const Contact& c) {
  RescueTeam* t = G::team.Get();
  if (Cave* cave = c.other->GetComponent<Cave>(); t && cave && t->cave == Ref<Component>(cave)) t->cave = {};
}

void OnRaftExit(Rescuer&, const Contact& c) {
  RescueTeam* t = G::team.Get();
  if (Raft* raft = c.other->GetComponent<Raft>(); t && raft && t->raft == Ref<Component>(raft)) t->raft = {};
}

// A collectible not yet taken: it flies to its counter (a taken one is
// still flying or gone and ignores the touch).
void OnStar(Rescuer&, const Contact& c) {
  if (Star* s = c.other->GetComponent<Star>(); s && !s->isDead) s->Trigger();
}

constexpr std::array kRows = {
    RescuerContactRow{tags::Cave, K::triggerEnter, true, true, &OnCaveEnter},
    RescuerContactRow{tags::Raft, K::triggerEnter, true, true, &OnRaftEnter},
    RescuerContactRow{tags::Cave, K::triggerExit, true, true, &OnCaveExit},
    RescuerContactRow{tags::Raft, K::triggerExit, true, true, &OnRaftExit},
    RescuerContactRow{tags::Star, K::triggerEnter, false, false, &OnStar},
};

}  // namespace

std::span<const RescuerContactRow> RescuerContactRows() { return kRows; }

void KillRescuer(Rescuer& self, const Vec3& from, const KnockBack& push, std::string killer) {
  DeathLog::Add(self.Object().Name(), std::move(killer));
  self.Kill(from, push.side, push.up, push.strength);
}

namespace {

// The row of `kind` for the touched object's tag: the families' rows first.
const RescuerContactRow* RowFor(RescuerContactKind kind, const GameObject& other) {
  for (const HazardFamily* f : HazardFamilies())
    for (const RescuerContactRow& row : f->rescuerRows)
      if (row.kind == kind && other.CompareTag(row.tag)) return &row;
  for (const RescuerContactRow& row : kRows)
    if (row.kind == kind && other.CompareTag(row.tag)) return &row;
  return nullptr;
}

}  // namespace

void DispatchRescuerContact(Rescuer& self, RescuerContactKind kind, const Contact& c) {
  const Level* lv = G::level.Get();
  if (!lv || lv->delayStart || !c.other) return;
  if (self.isDead) return;
  const RescuerContactRow* row = RowFor(kind, *c.other);
  if (!row) return;
  if (row->leaderOnly && !self.isLeader) return;
  if (!row->everyState && lv->state != LevelState::rescue) return;
  row->act(self, c);
  // The row's tag is the cause of a death it brought (killed with the level
  // it lost, the rescuer is already dead and keeps no cause).
  if (self.isDead && self.deathCause.empty()) self.deathCause = row->tag;
}

}  // namespace ri
