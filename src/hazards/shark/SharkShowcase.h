#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The sharks' stand of the actor showcase around `at`: one swimming a line,
// one circling, one staying, and one leaping at its jump point again and again.
void BuildSharkShowcase(World& w, const Vec3& at);
}  // namespace ri
