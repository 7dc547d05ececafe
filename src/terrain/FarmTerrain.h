#pragma once
// The terrain core: the shared byte grid, the blocks of every layer, one
// mesher and the shared meshes of full blocks. The scene components (the
// terrain group, its layers and their block objects) call into it and apply
// what it reports; it needs no scene and no registry.
//
// Layers are kept top first. A block is rebuilt only when marked (or when a
// refresh is forced); a block of a lower layer under a full block of the layer
// above is hidden without being rebuilt, keeping its last state and mesh.
// Layers refresh top first, so a lower layer sees the state its upper
// neighbour got in the same pass.
#include <array>

#include "terrain/BlockMesh.h"
#include "terrain/FarmGrid.h"
#include "terrain/LayerBlocks.h"
#include "terrain/QuadMesher.h"
#include "terrain/TerrainSettings.h"

namespace ri {

class FarmTerrain {
 public:
  // Block metrics and layer offsets; metrics take effect at the next Setup.
  void ApplySettings(const TerrainSettings& settings);

  // Sizes the grid (kept and cleared when the size is unchanged) and sets up
  // the first layerCount layers (clamped to 1..maxLayerCount) for
  // quadNumX by quadNumY blocks.
  void Setup(int quadNumX, int quadNumY, int layerCount);

  FarmGrid& Grid() { return grid_; }
  const FarmGrid& Grid() const { return grid_; }
  int LayerCount() const { return grid_.LayerCount(); }
  // Layers 0..maxLayerCount-1; only the first LayerCount() are in use.
  LayerBlocks& Layer(int i) { return layers_[size_t(i)]; }
  const LayerBlocks& Layer(int i) const { return layers_[size_t(i)]; }
  bool IsLayerShown(int i) const { return i >= 0 && i < LayerCount(); }
  // Vertical offset of layer i's object, world units.
  float LayerY(int i) const { return layerY_[size_t(i)]; }

  // Whether block (x, y) of the layer above layerIdx is full (always false
  // for the top layer).
  bool IsTopLayerFull(int layerIdx, int x, int y) const;

  // Rebuilds block (x, y) of layer layerIdx: hidden when covered, else
  // scanned, meshed and shown with its new state. Leaves its mark alone.
  const QuadBlock& RefreshBlock(int layerIdx, int x, int y);

  // One layer: every marked block (every block when forced), x outer, y
  // inner, is rebuilt and unmarked; then the layer's flag is cleared.
  // onBlock(layerIdx, x, y, const QuadBlock&) follows each rebuild.
  template <class F>
  void RefreshLayer(int layerIdx, bool force, F&& onBlock);
  void RefreshLayer(int layerIdx, bool force) {
    RefreshLayer(layerIdx, force, [](int, int, int, const QuadBlock&) {});
  }
  // Every shown layer, top first.
  template <class F>
  void Refresh(bool force, F&& onBlock) {
    for (int i = 0; i < LayerCount(); ++i) RefreshLayer(i, force, onBlock);
  }
  void Refresh(bool force) {
    Refresh(force, [](int, int, int, const QuadBlock&) {});
  }
  // The per-frame update: every shown layer whose flag is set, top first.
  template <class F>
  void RefreshFlaggedLayers(F&& onBlock) {
    for (int i = 0; i < LayerCount(); ++i) {
      if (layers_[size_t(i)].NeedRefresh()) RefreshLayer(i, false, onBlock);
    }
  }
  void RefreshFlaggedLayers() {
    RefreshFlaggedLayers([](int, int, int, const QuadBlock&) {});
  }

  // The mesh shared by all full blocks of the top layer or of the other
  // layers (named kFullRectMeshName), made on first use.
  const BlockMesh& FullRectMesh(bool topLayer);

 private:
  FarmGrid grid_;
  std::array<LayerBlocks, FarmGrid::maxLayerCount> layers_{};
  std::array<float, FarmGrid::maxLayerCount> layerY_ = TerrainSettings{}.layerY;
  QuadMesher mesher_;
  BlockMesh scratch_;  // the mesher's output, copied to blocks that get a mesh
  BlockMesh fullRectMeshTop_;
  BlockMesh fullRectMeshOther_;
  float fullRectScaleTop_ = 0.0f;    // quadScale the shared mesh was made with; 0 = not made
  float fullRectScaleOther_ = 0.0f;
};

template <class F>
void FarmTerrain::RefreshLayer(int layerIdx, bool force, F&& onBlock) {
  LayerBlocks& layer = layers_[size_t(layerIdx)];
  for (int x = 0; x < layer.QuadNumX(); ++x) {
    for (int y = 0; y < layer.QuadNumY(); ++y) {
      QuadBlock& block = layer.Block(x, y);
      if (!block.needRefresh && !force) continue;
      RefreshBlock(layerIdx, x, y);
      block.needRefresh = false;
      onBlock(layerIdx, x, y, static_cast<const QuadBlock&>(block));
    }
  }
  layer.SetNeedRefresh(false);
}

}  // namespace ri
