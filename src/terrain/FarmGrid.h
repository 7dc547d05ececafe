#pragma once
// The shared byte grid under every terrain layer, and the conversions between
// world positions and grid points.
//
// Cell byte: bits 0..3 hold the height (0..15; level pictures give 3..8), the
// bit of value 16 marks the cell unpaintable, bits 5..7 are 0. Layer i (0 is
// the top layer) has the threshold byteLayerIdx = 8 - i and is solid where the
// height is at least that threshold, so the layers nest: height 8 is the road
// of the top layer, height 7 is solid in every layer but the top one.
//
// Geometry: the terrain sits at the world origin; grid x runs along world x,
// grid y along world z. A block (quad) spans gridNumPerQuad cells per side and
// quadScale world units. Neighbouring blocks share their boundary points, so
// the grid has gridNumPerQuad * quadNum + 1 points per axis. The grid is
// indexed [x, y] and stored row by row (index x + y * GlobalGridNumX()).
//
// Design limits: at most kMaxGridSide points per axis; 1..maxLayerCount
// layers. Sizes outside these are clamped with an error log.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/MathUtil.h"

namespace ri {

struct GridPos {
  int x = 0;
  int y = 0;
  bool operator==(const GridPos&) const = default;
};

// The block columns (or rows) first..last (last = first or first + 1) whose
// boundary holds one grid coordinate; may lie outside the block grid.
struct QuadRange {
  int first = 0;
  int last = 0;
  bool operator==(const QuadRange&) const = default;
};

class FarmGrid {
 public:
  static constexpr int maxLayerCount = 5;
  static constexpr uint8_t kHeightMask = 15;
  static constexpr uint8_t kUnpaintable = 16;
  // Height of the painted road: the threshold of the top layer.
  static constexpr int kTopByteLayerIdx = 8;
  // Most grid points along one axis (a level picture is at most 1024 wide).
  static constexpr int kMaxGridSide = 2049;
  static constexpr int kDefaultGridNumPerQuad = 6;
  static constexpr float kDefaultQuadScale = 0.8f;

  static int Height(uint8_t cell) { return cell & kHeightMask; }
  static bool IsUnpaintable(uint8_t cell) { return (cell & kUnpaintable) != 0; }
  // The byte threshold of layer layerIdx (0 = top): 8 - layerIdx.
  static int ByteLayerIdx(int layerIdx) { return kTopByteLayerIdx - layerIdx; }
  // Solid in the layer of threshold byteLayerIdx: height >= byteLayerIdx.
  static bool IsSolid(uint8_t cell, int byteLayerIdx) { return Height(cell) >= byteLayerIdx; }

  // Block columns (rows) whose boundary holds grid coordinate g with n cells
  // per block: floor(g / n) alone when g is not a multiple of n, else both
  // g / n - 1 and g / n (12 with n = 6 lies on blocks 1 and 2, 13 on block 2).
  static QuadRange QuadsAtGridCoord(int g, int n);

  FarmGrid() = default;
  // Block metrics: gridNumPerQuad >= 1 cells per block side, quadScale > 0
  // world units per block side. Invalid values log an error and keep the
  // defaults (6, 0.8). Takes effect at the next Setup.
  void SetMetrics(int gridNumPerQuad, float quadScale);

  // Blocks needed along one axis for a picture extent: ceil(pixels / n).
  int QuadNumFor(int pixels) const;

  // Sizes the grid to quadNumX by quadNumY blocks and sets the layer count
  // (1..maxLayerCount). An unchanged size clears every cell to 0; a new size
  // allocates a new grid of zeros.
  void Setup(int quadNumX, int quadNumY, int layerCount);
  // Every cell to 0.
  void ClearGrid();
  // Copies picture cells (index x + y * width) over the common area: x below
  // the smaller width, y below the smaller height. Cells beyond stay as they
  // are. A cell list shorter than width * height is reported and only its
  // whole rows are copied.
  void CopyCells(std::span<const uint8_t> cells, int width, int height);

  int GridNumPerQuad() const { return gridNumPerQuad_; }
  float QuadScale() const { return quadScale_; }
  int QuadNumX() const { return quadNumX_; }
  int QuadNumY() const { return quadNumY_; }
  int LayerCount() const { return layerCount_; }
  int GlobalGridNumX() const { return gridNumX_; }
  int GlobalGridNumY() const { return gridNumY_; }

  bool InGrid(int x, int y) const { return x >= 0 && y >= 0 && x < gridNumX_ && y < gridNumY_; }
  bool InGrid(GridPos g) const { return InGrid(g.x, g.y); }
  bool InQuadGrid(int qx, int qy) const { return qx >= 0 && qy >= 0 && qx < quadNumX_ && qy < quadNumY_; }
  // Cell access; (x, y) must be InGrid.
  uint8_t Cell(int x, int y) const { return cells_[Index(x, y)]; }
  void SetCell(int x, int y, uint8_t cell) { cells_[Index(x, y)] = cell; }
  // Cell or 0 (no ground) outside the grid.
  uint8_t CellOrZero(int x, int y) const { return InGrid(x, y) ? Cell(x, y) : 0; }
  bool IsSolidAt(int x, int y, int byteLayerIdx) const { return IsSolid(CellOrZero(x, y), byteLayerIdx); }
  std::span<const uint8_t> Cells() const { return cells_; }
  std::span<uint8_t> Cells() { return cells_; }

  // World position of grid point g at height 0:
  // (quadScale * (g.x + 0.5) / n, 0, quadScale * (g.y + 0.5) / n).
  Vec3 GridPosToWorldPos(GridPos g) const {
    const float n = float(gridNumPerQuad_);
    return {quadScale_ * (float(g.x) + 0.5f) / n, 0.0f, quadScale_ * (float(g.y) + 0.5f) / n};
  }
  // Local position of block (qx, qy) inside its layer object:
  // (quadScale * qx, 0, quadScale * qy).
  Vec3 QuadLocalPosition(int qx, int qy) const { return {quadScale_ * float(qx), 0.0f, quadScale_ * float(qy)}; }
  // Nearest grid point of a world position (y ignored):
  // round(p.x * n / quadScale - 0.5), likewise for z, halves to even, so the
  // origin maps to (0, 0). May lie outside the grid.
  GridPos WorldPosToGridPos(const Vec3& p) const;

 private:
  size_t Index(int x, int y) const { return size_t(y) * size_t(gridNumX_) + size_t(x); }

  int gridNumPerQuad_ = kDefaultGridNumPerQuad;
  float quadScale_ = kDefaultQuadScale;
  int quadNumX_ = 0;
  int quadNumY_ = 0;
  int layerCount_ = 1;
  int gridNumX_ = 1;
  int gridNumY_ = 1;
  std::vector<uint8_t> cells_ = std::vector<uint8_t>(1, 0);
};

}  // namespace ri
