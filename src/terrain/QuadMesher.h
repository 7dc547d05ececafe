#pragma once
// Meshing of one terrain block from the grid points on its boundary.
//
// The mesher reads only the 4n boundary points of a block (n = gridNumPerQuad;
// inner points are never read): the four corners and, on each edge, where the
// ground switches between solid and not solid. These fill twelve slots in
// counter-clockwise order seen from above (u along x, v along z, 0..s with
// s = quadScale):
//   0 corner (0, 0)   1, 2 first/last crossing on v = 0, u increasing
//   3 corner (s, 0)   4, 5 first/last crossing on u = s, v increasing
//   6 corner (s, s)   7, 8 first/last crossing on v = s, u decreasing
//   9 corner (0, s)  10,11 first/last crossing on u = 0, v decreasing
// A crossing lies halfway between the two neighbouring boundary points it
// separates. From the slots it forms at most four convex regions, each seeded
// by a solid corner, fans them into top triangles and extrudes every side of
// every region into a wall.
//
// One mesher serves any number of blocks (single-threaded); its scratch lists
// are fixed arrays, so meshing never allocates. The slots and regions of the
// last block meshed stay readable until the next one.
#include <array>
#include <span>

#include "terrain/BlockMesh.h"
#include "terrain/FarmGrid.h"

namespace ri {

class QuadMesher {
 public:
  static constexpr int kSlotCount = 12;
  static constexpr int kRegionCount = 4;

  // Scans, forms regions and builds block (bx, by) of the layer with
  // threshold byteLayerIdx into `own` (cleared first; reserved to the block
  // maximum on first use). Returns full (own stays empty: show the shared
  // mesh), mesh (own holds the block's mesh) or empty (no vertex made).
  QuadState Build(const FarmGrid& grid, int byteLayerIdx, bool topLayer, int bx, int by, BlockMesh& own);

  // The three steps of Build, for inspection.
  void ScanVertices(const FarmGrid& grid, int byteLayerIdx, int bx, int by);
  void CalcuTriangle();
  QuadState RefreshMesh(bool topLayer, BlockMesh& own) const;

  // After ScanVertices: every corner solid and no crossing on any edge.
  bool IsFull() const { return isFull_; }
  bool HasSlot(int i) const { return filled_[size_t(i)]; }
  // Point of a filled slot (block-local u, v).
  Vec2 Slot(int i) const { return slots_[size_t(i)]; }
  // After CalcuTriangle: region r (0..3, seeded by corner slot 3r), its
  // points in counter-clockwise order seen from above; empty when unseeded.
  std::span<const Vec2> Region(int r) const;

 private:
  struct PointList {
    std::array<Vec2, kSlotCount> points{};
    int count = 0;
    void Clear() { count = 0; }
    void Add(Vec2 p) { points[size_t(count++)] = p; }
  };

  void FormRegion(int seedCorner, PointList& region);
  void AddSlot(int i, PointList& list);

  float s_ = FarmGrid::kDefaultQuadScale;
  std::array<Vec2, kSlotCount> slots_{};
  std::array<bool, kSlotCount> filled_{};
  std::array<bool, kSlotCount> used_{};  // slot already taken by a region
  std::array<PointList, kRegionCount> regions_{};
  PointList backward_;
  bool isFull_ = false;
};

// Top step: region points as vertices (u, 0, v), fanned from the first
// point with triangles (b, b + i, b + i - 1), i = 2..m-1.
void BuildTopMesh(std::span<const Vec2> region, BlockMesh& out);
// Wall step: for each side a -> b of the region (the last point back to the
// first), vertices (a.u, d, a.v), (b.u, d, b.v), (a.u, 0, a.v), (b.u, 0, b.v)
// with d = WallDepth(topLayer), normal (b.v - a.v, 0, a.u - b.u), triangles
// (p, p + 2, p + 1) and (p + 2, p + 3, p + 1).
void BuildSideMesh(std::span<const Vec2> region, bool topLayer, BlockMesh& out);

// The mesh shared by every full block of one layer kind (top layer or the
// others): the square (0, 0), (s, 0), (s, s), (0, s) with its top and its
// four walls; 20 vertices, 10 triangles.
void BuildFullRectMesh(bool topLayer, float quadScale, BlockMesh& out);

}  // namespace ri
