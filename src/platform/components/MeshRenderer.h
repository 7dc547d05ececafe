#pragma once
// Draws a mesh with one material per submesh (the last material serves any
// further submeshes). Materials are shared until OwnMaterial() makes this
// renderer's own copy, so tinting one object leaves the others alone.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ri {

class MeshRenderer : public Component {
 public:
  std::shared_ptr<Mesh> mesh;
  std::vector<std::shared_ptr<Material>> materials;
  // Render layers (bits) this renderer is on; a camera draws it when its
  // culling mask shares a bit. Layer 1 is the world's.
  uint32_t renderLayers = 1;

  void SetMaterial(std::shared_ptr<Material> m) { materials.assign(1, std::move(m)); }
  Material* GetMaterial(int i = 0) const;
  // This renderer's own copy of material i (made on first call).
  Material& OwnMaterial(int i = 0);

  std::string_view TypeName() const override { return "MeshRenderer"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  std::vector<bool> owned_;
};

}  // namespace ri
