#pragma once
// What a beast needs of a cave or a raft: where the other end is, which
// kinds of target can be reached from there (PortalFind flags, refreshed by
// the cave and raft module), and for a raft whether it can take a guest
// across. A cave's or raft's component implements this next to its Hazard
// base, so a beast finds it on the object whose trigger it stands in.
#include "platform/scene/GameObject.h"

namespace ri {

enum PortalFind : int {
  portalNone = 0,
  portalRescuer = 1,   // the rescue team's leader
  portalSufferer = 2,
  portalMeat = 4,      // any bait
  portalHunter = 8,    // any living hunter
  portalSmoke = 16,    // any fight, by its fighting smoke
  portalBeast = 32,    // any idle or running beast
};
// The flags a beast heads through a portal for.
inline constexpr int kPortalHuntFlags =
    portalRescuer | portalSufferer | portalMeat | portalHunter | portalSmoke | portalBeast;

class IPortal {
 public:
  virtual ~IPortal() = default;
  virtual bool IsRaft() const = 0;
  // A cave's partner cave (none for a single cave and for rafts).
  virtual GameObject* PartnerCave() const = 0;
  // For a cave: the partner's flags; for a raft: its far pier's.
  virtual int FarSideFlags() const = 0;
  // A raft at a pier, idle, ready to take a guest.
  virtual bool IsIdleRaft() const { return false; }
  virtual bool IsSailing() const { return false; }
  // Carries `guest` across (rafts).
  virtual void Sail(GameObject& /*guest*/) {}
};

}  // namespace ri
