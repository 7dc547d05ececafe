#include "level/OceanWaterMesh.h"

#include <algorithm>
#include <mutex>
#include <vector>

#include "platform/components/MeshRenderer.h"
#include "platform/core/Log.h"
#include "platform/core/Noise.h"
#include "platform/scene/GameObject.h"

namespace ri {

glm::vec3 WaterLatticePoint(int i, int k) {
  // The bit test also works for negative columns: -1 & 1 is 1, so column -1 is shifted like column
  // 1.
  const float shift = (i & 1) ? 0.5f : 0.0f;
  return {float(i) * kWaterLatticeSpacing, 0.0f, float(k) + shift};
}

namespace {

int ClampSize(int s, const char* axis) {
  if (s >= 1 && s <= kMaxWaterGridSize) return s;
  log::ErrorF("Water grid size {} = {} out of range 1..{}", axis, s, kMaxWaterGridSize);
  return std::clamp(s, 1, kMaxWaterGridSize);
}

glm::vec3 Lifted(int i, int k) {
  glm::vec3 p = WaterLatticePoint(i, k);
  // Noise of 0.5 leaves the point at y = 0; 0 and 1 would give -0.06 and 0.06.
  p.y = (PerlinNoise(p.x * 0.45f + 31.0f, p.z * 0.45f + 17.0f) - 0.5f) * kWaterRelief;
  return p;
}

}  // namespace

void BuildWaterMesh(int sizeX, int sizeZ, Mesh& mesh) {
  sizeX = ClampSize(sizeX, "x");
  sizeZ = ClampSize(sizeZ, "z");
  std::vector<glm::vec3>& pos = mesh.EditPositions();
  std::vector<glm::vec3>& nrm = mesh.EditNormals();
  std::vector<uint32_t>& idx = mesh.EditIndices();
  pos.clear();
  nrm.clear();
  idx.clear();
  mesh.EditUvs().clear();
  mesh.EditColors().clear();
  const size_t tris = size_t(2 * sizeX) * size_t(4 * sizeZ);
  pos.reserve(tris * 3);
  nrm.reserve(tris * 3);
  idx.reserve(tris * 3);

  // Front faces: cross(b - a, c - a) points up (+y).
  auto tri = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c) {
    glm::vec3 n = glm::cross(b - a, c - a);
    if (n.y < 0) {
      std::swap(b, c);
      n = -n;
    }
    for (const glm::vec3& p : {a, b, c}) {
      idx.push_back(uint32_t(pos.size()));
      pos.push_back(p);
      nrm.push_back(n);
    }
  };
  // Between column i and i + 1 the points zig-zag; each step along z gives
  // two triangles. The sheet is laid out in tiles of kWaterTileSteps by
  // kWaterTileSteps steps, one submesh each, so a view draws only the tiles
  // it may show.
  // Each lattice point lifted once; the cells around it share it.
  const int pointsZ = 2 * sizeZ + 1;
  std::vector<glm::vec3> lifted(size_t(2 * sizeX + 1) * size_t(pointsZ));
  for (int i = -sizeX; i <= sizeX; ++i)
    for (int k = -sizeZ; k <= sizeZ; ++k) lifted[size_t(i + sizeX) * size_t(pointsZ) + size_t(k + sizeZ)] = Lifted(i, k);
  auto point = [&](int i, int k) { return lifted[size_t(i + sizeX) * size_t(pointsZ) + size_t(k + sizeZ)]; };
  std::vector<Submesh> tiles;
  for (int i0 = -sizeX; i0 < sizeX; i0 += kWaterTileSteps) {
    for (int k0 = -sizeZ; k0 < sizeZ; k0 += kWaterTileSteps) {
      const uint32_t first = uint32_t(idx.size());
      for (int i = i0; i < std::min(i0 + kWaterTileSteps, sizeX); ++i) {
        const bool odd = (i & 1) != 0;
        for (int k = k0; k < std::min(k0 + kWaterTileSteps, sizeZ); ++k) {
          const glm::vec3 l0 = point(i, k), l1 = point(i, k + 1);
          const glm::vec3 r0 = point(i + 1, k), r1 = point(i + 1, k + 1);
          if (!odd) {
            // Right column is shifted up by 0.5: r0 sits between l0 and l1.
            tri(l0, l1, r0);
            tri(l1, r1, r0);
          } else {
            // Left column is shifted: l0 sits between r0 and r1.
            tri(l0, r1, r0);
            tri(l0, l1, r1);
          }
        }
      }
      tiles.push_back(Submesh{first, uint32_t(idx.size()) - first});
    }
  }
  mesh.SetSubmeshes(tiles);
  mesh.RecalculateBounds();
}

