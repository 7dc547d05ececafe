/*
 * Maps key presses of the current frame to debugging actions on the world, the level flow and the
 * UI. Each key is tested on its own, so several can act in one frame, and the level and UI are
 * looked up at each use because either may be absent.
 */
#include "app/DeveloperKeys.h"

#include <algorithm>

#include "app/DevGizmos.h"
#include "core/G.h"
#include "core/Level.h"
#include "meta/UIManager.h"
#include "platform/components/NavMeshSurface.h"
#include "platform/components/RenderSystem.h"
#include "platform/input/Input.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void DeveloperKeys(World& w, const InputState& in, bool levelBuilt, const VibrationSetUI::Ranges& vibrationPanel) {
  Clock& c = w.GetClock();
  if (in.KeyPressed(Key::f1)) {
    NavigationSystem& ns = w.System<NavigationSystem>();
    ns.SetShowMesh(w, !ns.ShowMesh());
  }
  if (in.KeyPressed(Key::f2)) ToggleGizmos(w.System<RenderSystem>());
  // The level flow lives from the level scene's start; the keys act once a
  // level is built into it.
  if (Level* lv = levelBuilt ? G::level.Get() : nullptr) {
    if (in.KeyPressed(Key::f3)) lv->GameWin();
    if (in.KeyPressed(Key::f4)) lv->GameLose(false);
  }
  // Speeds move by powers of two between 0.125 and 8: from 1, three presses reach either end and
  // further ones change nothing.
  if (in.KeyPressed(Key::f5)) c.timeScale = std::max(0.125f, c.timeScale * 0.5f);
  if (in.KeyPressed(Key::f6)) c.timeScale = std::min(8.0f, c.timeScale * 2.0f);
  if (in.KeyPressed(Key::f7)) c.timeScale = 1.0f;
  if (in.KeyPressed(Key::f8)) VibrationSetUI::Open(w, vibrationPanel);
  if (in.KeyPressed(Key::f9))
    if (UIManager* ui = G::ui.Get()) ui->ToggleLevelSelect();
}

}  // namespace ri
