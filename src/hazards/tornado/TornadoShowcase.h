#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The tornadoes' stand of the actor showcase around `at`: one looping a
// closed path, one going back and forth, and one that catches a crate
// again and again, whirls it up and shrinks away.
void BuildTornadoShowcase(World& w, const Vec3& at);
}  // namespace ri
