#pragma once
// The game's UI scene: the one UI canvas (kept across loads) with its event
// system, the HUD, the cover and end pages, the confetti, the banner area,
// the scene fader on top, and the UI manager that runs them. Each page has
// its own builder next to its class (meta/UIPage.h: adding a page); this
// lays them out in drawing order.
#include "meta/UISettings.h"

namespace ri {

class World;

void BuildGameUIScene(World& w, const UISettings& settings = {});

}  // namespace ri
