#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The props' stand of the actor showcase around `at`: the three fires,
// the three fogs, both smokes, both boiling pools, a skull and a bomb that
// explodes again and again.
void BuildPropShowcase(World& w, const Vec3& at);
}  // namespace ri
