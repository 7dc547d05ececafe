#pragma once
// The engine test scene: a few lit primitive shapes, a UI label and a button.
// Shown until the game's own scenes take over; also what the window smoke
// test photographs.
#include "platform/scene/World.h"

namespace ri {
inline constexpr const char* kTestSceneName = "TestScene";
void RegisterTestScene(World& world);
}  // namespace ri
