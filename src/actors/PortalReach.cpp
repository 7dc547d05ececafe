/*
 * Collects the positions of one kind of target at a time, asks the path finder whether one of them
 * can be reached, and gathers the answers as bits. Find fills targets_ and Try consumes it, so the
 * two must alternate: fill, query, fill again. The team's members come from the navigation's team
 * objects, the rest from the gimmick list.
 */
#include "actors/PortalReach.h"

#include "actors/Portal.h"
#include "core/G.h"
#include "hazards/Hazard.h"
#include "hazards/Predator.h"
#include "level/GimmickModule.h"
#include "navigation/PathFinder.h"
#include "navigation/TeamObjects.h"
#include "platform/scene/GameObject.h"

namespace ri {

// Leaves targets_ empty on both ways out, so positions of one kind can't count for the next.
int PortalReach::Try(PathFinder& finder, const Vec3& from, int flag) {
  if (targets_.empty()) return portalNone;
  const int hit = finder.FindPath(from, targets_);
  targets_.clear();
  return hit >= 0 ? flag : portalNone;
}

// Flags add up as bits: reaching just the leader and a bait gives 1 | 4 = 5.
int PortalReach::Find(PathFinder& finder, const Vec3& from) {
  int flags = portalNone;
  targets_.clear();
  const TeamObjects team = CurrentTeamObjects();
  if (const GameObject* l = team.rescuer0.Get()) targets_.push_back(l->Position());
  flags |= Try(finder, from, portalRescuer);
  if (const GameObject* s = team.sufferer.Get()) targets_.push_back(s->Position());
  flags |= Try(finder, from, portalSufferer);

  // Without a gimmick module the two team flags still stand.
  const GimmickModule* gm = G::gimmick.Get();
  if (!gm) return flags;
  const auto each = [&](auto&& fn) {
    for (const Ref<Gimic>& r : gm->list)
      if (auto* h = dynamic_cast<const Hazard*>(r.Get()); h && !h->IsDestroying()) fn(*h);
  };
  each([&](const Hazard& h) {
    if (h.Type() == GimicType::meat) targets_.push_back(h.Object().Position());
  });
  flags |= Try(finder, from, portalMeat);
  each([&](const Hazard& h) {
    if (h.Type() == GimicType::hunter && !h.DeathBegun()) targets_.push_back(h.Object().Position());
  });
  flags |= Try(finder, from, portalHunter);
  each([&](const Hazard& h) {
    const auto* p = dynamic_cast<const IPredator*>(&h);
    if (const GameObject* smoke = p ? p->FightSmoke() : nullptr) targets_.push_back(smoke->Position());
  });
  flags |= Try(finder, from, portalSmoke);
  each([&](const Hazard& h) {
    const auto* p = dynamic_cast<const IPredator*>(&h);
    if (p && p->IsHunting()) targets_.push_back(h.Object().Position());
  });
  flags |= Try(finder, from, portalBeast);
  return flags;
}

}  // namespace ri