void AppendWaterSkirt(Mesh& mesh, glm::vec2 innerMin, glm::vec2 innerMax, float reach, float y, glm::vec2 uvOrigin,
                      float uvSize) {
  std::vector<glm::vec3>& pos = mesh.EditPositions();
  std::vector<glm::vec3>& nrm = mesh.EditNormals();
  std::vector<glm::vec2>& uv = mesh.EditUvs();
  std::vector<uint32_t>& idx = mesh.EditIndices();
  const bool hasUv = !uv.empty() && uv.size() == pos.size() && uvSize > 0.0f;
  const uint32_t firstIndex = uint32_t(idx.size());
  const glm::vec2 outMin = innerMin - glm::vec2(reach), outMax = innerMax + glm::vec2(reach);
  // Quad from (x0, z0) to (x1, z1), two triangles facing up (+y).
  auto quad = [&](float x0, float z0, float x1, float z1) {
    const glm::vec3 a(x0, y, z0), b(x0, y, z1), c(x1, y, z1), d(x1, y, z0);
    for (const glm::vec3& p : {a, b, c, a, c, d}) {
      idx.push_back(uint32_t(pos.size()));
      pos.push_back(p);
      nrm.emplace_back(0.0f, 1.0f, 0.0f);
      if (hasUv) uv.push_back((glm::vec2(p.x, p.z) - uvOrigin) / uvSize);
    }
  };
  quad(outMin.x, outMin.y, innerMin.x, outMax.y);  // left, the whole depth
  quad(innerMax.x, outMin.y, outMax.x, outMax.y);  // right, the whole depth
  quad(innerMin.x, outMin.y, innerMax.x, innerMin.y);  // near
  quad(innerMin.x, innerMax.y, innerMax.x, outMax.y);  // far
  // A mesh drawn in runs (the sheet's tiles) gets the ring as a run of its
  // own; one drawn whole stays whole.
  if (!mesh.Submeshes().empty()) {
    std::vector<Submesh> runs = mesh.Submeshes();
    runs.push_back(Submesh{firstIndex, uint32_t(idx.size()) - firstIndex});
    mesh.SetSubmeshes(runs);
  }
  mesh.RecalculateBounds();
}

std::shared_ptr<Mesh> SharedWaterMesh(int sizeX, int sizeZ) {
  sizeX = ClampSize(sizeX, "x");
  sizeZ = ClampSize(sizeZ, "z");
  struct Entry {
    int x, z;
    std::shared_ptr<Mesh> mesh;
  };
  static std::mutex mutex;
  static std::vector<Entry> kept;  // a few sizes: the oldest goes first
  constexpr size_t kKeep = 4;
  const std::lock_guard lock(mutex);
  for (const Entry& e : kept)
    if (e.x == sizeX && e.z == sizeZ) return e.mesh;
  auto mesh = std::make_shared<Mesh>();
  BuildWaterMesh(sizeX, sizeZ, *mesh);
  // The skirt starts just inside the sheet's edge, below its relief, so the
  // sheet hides the overlap.
  const float halfX = float(sizeX) * kWaterLatticeSpacing;
  AppendWaterSkirt(*mesh, {-halfX + 1.0f, float(-sizeZ) + 1.0f}, {halfX - 1.0f, float(sizeZ) - 0.5f},
                   kWaterSkirtReach, -kWaterRelief, {0.0f, 0.0f}, 0.0f);
  if (kept.size() == kKeep) kept.erase(kept.begin());
  kept.push_back({sizeX, sizeZ, mesh});
  return mesh;
}

void OceanDynamic::Generate() {
  mesh = SharedWaterMesh(sizeX, sizeZ);
  sizeX = std::clamp(sizeX, 1, kMaxWaterGridSize);
  sizeZ = std::clamp(sizeZ, 1, kMaxWaterGridSize);
  MeshRenderer* r = Object().GetComponent<MeshRenderer>();
  if (!r) r = Object().AddComponent<MeshRenderer>();
  r->mesh = mesh;
  if (material) r->SetMaterial(material);
}

}  // namespace ri
