/*
 * Sizes and fills the shared cell array and converts between grid points, blocks and world
 * positions. SetMetrics comes before Setup, which derives the point counts from the metrics;
 * CopyCells comes after it, since Setup zeroes the cells. Bad sizes are logged and replaced rather
 * than refused.
 */
#include "terrain/FarmGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"

namespace ri {

QuadRange FarmGrid::QuadsAtGridCoord(int g, int n) {
  // Floor division, so that a coordinate left of the grid still gives a
  // column left of block 0 (which callers then ignore).
  int q = g / n;
  const int r = g % n;
  // C++ division rounds toward zero, so a negative remainder needs one step down: g = -7 with n =
  // 6 gives q = -1, r = -1, hence block -2.
  if (r < 0) --q;
  if (r != 0) return {q, q};
  return {q - 1, q};
}

void FarmGrid::SetMetrics(int gridNumPerQuad, float quadScale) {
  if (gridNumPerQuad < 1 || gridNumPerQuad > kMaxGridSide - 1) {
    log::ErrorF("Terrain gridNumPerQuad {} out of 1..{}; using {}", gridNumPerQuad, kMaxGridSide - 1,
                kDefaultGridNumPerQuad);
    gridNumPerQuad = kDefaultGridNumPerQuad;
  }
  // Written as a negated comparison so that not-a-number fails it too.
  if (!(quadScale > 0.0f) || !std::isfinite(quadScale)) {
    log::ErrorF("Terrain quadScale {} is not a positive length; using {}", quadScale, kDefaultQuadScale);
    quadScale = kDefaultQuadScale;
  }
  gridNumPerQuad_ = gridNumPerQuad;
  quadScale_ = quadScale;
}

int FarmGrid::QuadNumFor(int pixels) const {
  if (pixels <= 0) return 0;
  return (pixels + gridNumPerQuad_ - 1) / gridNumPerQuad_;
}

void FarmGrid::Setup(int quadNumX, int quadNumY, int layerCount) {
  // With 6 cells per block this is 2048 / 6 = 341 blocks, or 2047 points.
  const int maxQuads = (kMaxGridSide - 1) / gridNumPerQuad_;
  auto clampQuads = [&](int q, const char* axis) {
    if (q >= 0 && q <= maxQuads) return q;
    const int c = std::clamp(q, 0, maxQuads);
    log::ErrorF("Terrain has {} blocks along {}; using {} (allowed 0 to {})", q, axis, c, maxQuads);
    return c;
  };
  quadNumX_ = clampQuads(quadNumX, "x");
  quadNumY_ = clampQuads(quadNumY, "z");
  layerCount_ = std::clamp(layerCount, 1, maxLayerCount);
  if (layerCount_ != layerCount) {
    log::ErrorF("Terrain asks for {} layers; using {} (allowed 1 to {})", layerCount, layerCount_, maxLayerCount);
  }
  const int nx = gridNumPerQuad_ * quadNumX_ + 1;
  const int ny = gridNumPerQuad_ * quadNumY_ + 1;
  // Compares points, not blocks, because only the points fix the array size and row stride; 2
  // blocks of 6 and 4 blocks of 3 both need 13.
  if (nx == gridNumX_ && ny == gridNumY_) {
    ClearGrid();
    return;
  }
  gridNumX_ = nx;
  gridNumY_ = ny;
  cells_.assign(size_t(nx) * size_t(ny), 0);
}

void FarmGrid::ClearGrid() { std::fill(cells_.begin(), cells_.end(), uint8_t(0)); }

void FarmGrid::CopyCells(std::span<const uint8_t> cells, int width, int height) {
  if (width <= 0 || height <= 0) return;
  int rows = height;
  if (cells.size() < size_t(width) * size_t(height)) {
    rows = int(cells.size() / size_t(width));
    log::ErrorF("Terrain cells: {} given for a {} x {} picture; copying {} rows", cells.size(), width, height, rows);
  }
  const int w = std::min(width, gridNumX_);
  const int h = std::min(rows, gridNumY_);
  for (int y = 0; y < h; ++y) {
    // Source rows advance by the picture width, target rows by the grid width, so each row is
    // copied separately.
    std::copy_n(cells.begin() + ptrdiff_t(size_t(y) * size_t(width)), w, cells_.begin() + ptrdiff_t(Index(0, y)));
  }
}

namespace {

// Keeps a far-off or not-a-number coordinate (a camera ray almost parallel to
// the ground) representable as int; either way it lies outside any grid.
float ClampForRounding(float v) {
  constexpr float kFar = 1.0e9f;
  // Not-a-number fails the comparison and becomes -kFar.
  if (!(v > -kFar)) return -kFar;
  return v < kFar ? v : kFar;
}

}  // namespace

GridPos FarmGrid::WorldPosToGridPos(const Vec3& p) const {
  const float n = float(gridNumPerQuad_);
  // Inverts GridPosToWorldPos: with n = 6 and side 0.8, point 3 sits at 0.4667, which gives 3.5 -
  // 0.5 = 3.
  return {RoundHalfEven(ClampForRounding(p.x * n / quadScale_ - 0.5f)),
          RoundHalfEven(ClampForRounding(p.z * n / quadScale_ - 0.5f))};
}

}  // namespace ri
