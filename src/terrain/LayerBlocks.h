#pragma once
// The blocks of one terrain layer: each block's state, visibility, rebuild
// mark and own mesh, indexed [x, y] and numbered k = y * quadNumX + x (the
// order in which a layer's block objects are kept and reused).
#include <vector>

#include "terrain/BlockMesh.h"
#include "terrain/FarmGrid.h"

namespace ri {

struct QuadBlock {
  QuadState quadState = QuadState::empty;  // of the last rebuild; kept while hidden
  bool shown = false;        // false while covered by a full block of the layer above
  bool needRefresh = false;  // marked for rebuilding
  BlockMesh mesh;            // own mesh, meaningful in state mesh
};

class LayerBlocks {
 public:
  // Binds the blocks to layer layerIdx (0 = top) and sizes them to quadNumX
  // by quadNumY. Blocks are kept by number: existing ones (with their state
  // and buffers) are reused, missing ones are added, surplus ones dropped
  // from the end.
  void Setup(int layerIdx, int quadNumX, int quadNumY);

  int LayerIdx() const { return layerIdx_; }
  // 8 - layerIdx: the height from which a cell is solid in this layer.
  int ByteLayerIdx() const { return FarmGrid::ByteLayerIdx(layerIdx_); }
  bool IsTopLayer() const { return layerIdx_ == 0; }
  int QuadNumX() const { return quadNumX_; }
  int QuadNumY() const { return quadNumY_; }
  bool InRange(int x, int y) const { return x >= 0 && y >= 0 && x < quadNumX_ && y < quadNumY_; }

  // Some block of this layer is marked and the layer wants its next update.
  bool NeedRefresh() const { return needRefresh_; }
  void SetNeedRefresh(bool on) { needRefresh_ = on; }

  // Marks block (x, y); ignored outside the block grid.
  void SetQuadNeedRefresh(int x, int y) {
    if (InRange(x, y)) Block(x, y).needRefresh = true;
  }
  // Marks every block whose boundary holds grid point (gx, gy), with n grid
  // cells per block (FarmGrid::QuadsAtGridCoord along each axis); blocks
  // outside the block grid are ignored.
  void MarkGridPoint(int gx, int gy, int n);
  // Marks every block of columns xs by rows ys (outside ones ignored).
  void MarkQuads(QuadRange xs, QuadRange ys) {
    for (int x = xs.first; x <= xs.last; ++x) {
      for (int y = ys.first; y <= ys.last; ++y) SetQuadNeedRefresh(x, y);
    }
  }

  // (x, y) must be InRange.
  QuadBlock& Block(int x, int y) { return blocks_[Index(x, y)]; }
  const QuadBlock& Block(int x, int y) const { return blocks_[Index(x, y)]; }

 private:
  size_t Index(int x, int y) const { return size_t(y) * size_t(quadNumX_) + size_t(x); }

  int layerIdx_ = 0;
  int quadNumX_ = 0;
  int quadNumY_ = 0;
  bool needRefresh_ = false;
  std::vector<QuadBlock> blocks_;
};

}  // namespace ri
