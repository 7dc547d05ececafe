#pragma once
// One terrain layer on a scene object "Layer{i}" under the terrain group: a
// quadNumX by quadNumY grid of block objects "Quad{k}" (k = y * quadNumX + x)
// placed at (quadScale * x, 0, quadScale * y) inside the layer. Layer i (0 is
// the top layer) is solid where a cell's height is at least byteLayerIdx =
// 8 - i. Its blocks and their marks live in the terrain core
// (FarmTerrain::Layer(i)); this component keeps the block objects and the
// layer's materials.
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/scene/Component.h"
#include "terrain/LayerBlocks.h"

namespace ri {

class FarmGroup;
class FarmQuad;

class FarmLayer : public Component {
 public:
  std::shared_ptr<Material> quadMat;      // blocks with their own mesh
  std::shared_ptr<Material> quadMat_gpu;  // full blocks (shared mesh)
  int layerIdx = 0;
  int byteLayerIdx = 8;

  // Binds the layer to its group as layer `layerIdx`, takes the group's
  // materials for that layer and sets up the block objects: existing child
  // blocks are reused in child order (a child without a block is reported
  // with "Can't find Quad in child" and left out), missing ones are created,
  // surplus ones destroyed from the end.
  void Setup(FarmGroup* group, int layerIdx);
  // Rebuilds every marked block (every block when forced), x outer, y inner,
  // clears their marks and the layer's flag.
  void Refresh(bool force);
  // Marks block (x, y); ignored outside the block grid.
  void SetQuadNeedRefresh(int x, int y);
  bool NeedRefresh() const;
  void SetNeedRefresh(bool on);
  bool IsTopLayer() const { return layerIdx == 0; }
  // Takes the group's current materials for this layer and re-applies them.
  void OnThemeChange();

  FarmGroup* Group() const { return group_.Get(); }
  // The layer's blocks in the terrain core (valid after Setup).
  LayerBlocks& Blocks() const;
  int QuadNumX() const { return quadNumX_; }
  int QuadNumY() const { return quadNumY_; }
  // Block object (x, y), or null (outside the grid, or a block that could not
  // be set up).
  FarmQuad* Quad(int x, int y) const;

  std::string_view TypeName() const override { return "FarmLayer"; }

 private:
  Ref<FarmGroup> group_;
  std::vector<Ref<FarmQuad>> quads_;  // [x + y * quadNumX]; children of this object
  std::vector<FarmQuad*> gathered_;  // scratch for Setup
  int quadNumX_ = 0;
  int quadNumY_ = 0;
};

}  // namespace ri
