#pragma once
// The rescue team's objects as the camera and the opening see them: the two
// rescuers and the sufferer of the level now played. Read from the level
// builder's placed actors ("rescuer0", "rescuer1", "suffer"); once the rescue
// team is registered (G.team) its rescuers take their place here, and this is
// the only place that changes.
#include "platform/scene/GameObject.h"

namespace ri {

struct TeamObjects {
  ObjRef rescuer0, rescuer1, sufferer;
};

// The current level's team objects; unset references when no level is built.
TeamObjects CurrentTeamObjects();

}  // namespace ri
