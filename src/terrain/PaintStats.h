#pragma once
// Figures of painting for the run report: cells changed, navigation-mesh
// updates, and the time of each painting frame (its dabs, its block rebuilds
// and its navigation-mesh update). Times are wall-clock diagnostics only;
// nothing in the game reads them.
#include <cstdint>
#include <vector>

#include "platform/data/Json.h"

namespace ri {

struct PaintStats {
  int64_t paintedCells = 0;  // cells changed by brush dabs
  int64_t dabs = 0;          // brush dabs applied
  int64_t blocksRebuilt = 0; // block rebuilds (every layer)
  int64_t navUpdates = 0;    // navigation-mesh updates seen (one per frame)
  int64_t rebakes = 0;       // of those, updates that rebuilt at least one tile

  // This frame so far, milliseconds.
  double frameDabMs = 0;
  double frameRebuildMs = 0;
  bool framePainted = false;  // a dab changed a cell this frame

  // Sums over the painting frames, milliseconds.
  double dabMsTotal = 0;
  double rebuildMsTotal = 0;
  double navMsTotal = 0;

  // One entry per frame in which painting changed cells: dabs + rebuilds +
  // the navigation update of that frame, milliseconds.
  std::vector<double> paintFrameMs;

  // Closes the frame with its navigation update (tilesRebuilt tiles, navMs
  // milliseconds).
  void EndFrame(int tilesRebuilt, double navMs);
  void Clear();

  // {"paintedCells", "dabs", "blocksRebuilt", "navUpdates", "rebakes",
  //  "paintFrames", "paintFramePeakMs", "paintFrameMedianMs", and the mean
  //  parts of a painting frame "dabMs", "rebuildMs", "navMs"}.
  Json ToJson() const;
};

}  // namespace ri
