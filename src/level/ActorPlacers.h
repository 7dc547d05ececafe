#pragma once
// What the level builder asks of the actors it places, registered by the
// actors at start-up (RegisterActorPlacers, actors/ActorTemplates.h) the way
// the hazard families register their component maker: the builder makes
// the template copies ("goal", "star", "suffer") and hands each to its
// placer, so it knows no actor type. A placer left unset leaves the copy as
// it was made.
#include "level/records/ActorRecords.h"
#include "level/records/EntityJata.h"
#include "platform/core/MathUtil.h"

namespace ri {

class GameObject;

struct ActorPlacers {
  // Makes a "goal" copy a static goal of `priority` (named after it) and
  // gives it to the goal module (G.goals) when there is one.
  void (*staticGoal)(GameObject& o, float priority) = nullptr;
  // Makes a "star" copy a collectible of `type` (0 star, 1 coin, 2 gem, 3 key).
  void (*collectible)(GameObject& o, int type) = nullptr;
  // The sufferer's placement from a picture entity record at `pos`, and
  // from its JSON record.
  void (*placeSufferer)(GameObject& o, const Vec3& pos, const EntityJata& jata) = nullptr;
  void (*readSufferer)(GameObject& o, const SuffererJson& json) = nullptr;
};

// Replaces the registered placers (all unset: copies stay as made).
void SetActorPlacers(const ActorPlacers& placers);
const ActorPlacers& RegisteredActorPlacers();

}  // namespace ri
