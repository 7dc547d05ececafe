#pragma once
// The engine test scene: a few lit primitive shapes, a UI label and a button.
// Shown until the game's own scenes take over; also what the window smoke
// test photographs.
#include "platform/scene/World.h"

namespace ri {
enum class TestSceneKind { engine, actors };
// Which scene BuildTestScene makes (the engine's until chosen).
void ChooseTestScene(TestSceneKind kind);
// Builds the scene's objects (a scene builder).
void BuildTestScene(World& world);
}  // namespace ri
