#pragma once
// The reach of a hunter or shark drawn flat on the ground: a sector fanned
// from the object's origin around its forward axis, or a straight band
// along it. Both refill the one mesh made on creation.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ri {

class MeshRenderer;

class AttackRange : public Component {
 public:
  static constexpr int kRimVertices = 23;      // the sector's rim, vertices 1..23
  static constexpr float kLineHalfWidth = 0.2f;
  static constexpr float kLineTextureLength = 0.8f;  // the line texture repeats every 0.8 units

  Ref<MeshRenderer> renderer;  // on this object, made on creation
  std::shared_ptr<Mesh> mesh;
  std::shared_ptr<Material> normalMat;  // sectors
  std::shared_ptr<Material> lineMat;    // lines

  // A sector of `angle` degrees and `radius` units (drawn over 22/24 of
  // the angle, symmetric about forward). Callers use SetAsLine for angle 0.
  void SetRange(float angle, float radius);
  // A band `len` units long and 0.4 wide along forward.
  void SetAsLine(float len);

  std::string_view TypeName() const override { return "AttackRange"; }

 protected:
  void OnCreate() override;

 private:
  void EnsureMesh();
};

// The sector and line materials: translucent red, the line striped along
// its length (one stripe period per 0.8 units).
std::shared_ptr<Material> AttackRangeSectorMaterial();
std::shared_ptr<Material> AttackRangeLineMaterial();

}  // namespace ri
