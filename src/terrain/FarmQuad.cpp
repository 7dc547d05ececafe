/*
 * Shows one terrain block by applying the core's rebuild results to a renderer and, on the top
 * layer, to two colliders and a navigation marker. Setup comes first: it binds the layer and
 * caches the component pointers that Apply needs. Results arrive through Apply, either from the
 * layer's refresh or from Refresh here. Apply records quadState, which OnThemeChange uses later to
 * pick between the layer's two materials.
 */
#include "terrain/FarmQuad.h"

#include "platform/components/Collider.h"
#include "platform/components/MeshRenderer.h"
#include "platform/components/NavMeshSource.h"
#include "platform/scene/GameObject.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"

namespace ri {

namespace {

// `bare`: the object holds nothing but its block, so there is nothing to
// find or to remove (a new block: the usual case, and the cheap one).
template <class T>
T* Ensure(GameObject& o, bool bare) {
  if (!bare)
    if (T* c = o.GetComponent<T>()) return c;
  return o.AddComponent<T>();
}

template <class T>
void RemoveAll(GameObject& o, bool bare) {
  // The loop below relies on RemoveComponent taking effect at once, as it ends only when
  // GetComponent finds nothing more.
  if (bare) return;
  while (T* c = o.GetComponent<T>()) o.RemoveComponent(c);
}

}  // namespace

void FarmQuad::Setup(FarmLayer* layer) {
  layer_ = layer;
  layerIdx = layer->layerIdx;
  byteLayerIdx = layer->byteLayerIdx;
  GameObject& o = Object();
  // Counted before anything is added: a single component can only be this block itself.
  const bool bare = o.Components().size() == 1;
  const bool top = layer->IsTopLayer();
  meshRenderer_ = Ensure<MeshRenderer>(o, bare);
  meshRenderer_->SetMaterial(layer->quadMat);
  if (top) {
    // Off until the first rebuild says otherwise.
    navTag_ = Ensure<NavMeshSource>(o, bare);
    meshCollider_ = Ensure<MeshCollider>(o, bare);
    boxCollider_ = Ensure<BoxCollider>(o, bare);
    navTag_->SetEnabled(false);
    meshCollider_->SetEnabled(false);
    boxCollider_->SetEnabled(false);
  } else {
    RemoveAll<NavMeshSource>(o, bare);
    RemoveAll<MeshCollider>(o, bare);
    RemoveAll<BoxCollider>(o, bare);
    // Cleared so that no pointer to a removed component is kept.
    navTag_ = nullptr;
    meshCollider_ = nullptr;
    boxCollider_ = nullptr;
  }
  if (!layerChosen_) {
    o.SetLayer(std::string(BlockPhysicsLayer(top)));
    layerChosen_ = true;
  }
}

bool FarmQuad::IsTopLayerFull() const {
  FarmLayer* layer = layer_.Get();
  FarmGroup* group = layer ? layer->Group() : nullptr;
  return group && group->Terrain().IsTopLayerFull(layerIdx, x, y);
}

void FarmQuad::Refresh() {
  FarmLayer* layer = layer_.Get();
  FarmGroup* group = layer ? layer->Group() : nullptr;
  if (!group || !layer->Blocks().InRange(x, y)) return;
  // The core's RefreshBlock leaves the needRefresh mark as it was, so a marked block is rebuilt
  // again at the layer's next refresh.
  Apply(group->Terrain().RefreshBlock(layerIdx, x, y));
}

void FarmQuad::UploadOwnMesh(const BlockMesh& m) {
  // Made when first needed: most blocks of a large island are full or empty
  // and never hold a mesh of their own.
  if (!mesh_) mesh_ = std::make_shared<Mesh>();
  mesh_->SetPositions(m.positions);
  mesh_->SetNormals(m.normals);
  mesh_->SetUvs(m.uvs);
  mesh_->SetIndices(m.triangles);
  mesh_->RecalculateBounds();
}

void FarmQuad::Apply(const QuadBlock& block) {
  GameObject& o = Object();
  FarmLayer* layer = layer_.Get();
  FarmGroup* group = layer ? layer->Group() : nullptr;
  if (!group || !meshRenderer_) return;
  if (!block.shown) {
    // Covered by a full block of the layer above: hidden, last state kept.
    o.SetActive(false);
    return;
  }
  quadState = block.quadState;
  const bool top = layer->IsTopLayer();
  const QuadPresentation p = PresentationOf(quadState, top);
  switch (p.meshSource) {
    case QuadMeshSource::ownMesh:
      UploadOwnMesh(block.mesh);
      meshRenderer_->mesh = mesh_;
      meshRenderer_->SetMaterial(layer->quadMat);
      break;
    case QuadMeshSource::sharedFull:
      meshRenderer_->mesh = group->FullRectMesh(top);
      meshRenderer_->SetMaterial(layer->quadMat_gpu);
      break;
    case QuadMeshSource::none:
      // Emptied but kept, so a later mesh state refills the same object.
      if (mesh_) mesh_->Clear();
      meshRenderer_->mesh = nullptr;
      break;
  }
  meshRenderer_->SetEnabled(p.rendererEnabled);
  if (top && boxCollider_ && meshCollider_ && navTag_) {
    if (p.boxCentre) boxCollider_->SetCenter(*p.boxCentre);
    // The size is set before enabling and after disabling, so going between full (0.8, 0.5, 0.8)
    // and mesh (0) never leaves the box enabled with size 0.
    if (p.boxColliderEnabled) {
      boxCollider_->SetSize(p.boxSize);
      boxCollider_->SetEnabled(true);
    } else {
      boxCollider_->SetEnabled(false);
      boxCollider_->SetSize(p.boxSize);
    }
    if (p.meshColliderEnabled) {
      meshCollider_->SetMesh(mesh_);  // re-assigned: the mesh changed
      meshCollider_->SetEnabled(true);
    } else {
      meshCollider_->SetEnabled(false);
    }
    navTag_->SetEnabled(p.navSourceEnabled);
  }
  // Activated last, so a block coming out of hiding already has its new mesh, material and
  // colliders.
  o.SetActive(true);
}

void FarmQuad::OnThemeChange() {
  FarmLayer* layer = layer_.Get();
  if (!layer || !meshRenderer_) return;
  // A hidden block keeps its quadState, so its material is updated here too.
  if (quadState == QuadState::mesh) meshRenderer_->SetMaterial(layer->quadMat);
  if (quadState == QuadState::full) meshRenderer_->SetMaterial(layer->quadMat_gpu);
}

}  // namespace ri
