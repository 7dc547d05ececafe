#include "terrain/LayerBlocks.h"

namespace ri {

void LayerBlocks::Setup(int layerIdx, int quadNumX, int quadNumY) {
  layerIdx_ = layerIdx;
  quadNumX_ = quadNumX < 0 ? 0 : quadNumX;
  quadNumY_ = quadNumY < 0 ? 0 : quadNumY;
  blocks_.resize(size_t(quadNumX_) * size_t(quadNumY_));
}

void LayerBlocks::SetQuadNeedRefresh(int x, int y) {
  if (!InRange(x, y)) return;
  Block(x, y).needRefresh = true;
}

void LayerBlocks::MarkGridPoint(int gx, int gy, int n) {
  MarkQuads(FarmGrid::QuadsAtGridCoord(gx, n), FarmGrid::QuadsAtGridCoord(gy, n));
}

void LayerBlocks::MarkQuads(QuadRange xs, QuadRange ys) {
  for (int x = xs.first; x <= xs.last; ++x) {
    for (int y = ys.first; y <= ys.last; ++y) SetQuadNeedRefresh(x, y);
  }
}

}  // namespace ri
