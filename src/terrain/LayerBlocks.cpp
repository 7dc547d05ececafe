/*
 * Holds a layer's row-major block array, treating negative sizes as zero, and turns changed grid
 * points into rebuild marks.
 */
#include "terrain/LayerBlocks.h"

namespace ri {

void LayerBlocks::Setup(int layerIdx, int quadNumX, int quadNumY) {
  layerIdx_ = layerIdx;
  quadNumX_ = quadNumX < 0 ? 0 : quadNumX;
  quadNumY_ = quadNumY < 0 ? 0 : quadNumY;
  // Kept blocks change place when quadNumX does: number 5 is (1, 1) at width 4 but (0, 1) at width
  // 5.
  blocks_.resize(size_t(quadNumX_) * size_t(quadNumY_));
}

void LayerBlocks::MarkGridPoint(int gx, int gy, int n) {
  MarkQuads(FarmGrid::QuadsAtGridCoord(gx, n), FarmGrid::QuadsAtGridCoord(gy, n));
}

}  // namespace ri
