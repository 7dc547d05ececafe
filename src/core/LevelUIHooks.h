#pragma once
// Connects the level flow to the UI manager: level starts, money changes,
// the confetti at the sufferer and the complete page. Hooks set before are
// kept and run first.
namespace ri {

class Level;

void ConnectLevelToUI(Level& level);

}  // namespace ri
