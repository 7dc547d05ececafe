#include "navigation/TeamObjects.h"

#include "core/G.h"
#include "level/LevelMaker.h"

namespace ri {

TeamObjects CurrentTeamObjects() {
  TeamObjects t;
  if (const LevelMaker* maker = G::levelMaker.Get()) {
    t.rescuer0 = maker->rescuer0;
    t.rescuer1 = maker->rescuer1;
    t.sufferer = maker->sufferer;
  }
  return t;
}

}  // namespace ri
