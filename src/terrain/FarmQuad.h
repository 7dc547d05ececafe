#pragma once
// One terrain block on a scene object "Quad{k}" under its layer's object:
// shows the block's mesh and, on the top layer, carries the block's colliders
// and the navigation-mesh source marker. The meshing itself is the terrain
// core's (FarmTerrain / QuadMesher); the block applies what a rebuild gives:
//   full   the layer kind's shared "fullRectMesh" with quadMat_gpu; top layer:
//          box collider on, centre (0.4, -0.25, 0.4), size (0.8, 0.5, 0.8),
//          mesh collider off, navigation marker on
//   mesh   its own mesh with quadMat; top layer: box collider off with size 0,
//          mesh collider on with the own mesh (re-assigned at every rebuild),
//          navigation marker on
//   empty  renderer off; top layer: both colliders and the marker off
// A block of a lower layer under a full block of the layer above is hidden
// and keeps its last state.
//
// The block object's physics layer is "Floor" on the top layer (the walkable
// road) and "NoFoamFloor" on the others, chosen once.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"
#include "terrain/BlockMesh.h"
#include "terrain/LayerBlocks.h"

namespace ri {

class FarmLayer;
class MeshRenderer;
class MeshCollider;
class BoxCollider;
class NavMeshSource;

class FarmQuad : public Component {
 public:
  int x = 0;  // block column in the layer
  int y = 0;  // block row in the layer
  int layerIdx = 0;
  int byteLayerIdx = 8;
  QuadState quadState = QuadState::empty;

  // Binds the block to its layer: makes sure of its renderer and own mesh,
  // adds the colliders and navigation marker on the top layer (removes them
  // on the others) and chooses the physics layer the first time.
  void Setup(FarmLayer* layer);
  // Rebuilds the block from the grid now (hidden when covered by a full
  // block of the layer above) and applies the result.
  void Refresh();
  // Applies a rebuild of this block: its visibility, state and mesh.
  void Apply(const QuadBlock& block);
  // Re-applies the layer's material for the current state (empty: unchanged).
  void OnThemeChange();
  // Whether the block at the same (x, y) in the layer above is full (always
  // false on the top layer).
  bool IsTopLayerFull() const;

  FarmLayer* Layer() const { return layer_.Get(); }
  MeshRenderer* Renderer() const { return meshRenderer_; }
  MeshCollider* GetMeshCollider() const { return meshCollider_; }
  BoxCollider* GetBoxCollider() const { return boxCollider_; }
  NavMeshSource* NavTag() const { return navTag_; }
  // The block's own mesh (meaningful in state mesh; null until the block
  // first has one).
  const std::shared_ptr<Mesh>& OwnMesh() const { return mesh_; }

  std::string_view TypeName() const override { return "FarmQuad"; }

 private:
  void UploadOwnMesh(const BlockMesh& m);

  Ref<FarmLayer> layer_;
  MeshRenderer* meshRenderer_ = nullptr;
  MeshCollider* meshCollider_ = nullptr;
  BoxCollider* boxCollider_ = nullptr;
  NavMeshSource* navTag_ = nullptr;
  std::shared_ptr<Mesh> mesh_;
  bool layerChosen_ = false;
};

}  // namespace ri
