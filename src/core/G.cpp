/*
 * Fills and clears the registry's static entries without creating or freeing what they point at.
 */
#include "core/G.h"

#include "core/DeathLog.h"
#include "core/InGameData.h"
#include "core/Level.h"

namespace ri {

void G::FillFromBundle(InGameData* bundle) {
  // These point at members inside the bundle, so they must be cleared or refilled before it is
  // destroyed.
  prefab = bundle ? &bundle->prefabData : nullptr;
  levelData = bundle ? &bundle->levelData : nullptr;
  skinData = bundle ? &bundle->skinData : nullptr;
}

// Converting Level to its port needs the full class, hence the include of core/Level.h.
LevelCommands* G::Flow() { return level.Get(); }

void G::Reset() {
  currMaxLevelIdx = CURR_MAX_LEVEL_IDX;
  useDiskLevelData = false;
  canShowUISelect = false;
  instance.Reset();
  FillFromBundle(nullptr);
  DeathLog::Clear();  // the run's deaths go with the run
  theme = nullptr;
  record = nullptr;
  ui.Reset();
  levelUi.Reset();
  showPiece.Reset();
  levelManager = nullptr;
  // Reset to the do-nothing objects, not null, so callers can use services and tutorial unchecked.
  services = &GameServices::None();
  tutorial = &Tutorial::None();
  levelMaker.Reset();
  level.Reset();
  team.Reset();
  goals.Reset();
  gimmick.Reset();
  stars.Reset();
  nav.Reset();
  paint.Reset();
  rehearsal.Reset();
  camera.Reset();
  vibration.Reset();
  curvePoints.Reset();
  tutorials.Reset();
}

}  // namespace ri
