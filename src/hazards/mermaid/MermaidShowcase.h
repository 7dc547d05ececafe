#pragma once
// The mermaid up close for the actor showcase: one sending rings of hearts,
// one diving between her two stones, and one singing.
#include "platform/scene/World.h"

namespace ri {

void BuildMermaidShowcase(World& w, const Vec3& at);

}  // namespace ri
