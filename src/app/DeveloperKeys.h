#pragma once
// The developer keys, read once a frame: F1 the navigation mesh, F2 debug
// lines, F3 win and F4 lose the level (once one is built), F5/F6/F7 game
// speed down, up, normal, F8 the vibration panel, F9 the level select.
#include "services/VibrationSetUI.h"

namespace ri {

class InputState;
class World;

void DeveloperKeys(World& w, const InputState& in, bool levelBuilt, const VibrationSetUI::Ranges& vibrationPanel);

}  // namespace ri
