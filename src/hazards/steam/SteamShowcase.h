#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The steam fields' stand of the actor showcase around `at`: a quiet field,
// a mirrored one, and a hole bursting again and again.
void BuildSteamShowcase(World& w, const Vec3& at);
}  // namespace ri
