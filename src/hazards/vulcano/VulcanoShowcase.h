#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The volcanoes' stand of the actor showcase around `at`: one bursting on a
// full ring, one throwing a steady stream into a half-circle sector.
void BuildVulcanoShowcase(World& w, const Vec3& at);
}  // namespace ri
