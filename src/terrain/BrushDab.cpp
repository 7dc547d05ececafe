#include "terrain/BrushDab.h"

#include <array>
#include <cmath>

namespace ri {

GridSpan BrushSpan(float centre, float radius, int n, float s, int count) {
  GridSpan span;
  if (count <= 0 || !std::isfinite(centre) || !std::isfinite(radius) || radius <= 0.0f) return span;
  // Grid coordinate g sits at world s * (g + 0.5) / n; the points within the
  // radius lie strictly between these two coordinates. One point of slack
  // each side: the exact distance test decides.
  const double k = double(n) / double(s);
  const double lo = std::floor((double(centre) - double(radius)) * k - 0.5);
  const double hi = std::ceil((double(centre) + double(radius)) * k - 0.5);
  if (hi < 0.0 || lo > double(count - 1)) return span;
  span.lo = lo < 0.0 ? 0 : int(lo);
  span.hi = hi > double(count - 1) ? count - 1 : int(hi);
  return span;
}

int PaintDab(FarmGrid& grid, LayerBlocks& layer, LayerBlocks* lower, const DabParams& dab, DabScan scan) {
  const int t = layer.ByteLayerIdx();
  const int n = grid.GridNumPerQuad();
  const float s = grid.QuadScale();
  const float r2 = dab.radius * dab.radius;
  GridSpan xs{0, grid.GlobalGridNumX() - 1};
  GridSpan ys{0, grid.GlobalGridNumY() - 1};
  if (scan == DabScan::brushBox) {
    xs = BrushSpan(dab.centre.x, dab.radius, n, s, grid.GlobalGridNumX());
    ys = BrushSpan(dab.centre.z, dab.radius, n, s, grid.GlobalGridNumY());
  }
  if (xs.lo > xs.hi || ys.lo > ys.hi) return 0;
  // Per visited column: its offset from the centre, exactly as
  // GridPosToWorldPos places it (the distance test must match it), and the
  // block columns whose boundary holds it.
  // (Left uninitialised: only the visited columns are written and read.)
  std::array<float, FarmGrid::kMaxGridSide> colDx;
  std::array<int, FarmGrid::kMaxGridSide> colQuadFirst;
  std::array<int, FarmGrid::kMaxGridSide> colQuadLast;
  for (int x = xs.lo; x <= xs.hi; ++x) {
    const size_t i = size_t(x - xs.lo);
    colDx[i] = grid.GridPosToWorldPos({x, 0}).x - dab.centre.x;
    const QuadRange q = FarmGrid::QuadsAtGridCoord(x, n);
    colQuadFirst[i] = q.first;
    colQuadLast[i] = q.last;
  }
  int changed = 0;
  for (int y = ys.lo; y <= ys.hi; ++y) {
    const float dz = grid.GridPosToWorldPos({0, y}).z - dab.centre.z;
    const float dz2 = dz * dz;
    const QuadRange rowQuads = FarmGrid::QuadsAtGridCoord(y, n);
    QuadRange marked{1, 0};  // block columns already marked in this row (none yet)
    for (int x = xs.lo; x <= xs.hi; ++x) {
      const float dx = colDx[size_t(x - xs.lo)];
      if (!(dx * dx + dz2 < r2)) continue;
      const uint8_t cell = grid.Cell(x, y);
      const int h = FarmGrid::Height(cell);
      const auto flags = uint8_t(cell & ~FarmGrid::kHeightMask);
      uint8_t next = cell;
      if (dab.erase) {
        if (h < t) continue;
        next = uint8_t(flags | (t - 1));
      } else if (!dab.needBase) {
        if (h >= t) continue;
        next = uint8_t(flags | t);
      } else {
        if (h != t - 1 || flags != 0) continue;
        next = uint8_t(t);
      }
      if (next == cell) continue;
      grid.SetCell(x, y, next);
      ++changed;
      // Neighbouring points of a row mostly share their blocks: mark a block
      // range once per run.
      const QuadRange cols{colQuadFirst[size_t(x - xs.lo)], colQuadLast[size_t(x - xs.lo)]};
      if (cols == marked) continue;
      marked = cols;
      layer.MarkQuads(cols, rowQuads);
      if (dab.erase && lower) lower->MarkQuads(cols, rowQuads);
    }
  }
  if (changed > 0) {
    layer.SetNeedRefresh(true);
    if (dab.erase && lower) lower->SetNeedRefresh(true);
  }
  return changed;
}

}  // namespace ri
