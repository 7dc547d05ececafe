#pragma once
// One brush dab on the terrain grid: the cells of one layer under a round
// brush are raised to the layer's road height, or lowered below it, and the
// blocks whose boundary holds a changed grid point are marked for rebuilding.
//
// With t = the painting layer's byteLayerIdx (8 for the top layer), h a
// cell's height and f its flag bits, a grid point strictly inside the brush
// (squared ground-plane distance from the centre to its world position below
// radius^2) changes as follows:
//   erase:                 h >= t  ->  f | (t - 1)
//   paint, base optional:  h <  t  ->  f | t
//   paint, base required:  h == t - 1 and no flag bit  ->  t
// Every other cell is left alone, so painting over road, water or
// unpaintable ground changes nothing.
//
// Marking: the blocks of the painting layer whose boundary holds a changed
// point (one or two block columns by one or two block rows); when erasing,
// the same blocks of the layer below as well (when there is one), since its
// ground shows again where the road went. Each layer that got a mark is
// flagged for its next refresh.
#include "platform/core/MathUtil.h"
#include "terrain/FarmGrid.h"
#include "terrain/LayerBlocks.h"

namespace ri {

// Which grid points a dab looks at; both give the same result.
enum class DabScan {
  brushBox = 0,   // only the points inside the brush's bounding box
  wholeGrid = 1,  // every grid point (kept to check the first against)
};

struct DabParams {
  Vec3 centre{0.0f};  // world position of the brush centre (y ignored)
  float radius = 0.8f;  // world units
  bool erase = false;
  bool needBase = true;
};

// Applies one dab to `grid` on behalf of `layer` (whose threshold decides the
// heights), marking `layer` and, when erasing, `lower` (null: no layer
// below). Returns the number of cells changed.
int PaintDab(FarmGrid& grid, LayerBlocks& layer, LayerBlocks* lower, const DabParams& dab,
             DabScan scan = DabScan::brushBox);

// The range of grid points [lo, hi] along one axis that can lie within
// `radius` of world coordinate `centre`, clamped to 0..count-1 (empty, lo >
// hi, when none can). n = grid cells per block, s = block side.
struct GridSpan {
  int lo = 0;
  int hi = -1;
};
GridSpan BrushSpan(float centre, float radius, int n, float s, int count);

}  // namespace ri
