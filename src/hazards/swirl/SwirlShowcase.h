#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The whirlpools' stand of the actor showcase around `at`: a small and a
// large one turning, and one swallowing a crate again and again.
void BuildSwirlShowcase(World& w, const Vec3& at);
}  // namespace ri
