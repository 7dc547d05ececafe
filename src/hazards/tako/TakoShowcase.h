#pragma once
// The octopus up close for the actor showcase: a red one striking again and
// again at a rescuer standing in its area, a white one guarding two areas,
// and one painted dead (its burst shown, its discs faded).
#include "platform/scene/World.h"

namespace ri {

void BuildTakoShowcase(World& w, const Vec3& at);

}  // namespace ri
