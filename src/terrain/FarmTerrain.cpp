#include "terrain/FarmTerrain.h"

namespace ri {

void FarmTerrain::ApplySettings(const TerrainSettings& settings) {
  grid_.SetMetrics(settings.gridNumPerQuad, settings.quadScale);
  layerY_ = settings.layerY;
}

void FarmTerrain::Setup(int quadNumX, int quadNumY, int layerCount) {
  grid_.Setup(quadNumX, quadNumY, layerCount);
  for (int i = 0; i < grid_.LayerCount(); ++i) layers_[size_t(i)].Setup(i, grid_.QuadNumX(), grid_.QuadNumY());
}

bool FarmTerrain::IsTopLayerFull(int layerIdx, int x, int y) const {
  if (layerIdx <= 0) return false;
  const LayerBlocks& above = layers_[size_t(layerIdx - 1)];
  return above.InRange(x, y) && above.Block(x, y).quadState == QuadState::full;
}

const QuadBlock& FarmTerrain::RefreshBlock(int layerIdx, int x, int y) {
  LayerBlocks& layer = layers_[size_t(layerIdx)];
  QuadBlock& block = layer.Block(x, y);
  if (IsTopLayerFull(layerIdx, x, y)) {
    block.shown = false;
    return block;
  }
  // Meshed into the scratch mesh and copied to blocks that get a mesh: the
  // many full and empty blocks of an island hold no buffers, and a block
  // makes room for any mesh the first time it gets one, so its later
  // rebuilds never allocate.
  block.quadState = mesher_.Build(grid_, layer.ByteLayerIdx(), layer.IsTopLayer(), x, y, scratch_);
  if (block.quadState == QuadState::mesh) {
    block.mesh.ReserveBlock();
    block.mesh = scratch_;
  } else {
    block.mesh.Clear();
  }
  block.shown = true;
  return block;
}

const BlockMesh& FarmTerrain::FullRectMesh(bool topLayer) {
  BlockMesh& mesh = topLayer ? fullRectMeshTop_ : fullRectMeshOther_;
  float& madeWith = topLayer ? fullRectScaleTop_ : fullRectScaleOther_;
  if (madeWith != grid_.QuadScale()) {
    BuildFullRectMesh(topLayer, grid_.QuadScale(), mesh);
    madeWith = grid_.QuadScale();
  }
  return mesh;
}

}  // namespace ri
