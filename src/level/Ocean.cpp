#include "level/Ocean.h"

#include <cmath>
#include <fmt/format.h>

#include "level/OceanWaterMesh.h"
#include "platform/components/MeshRenderer.h"
#include "platform/render/Primitives.h"

namespace ri {

namespace {

// Tile (0, 0) lands at (-8, 0, -16) and tile (1, 1) at (8, 0, 0), so the grid begins outside the
// world's origin corner.
Vec3 TilePosition(int j, int i) {
  return {(float(j) - 0.5f) * Ocean::quadWidth, 0.0f, (float(i) - 1.0f) * Ocean::quadHeight};
}

// A world size of 40 with tile 16 and 2 extra gives ceil(2.5) + 2 = 5 tiles. The cap is compared
// as a double, so a huge size never reaches the int conversion.
int TilesFor(float worldSize, float tile, int extra, int maxCount) {
  if (!std::isfinite(worldSize) || worldSize < 0) worldSize = 0;
  const double a = std::ceil(double(worldSize) / double(tile));
  const double n = a + extra;
  return n > maxCount ? maxCount : int(n);
}

}  // namespace

std::shared_ptr<Mesh> ShiftedTileMesh(const Mesh& tile, int j, int i) {
  // Tile (j, i) lies j tiles along +x and i along +z of tile (0, 0), and the
  // plane's texture runs along +x and +z: shifting its texture coordinates
  // by whole tiles makes them run on across the tile borders, so a repeating
  // or mirrored texture shows no seam there.
  auto m = std::make_shared<Mesh>(tile);
  for (glm::vec2& uv : m->EditUvs()) uv += glm::vec2(float(j), float(i));
  return m;
}

void Ocean::Setup() {
  if (hasSetup) return;
  hasSetup = true;
  GameObject* t = tileTemplate.Get();
  if (!t) {
    t = GetWorld().CreateObject("Quad[0,0]", &Object());
    auto* r = t->AddComponent<MeshRenderer>();
    r->mesh = std::make_shared<Mesh>(MakePlane({quadWidth, quadHeight}, 1));
    r->SetMaterial(std::make_shared<Material>(Object().Name() + "Mat"));
    tileTemplate = t;
  }
  t->SetParent(&Object(), false);
  t->SetLocalPosition(TilePosition(0, 0));
  grid_[0] = t;
  if (MeshRenderer* r = t->GetComponent<MeshRenderer>()) {
    if (r->materials.empty() || !r->materials[0]) r->SetMaterial(std::make_shared<Material>(Object().Name() + "Mat"));
    sharedMat = r->materials[0];
    tileMesh_ = r->mesh;
  }
}

void Ocean::SetSize(float worldW, float worldH) {
  Setup();
  columns_ = TilesFor(worldW, quadWidth, 2, maxGridWidth);
  rows_ = TilesFor(worldH, quadHeight, 3, maxGridHeight);
  GameObject* t = tileTemplate.Get();
  MeshRenderer* tr = t ? t->GetComponent<MeshRenderer>() : nullptr;
  if (tr && tileMesh_ && (columns_ != skirtColumns_ || rows_ != skirtRows_)) {
    // In tile (0, 0)'s own units: the shown tiles run from its near left
    // corner (-8, -8) to the far right corner of tile (columns - 1, rows - 1).
    auto withSkirt = std::make_shared<Mesh>(*tileMesh_);
    const float hw = quadWidth * 0.5f, hh = quadHeight * 0.5f;
    AppendWaterSkirt(*withSkirt, {-hw, -hh}, {float(columns_) * quadWidth - hw, float(rows_) * quadHeight - hh},
                     kWaterSkirtReach, 0.0f, {-hw, -hh}, quadWidth);
    tr->mesh = withSkirt;
    skirtColumns_ = columns_;
    skirtRows_ = rows_;
  }
  for (int j = 0; j < maxGridWidth; ++j) {
    for (int i = 0; i < maxGridHeight; ++i) {
      ObjRef& cell = grid_[size_t(j + i * maxGridWidth)];
      GameObject* tile = cell.Get();
      if (j < columns_ && i < rows_) {
        if (!tile) {
          tile = GetWorld().CreateObject(fmt::format("Quad[{0},{1}]", j, i), &Object());
          tile->SetLocalPosition(TilePosition(j, i));
          auto* r = tile->AddComponent<MeshRenderer>();
          if (tileMesh_) r->mesh = ShiftedTileMesh(*tileMesh_, j, i);
          r->SetMaterial(sharedMat);
          cell = tile;
        }
        tile->SetActive(true);
      } else if (tile) {
        tile->SetActive(false);
      }
    }
  }
}

// Hidden tiles are returned too; only cells outside the grid or without a live object give null.
GameObject* Ocean::Tile(int j, int i) const {
  if (j < 0 || i < 0 || j >= maxGridWidth || i >= maxGridHeight) return nullptr;
  return grid_[size_t(j + i * maxGridWidth)].Get();
}

}  // namespace ri
