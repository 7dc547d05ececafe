#pragma once
// A scene for looking at the rescue actors up close: the team carrying the
// sufferer, all rescuer skins, the sufferer skins, helicopters, a cave and
// a raft, a helicopter taking off, the team at the game's own camera
// distance, a rescuer struck down, then the stand of each hazard family
// that has one (hazards/HazardFamilies.h). The camera tours one station per
// 90 frames (at 60 fps).
#include "platform/scene/World.h"

namespace ri {

inline constexpr int kShowcaseFramesPerStation = 90;

// Builds the scene's objects from the templates of G.prefab.
void BuildActorShowcase(World& w);

}  // namespace ri
