#include "navigation/TeamObjects.h"

#include "actors/RescueTeam.h"
#include "core/G.h"
#include "level/LevelMaker.h"

namespace ri {

TeamObjects CurrentTeamObjects() {
  TeamObjects t;
  if (const RescueTeam* team = G::team.Get()) {
    // The leader and the follower as the team has them (they swap at the pick-up).
    t.rescuer0 = team->Leader();
    t.rescuer1 = team->Follower();
  }
  if (const LevelMaker* maker = G::levelMaker.Get()) {
    if (!t.rescuer0) t.rescuer0 = maker->rescuer0;
    if (!t.rescuer1) t.rescuer1 = maker->rescuer1;
    t.sufferer = maker->sufferer;
  }
  return t;
}

}  // namespace ri
