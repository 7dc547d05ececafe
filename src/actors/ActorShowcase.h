#pragma once
// A scene for looking at the rescue actors up close: the team carrying the
// sufferer, all rescuer skins, the sufferer skins, helicopters, a cave and
// a raft, and a helicopter taking off. The camera tours one station per
// 90 frames (at 60 fps), ending at the game's own camera distance.
#include "platform/scene/World.h"

namespace ri {

inline constexpr int kShowcaseFramesPerStation = 90;
inline constexpr int kShowcaseStations = 6;

// Builds the scene's objects from the templates of G.prefab.
void BuildActorShowcase(World& w);

}  // namespace ri
