#pragma once
// Road geometry for navigation-mesh tests and benchmarks, laid out the way the
// terrain feeds the mesh: a grid of road cells (0.8 / 6 units each, walkable
// top at y = 0), cut into blocks of 6 x 6 cells, one mesh source per block.
// A block's source is a few flat plates covering its road cells (a block of
// solid road is one plate, as the terrain meshes it) and, when asked,
// vertical walls around each plate down to y = -0.8, like the terrain's
// raised plates.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavMesh.h"

namespace ri::navfixture {

inline constexpr float kBlockSize = 0.8f;
inline constexpr int kCellsPerBlock = 6;
inline constexpr float kCellSize = kBlockSize / float(kCellsPerBlock);
inline constexpr float kWallBottom = -0.8f;

struct RoadGrid {
  int w = 0, h = 0;              // cells along x and z
  std::vector<unsigned char> road;  // 1 = road, row-major (x + z * w)

  RoadGrid(int width, int height) : w(width), h(height), road(size_t(width) * size_t(height), 0) {}

  bool At(int x, int z) const { return x >= 0 && z >= 0 && x < w && z < h && road[size_t(x + z * w)] != 0; }
  void Set(int x, int z, bool on) {
    if (x >= 0 && z >= 0 && x < w && z < h) road[size_t(x + z * w)] = on ? 1 : 0;
  }
  // Cells [x0, x1) x [z0, z1).
  void Fill(int x0, int z0, int x1, int z1, bool on = true) {
    for (int z = z0; z < z1; ++z)
      for (int x = x0; x < x1; ++x) Set(x, z, on);
  }
  int BlocksX() const { return (w + kCellsPerBlock - 1) / kCellsPerBlock; }
  int BlocksZ() const { return (h + kCellsPerBlock - 1) / kCellsPerBlock; }
};

// World position of the centre of cell (x, z), on the road top.
inline glm::vec3 CellCenter(float x, float z) { return {(x + 0.5f) * kCellSize, 0.0f, (z + 0.5f) * kCellSize}; }

inline uint64_t BlockId(int bx, int bz) { return (uint64_t(uint32_t(bz)) << 32) | uint32_t(bx); }

struct SourceMesh {
  std::vector<float> verts;
  std::vector<int> tris;
  void Clear() {
    verts.clear();
    tris.clear();
  }
  int Add(float x, float y, float z) {
    verts.insert(verts.end(), {x, y, z});
    return int(verts.size() / 3) - 1;
  }
};

// Quad a-b-c-d in the order given, as triangles (a, c, b) and (a, d, c).
inline void AddQuad(SourceMesh& m, int a, int b, int c, int d) { m.tris.insert(m.tris.end(), {a, c, b, a, d, c}); }

inline void AddPlate(SourceMesh& out, float x0, float z0, float x1, float z1, bool walls) {
  // Top: normal up.
  const int a = out.Add(x0, 0, z0), b = out.Add(x1, 0, z0), c = out.Add(x1, 0, z1), d = out.Add(x0, 0, z1);
  AddQuad(out, a, b, c, d);
  if (!walls) return;
  const float px[4] = {x0, x1, x1, x0};
  const float pz[4] = {z0, z0, z1, z1};
  for (int e = 0; e < 4; ++e) {
    const int n = (e + 1) % 4;
    const int lo0 = out.Add(px[e], kWallBottom, pz[e]), lo1 = out.Add(px[n], kWallBottom, pz[n]);
    const int hi0 = out.Add(px[e], 0, pz[e]), hi1 = out.Add(px[n], 0, pz[n]);
    AddQuad(out, lo0, lo1, hi1, hi0);
  }
}

// Block (bx, bz) as plates: each run of road cells along x, merged with the
// same run in the rows above it, so a block of solid road is one plate.
inline void BuildBlockMesh(const RoadGrid& g, int bx, int bz, bool walls, SourceMesh& out) {
  out.Clear();
  struct Run {
    int x0, x1, z0;
  };
  std::vector<Run> open, next;
  const int xBegin = bx * kCellsPerBlock, xEnd = std::min((bx + 1) * kCellsPerBlock, g.w);
  const int zBegin = bz * kCellsPerBlock, zEnd = std::min((bz + 1) * kCellsPerBlock, g.h);
  auto close = [&](const Run& r, int z1) {
    AddPlate(out, float(r.x0) * kCellSize, float(r.z0) * kCellSize, float(r.x1) * kCellSize, float(z1) * kCellSize,
             walls);
  };
  for (int z = zBegin; z <= zEnd; ++z) {
    next.clear();
    for (int x = xBegin; z < zEnd && x < xEnd;) {
      if (!g.At(x, z)) {
        ++x;
        continue;
      }
      int end = x;
      while (end < xEnd && g.At(end, z)) ++end;
      next.push_back({x, end, z});
      x = end;
    }
    // A run that continues the same run of the row below extends its plate.
    for (Run& n : next) {
      for (Run& o : open) {
        if (o.x0 == n.x0 && o.x1 == n.x1) {
          n.z0 = o.z0;
          o.x0 = o.x1 = -1;
        }
      }
    }
    for (const Run& o : open)
      if (o.x0 >= 0) close(o, z);
    open.swap(next);
  }
}

// Hands block (bx, bz) to the builder: its geometry, or removal when it has no road.
inline void ApplyBlock(NavMeshBuilder& nav, const RoadGrid& g, int bx, int bz, bool walls, SourceMesh& scratch) {
  BuildBlockMesh(g, bx, bz, walls, scratch);
  if (scratch.tris.empty()) {
    nav.RemoveSource(BlockId(bx, bz));
  } else {
    nav.SetSource(BlockId(bx, bz), scratch.verts.data(), int(scratch.verts.size() / 3), scratch.tris.data(),
                  int(scratch.tris.size() / 3));
  }
}

inline void ApplyAllBlocks(NavMeshBuilder& nav, const RoadGrid& g, bool walls = true) {
  SourceMesh scratch;
  for (int bz = 0; bz < g.BlocksZ(); ++bz)
    for (int bx = 0; bx < g.BlocksX(); ++bx) ApplyBlock(nav, g, bx, bz, walls, scratch);
}

// Re-applies the blocks holding cells [x0, x1) x [z0, z1), as the terrain
// does after painting them.
inline void ApplyCells(NavMeshBuilder& nav, const RoadGrid& g, int x0, int z0, int x1, int z1, bool walls,
                       SourceMesh& scratch) {
  for (int bz = z0 / kCellsPerBlock; bz <= (z1 - 1) / kCellsPerBlock; ++bz)
    for (int bx = x0 / kCellsPerBlock; bx <= (x1 - 1) / kCellsPerBlock; ++bx) ApplyBlock(nav, g, bx, bz, walls, scratch);
}

// World bounds around a grid: the road top at y = 0, walls down to -0.8.
inline glm::vec3 BoundsMin() { return {0.0f, -1.0f, 0.0f}; }
inline glm::vec3 BoundsMax(const RoadGrid& g) { return {float(g.w) * kCellSize, 1.0f, float(g.h) * kCellSize}; }

// Paints every cell whose centre lies within `radius` cells of the segment
// from (ax, az) to (bx, bz) (cell coordinates), as a finger brush dragged
// along it does; returns the cells it turned to road.
inline std::vector<std::pair<int, int>> PaintSegment(RoadGrid& g, float ax, float az, float bx, float bz,
                                                     float radius = 6.0f) {
  std::vector<std::pair<int, int>> changed;
  const float dx = bx - ax, dz = bz - az, len2 = dx * dx + dz * dz;
  const int x0 = std::max(0, int(std::min(ax, bx) - radius) - 1), x1 = std::min(g.w - 1, int(std::max(ax, bx) + radius) + 1);
  const int z0 = std::max(0, int(std::min(az, bz) - radius) - 1), z1 = std::min(g.h - 1, int(std::max(az, bz) + radius) + 1);
  for (int z = z0; z <= z1; ++z) {
    for (int x = x0; x <= x1; ++x) {
      const float px = float(x) + 0.5f - ax, pz = float(z) + 0.5f - az;
      const float t = len2 > 0 ? std::clamp((px * dx + pz * dz) / len2, 0.0f, 1.0f) : 0.0f;
      const float ex = px - t * dx, ez = pz - t * dz;
      if (ex * ex + ez * ez < radius * radius && !g.At(x, z)) {
        g.Set(x, z, true);
        changed.emplace_back(x, z);
      }
    }
  }
  return changed;
}

// The benchmark island: 16 x 28.8 units (120 x 216 cells) of painted roads
// 1.6 units wide (a brush of radius 0.8 dragged along each): three roads
// across, two along, three diagonals, two winding roads and a link, with a loose end on
// the right-hand road for the stroke below to extend.
inline RoadGrid Island() {
  RoadGrid g(120, 216);
  PaintSegment(g, 8, 14, 112, 14);     // across, bottom
  PaintSegment(g, 14, 14, 14, 202);    // along, left
  PaintSegment(g, 14, 202, 106, 202);  // across, top
  PaintSegment(g, 14, 108, 106, 108);  // across, middle
  PaintSegment(g, 96, 14, 96, 150);    // along, right, ending short of the top road
  PaintSegment(g, 30, 108, 80, 202);   // diagonal, middle to top
  PaintSegment(g, 14, 14, 70, 108);    // diagonal, bottom left to middle
  for (int i = 0; i < 24; ++i) {       // winding, between the bottom and middle roads
    const float x0 = 14 + 82 * float(i) / 24, x1 = 14 + 82 * float(i + 1) / 24;
    PaintSegment(g, x0, 60 + 12 * std::sin(float(i) * 0.5f), x1, 60 + 12 * std::sin(float(i + 1) * 0.5f));
  }
  for (int i = 0; i < 16; ++i) {       // winding, between the middle and top roads
    const float z0 = 108 + 94 * float(i) / 16, z1 = 108 + 94 * float(i + 1) / 16;
    PaintSegment(g, 62 + 14 * std::sin(float(i) * 0.7f), z0, 62 + 14 * std::sin(float(i + 1) * 0.7f), z1);
  }
  PaintSegment(g, 14, 160, 60, 150);   // short links
  PaintSegment(g, 60, 14, 110, 90);
  return g;
}

// One stroke that extends the right-hand road's loose end by 3.5 cells: the
// 40-odd cells it newly paints, and the cell box holding them.
struct Stroke {
  std::vector<std::pair<int, int>> cells;
  int x0 = 0, z0 = 0, x1 = 0, z1 = 0;  // cells [x0, x1) x [z0, z1)

  explicit Stroke(const RoadGrid& island) {
    RoadGrid g = island;
    cells = PaintSegment(g, 96, 150, 96, 153.5f);
    x0 = z0 = 1 << 30;
    for (auto [x, z] : cells) {
      x0 = std::min(x0, x), x1 = std::max(x1, x + 1);
      z0 = std::min(z0, z), z1 = std::max(z1, z + 1);
    }
  }
  void Apply(RoadGrid& g, bool on) const {
    for (auto [x, z] : cells) g.Set(x, z, on);
  }
};

}  // namespace ri::navfixture
