#pragma once
// The engine test scene: a few lit primitive shapes, a UI label and a button.
// Shown until the game's own scenes take over; also what the window smoke
// test photographs.
#include "platform/scene/World.h"

namespace ri {
// The engine's shapes, or the rescue actors' showcase (--actor-scene).
enum class TestSceneKind { engine, actors };
// Builds the scene's objects.
void BuildTestScene(World& world, TestSceneKind kind = TestSceneKind::engine);
}  // namespace ri
