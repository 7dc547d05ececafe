#pragma once
// The low-poly water: a flat-shaded sheet of equilateral triangles on a
// hexagonal lattice. Lattice columns lie kWaterLatticeSpacing apart along x;
// within a column points lie 1 apart along z, every odd column shifted by
// 0.5, so every triangle edge is 1 long. A grid size (sizeX, sizeZ) spans
// columns -sizeX..sizeX (x from -sizeX * spacing to +sizeX * spacing) and
// points -sizeZ..sizeZ along z; the sheet is centred on its object. Points
// are lifted by a small fixed Perlin relief so the facets catch the light.
#include <memory>

#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ri {

inline constexpr float kWaterLatticeSpacing = 0.8660254f;  // sqrt(3) / 2
inline constexpr float kWaterRelief = 0.12f;               // peak-to-peak height of the relief, local units
inline constexpr int kMaxWaterGridSize = 400;              // per axis; larger sizes are clamped
inline constexpr int kWaterTileSteps = 16;                 // lattice steps along each side of a submesh tile

// Lattice point (i, k) before the relief: (i * spacing, 0, k + 0.5 * (i odd)).
glm::vec3 WaterLatticePoint(int i, int k);

// Fills `mesh` with the sheet (three own vertices per triangle, normals up,
// bounds set), one submesh per tile of kWaterTileSteps columns by
// kWaterTileSteps steps along z, so views cull the tiles they cannot show.
// Sizes below 1 are raised to 1 and above kMaxWaterGridSize clamped, with an
// error log. Reuses the mesh's buffers.
void BuildWaterMesh(int sizeX, int sizeZ, Mesh& mesh);
// The sheet of a size (clamped and logged as above) with its skirt
// (AppendWaterSkirt), built once and shared while that size is among the last
// few asked for; nothing may edit it.
std::shared_ptr<Mesh> SharedWaterMesh(int sizeX, int sizeZ);

// How far past its inner edge the water's skirt reaches, local units: past
// the edge of any view the game camera takes.
inline constexpr float kWaterSkirtReach = 1000.0f;

// Appends to `mesh` a flat ring of water around the rectangle from
// innerMin to innerMax (x, z, local units) out to `reach` past it on every
// side, at height y, facing up: four quads, so the sea runs on past every
// screen edge however wide the window. When the mesh carries texture
// coordinates the ring's are (x - uvOrigin.x, z - uvOrigin.y) / uvSize, so a
// texture runs on from the tiles without a seam.
void AppendWaterSkirt(Mesh& mesh, glm::vec2 innerMin, glm::vec2 innerMax, float reach, float y, glm::vec2 uvOrigin,
                      float uvSize);

// The water generator on its scene object: its grid size, its mesh and the
// material carrying "_Color", "_ShoreColor", "_SpecColor" (and
// "_ShoreDepthTex" when there is a shore-depth source).
class OceanDynamic : public Component {
 public:
  int sizeX = 1;
  int sizeZ = 1;
  std::shared_ptr<Mesh> mesh = std::make_shared<Mesh>();
  std::shared_ptr<Material> material;

  // Takes the shared sheet of the current size (with its skirt from just
  // inside the sheet's edge, under it, to kWaterSkirtReach past it) and hands
  // it to the object's MeshRenderer (added when missing).
  void Generate();

  std::string_view TypeName() const override { return "OceanDynamic"; }
};

}  // namespace ri
