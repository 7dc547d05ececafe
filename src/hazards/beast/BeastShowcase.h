#pragma once
// The beasts up close for the actor showcase: the six skins walking and
// running in a row, a fight with its smoke, a bear and a wolf eating, and
// the two attack-range shapes (a sector and a line) on the ground.
#include "platform/scene/World.h"

namespace ri {

// Builds the stand around `at` (the row of skins runs across x).
void BuildBeastShowcase(World& w, const Vec3& at);

}  // namespace ri
