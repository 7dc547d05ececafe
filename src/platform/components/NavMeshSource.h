#pragma once
// Marks its object's mesh as walkable ground for the navigation mesh. The
// mesh is the object's MeshRenderer mesh unless `mesh` is set. While the
// marker is enabled and its object shown, the world's navigation surface
// picks up every change of the mesh or of the object's transform at its next
// update; disabling or destroying the marker takes the ground away.
#include <memory>

#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ri {

class NavMeshSource : public Component {
 public:
  std::shared_ptr<Mesh> mesh;  // null: the MeshRenderer's

  // The mesh used now (may be null).
  const Mesh* SourceMesh() const;
  uint64_t SourceId() const { return (uint64_t(Id().index) << 32) | Id().gen; }

  std::string_view TypeName() const override { return "NavMeshSource"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavMeshSurface;
  // What the surface last took from this source.
  uint64_t syncedMeshId_ = 0, syncedMeshVersion_ = 0, syncedTransform_ = 0;
  bool synced_ = false;
};

}  // namespace ri
