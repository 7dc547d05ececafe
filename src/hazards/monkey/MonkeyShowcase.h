#pragma once
// The monkey up close for the actor showcase: one fidgeting on its trunk,
// one hugging the bananas it took, one leaping down onto a rescuer, and a
// bunch of bananas on the ground.
#include "platform/scene/World.h"

namespace ri {

void BuildMonkeyShowcase(World& w, const Vec3& at);

}  // namespace ri
