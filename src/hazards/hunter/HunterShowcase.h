#pragma once
#include "platform/core/MathUtil.h"
namespace ri {
class World;
// The hunters' stand of the actor showcase around `at`: a hunter turning
// through its four headings, one watching a line, a spear and a boomerang
// thrown at stones again and again, and a blade held ready.
void BuildHunterShowcase(World& w, const Vec3& at);
}  // namespace ri
