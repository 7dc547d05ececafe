#include "terrain/QuadMesher.h"

#include <cassert>

namespace ri {

namespace {

constexpr int kCorners[4] = {0, 3, 6, 9};

int SlotMod(int i) { return ((i % QuadMesher::kSlotCount) + QuadMesher::kSlotCount) % QuadMesher::kSlotCount; }

}  // namespace

QuadState QuadMesher::Build(const FarmGrid& grid, int byteLayerIdx, bool topLayer, int bx, int by, BlockMesh& own) {
  ScanVertices(grid, byteLayerIdx, bx, by);
  CalcuTriangle();
  return RefreshMesh(topLayer, own);
}

void QuadMesher::ScanVertices(const FarmGrid& grid, int byteLayerIdx, int bx, int by) {
  s_ = grid.QuadScale();
  const float s = s_;
  const int n = grid.GridNumPerQuad();
  const float nf = float(n);
  filled_.fill(false);
  const int x0 = n * bx;
  const int y0 = n * by;
  auto solid = [&](int x, int y) { return grid.IsSolidAt(x, y, byteLayerIdx); };
  auto set = [&](int slot, Vec2 p) {
    slots_[size_t(slot)] = p;
    filled_[size_t(slot)] = true;
  };

  if (solid(x0, y0)) set(0, {0.0f, 0.0f});
  if (solid(x0 + n, y0)) set(3, {s, 0.0f});
  if (solid(x0 + n, y0 + n)) set(6, {s, s});
  if (solid(x0, y0 + n)) set(9, {0.0f, s});

  // One crossing between neighbouring boundary points P and Q: the edge's
  // first slot keeps the first crossing met, its second slot the last one.
  auto crossing = [&](int firstSlot, bool p, bool q, Vec2 point) {
    if (p == q) return;
    if (!filled_[size_t(firstSlot)]) set(firstSlot, point);
    set(firstSlot + 1, point);
  };
  for (int j = 0; j < n; ++j) {  // v = 0, u increasing
    crossing(1, solid(x0 + j, y0), solid(x0 + j + 1, y0), {s * (float(j) + 0.5f) / nf, 0.0f});
  }
  for (int j = 0; j < n; ++j) {  // u = s, v increasing
    crossing(4, solid(x0 + n, y0 + j), solid(x0 + n, y0 + j + 1), {s, s * (float(j) + 0.5f) / nf});
  }
  for (int j = n; j >= 1; --j) {  // v = s, u decreasing
    crossing(7, solid(x0 + j, y0 + n), solid(x0 + j - 1, y0 + n), {s * (float(j) - 0.5f) / nf, s});
  }
  for (int j = n; j >= 1; --j) {  // u = 0, v decreasing
    crossing(10, solid(x0, y0 + j), solid(x0, y0 + j - 1), {0.0f, s * (float(j) - 0.5f) / nf});
  }

  isFull_ = true;
  for (int i = 0; i < kSlotCount; ++i) {
    const bool corner = i % 3 == 0;
    if (filled_[size_t(i)] != corner) isFull_ = false;
  }
}

void QuadMesher::CalcuTriangle() {
  used_.fill(false);
  for (PointList& r : regions_) r.Clear();
  if (isFull_) return;
  for (int r = 0; r < kRegionCount; ++r) FormRegion(kCorners[r], regions_[size_t(r)]);
}

void QuadMesher::AddSlot(int i, PointList& list) {
  list.Add(slots_[size_t(i)]);
  used_[size_t(i)] = true;
}

// The seed corner, the solid corners after it up to the crossing where the
// ground ends, then the crossing where it resumes and the solid corners from
// there back to the seed. A corner reached across an edge without crossings
// has the solidity of the corner it came from, so it is always solid.
void QuadMesher::FormRegion(int seed, PointList& region) {
  if (!filled_[size_t(seed)] || used_[size_t(seed)]) return;
  AddSlot(seed, region);

  int k = seed;
  for (int round = 0; round < 3; ++round) {
    const int a = SlotMod(k + 1);
    if (filled_[size_t(a)]) {
      AddSlot(a, region);
      break;
    }
    k = SlotMod(k + 3);
    if (used_[size_t(k)]) break;
    assert(filled_[size_t(k)]);
    AddSlot(k, region);
  }

  backward_.Clear();
  k = seed;
  for (int round = 0; round < 3; ++round) {
    const int a = SlotMod(k - 1);
    if (filled_[size_t(a)]) {
      AddSlot(a, backward_);
      break;
    }
    k = SlotMod(k - 3);
    if (used_[size_t(k)]) break;
    assert(filled_[size_t(k)]);
    AddSlot(k, backward_);
  }
  for (int i = backward_.count - 1; i >= 0; --i) region.Add(backward_.points[size_t(i)]);
}

QuadState QuadMesher::RefreshMesh(bool topLayer, BlockMesh& own) const {
  own.Clear();
  if (isFull_) return QuadState::full;
  own.ReserveBlock();
  for (const PointList& r : regions_) {
    if (r.count > 2) BuildTopMesh({r.points.data(), size_t(r.count)}, own);
  }
  for (const PointList& r : regions_) {
    if (r.count > 2) BuildSideMesh({r.points.data(), size_t(r.count)}, topLayer, own);
  }
  return own.Empty() ? QuadState::empty : QuadState::mesh;
}

std::span<const Vec2> QuadMesher::Region(int r) const {
  const PointList& list = regions_[size_t(r)];
  return {list.points.data(), size_t(list.count)};
}

void BuildTopMesh(std::span<const Vec2> region, BlockMesh& out) {
  const auto b = uint32_t(out.positions.size());
  const auto m = uint32_t(region.size());
  for (const Vec2& p : region) {
    out.positions.emplace_back(p.x, 0.0f, p.y);
    out.normals.emplace_back(0.0f, 1.0f, 0.0f);
    out.uvs.push_back(kTopUv);
  }
  for (uint32_t i = 2; i < m; ++i) {
    out.triangles.push_back(b);
    out.triangles.push_back(b + i);
    out.triangles.push_back(b + i - 1);
  }
}

void BuildSideMesh(std::span<const Vec2> region, bool topLayer, BlockMesh& out) {
  const float d = WallDepth(topLayer);
  const size_t m = region.size();
  for (size_t i = 0; i < m; ++i) {
    const Vec2 a = region[i];
    const Vec2 b = region[(i + 1) % m];
    const auto p = uint32_t(out.positions.size());
    out.positions.emplace_back(a.x, d, a.y);
    out.positions.emplace_back(b.x, d, b.y);
    out.positions.emplace_back(a.x, 0.0f, a.y);
    out.positions.emplace_back(b.x, 0.0f, b.y);
    // (a - b) turned by -90 degrees about the vertical axis: out of the region.
    const Vec3 normal(b.y - a.y, 0.0f, a.x - b.x);
    for (int c = 0; c < 4; ++c) out.normals.push_back(normal);
    out.uvs.push_back(kWallBottomUv);
    out.uvs.push_back(kWallBottomUv);
    out.uvs.push_back(kWallTopUv);
    out.uvs.push_back(kWallTopUv);
    const uint32_t tris[6] = {p, p + 2, p + 1, p + 2, p + 3, p + 1};
    out.triangles.insert(out.triangles.end(), tris, tris + 6);
  }
}

void BuildFullRectMesh(bool topLayer, float quadScale, BlockMesh& out) {
  const float s = quadScale;
  const Vec2 square[4] = {{0.0f, 0.0f}, {s, 0.0f}, {s, s}, {0.0f, s}};
  out.Clear();
  BuildTopMesh(square, out);
  BuildSideMesh(square, topLayer, out);
}

}  // namespace ri
