/*
 * Exercises the cell grid and the per-layer block marks directly, with no scene or renderer. The
 * grid tests size a FarmGrid with Setup or SetMetrics, fill it from a flat picture array, and read
 * back cells and conversions between world and grid positions. The LayerBlocks tests rely on the
 * same geometry: neighbouring blocks share their boundary points, so n blocks of 6 cells span 6n +
 * 1 points. Bad input is expected to be clamped, cut short or refused with a logged error, which a
 * log::Capture created before the call picks up.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/core/Log.h"
#include "terrain/FarmGrid.h"
#include "terrain/LayerBlocks.h"

namespace ri {
namespace {

TEST(FarmGrid, PictureTwentyWideGivesFourBlocksAndZeroColumnsBeyondIt) {
  FarmGrid grid;
  EXPECT_EQ(grid.QuadNumFor(20), 4);
  EXPECT_EQ(grid.QuadNumFor(18), 3);
  EXPECT_EQ(grid.QuadNumFor(19), 4);
  EXPECT_EQ(grid.QuadNumFor(0), 0);
  // Four blocks across give 4 * 6 + 1 = 25 columns, five more than the picture fills, and one
  // block down gives 7 rows, one more than it fills.
  grid.Setup(grid.QuadNumFor(20), grid.QuadNumFor(6), 2);
  ASSERT_EQ(grid.GlobalGridNumX(), 25);
  ASSERT_EQ(grid.GlobalGridNumY(), 7);
  const std::vector<uint8_t> picture(20 * 6, 8 | FarmGrid::kUnpaintable);
  grid.CopyCells(picture, 20, 6);
  for (int y = 0; y < 7; ++y) {
    for (int x = 0; x < 25; ++x) {
      const bool inPicture = x < 20 && y < 6;
      // 24 is height 8 with the unpaintable bit (16) still set, so the copy has to keep flags as
      // well as heights.
      EXPECT_EQ(grid.Cell(x, y), inPicture ? 24 : 0) << x << "," << y;
    }
  }
}

TEST(FarmGrid, PictureLargerThanGridCopiesOnlyTheCommonArea) {
  FarmGrid grid;
  grid.Setup(1, 1, 1);  // 7 x 7 points
  std::vector<uint8_t> picture(9 * 8);
  for (int y = 0; y < 8; ++y) {
    // Each value depends on both coordinates, which exposes a wrong row stride: (3, 2) is index 3
    // + 2 * 9 = 21 and holds 5, while stepping by the grid's 7 columns would read index 17, which
    // holds 9.
    for (int x = 0; x < 9; ++x) picture[size_t(x + y * 9)] = uint8_t(x + y);
  }
  grid.CopyCells(picture, 9, 8);
  EXPECT_EQ(grid.Cell(6, 6), 12);
  EXPECT_EQ(grid.Cell(3, 2), 5);
}

TEST(FarmGrid, ShortCellListIsReportedAndCopiesWholeRowsOnly) {
  FarmGrid grid;
  grid.Setup(1, 1, 1);
  // Ten cells make two whole rows of 4. The two left over would start row 2 and are dropped, so
  // (0, 2) stays 0 although a value for it was given.
  const std::vector<uint8_t> cells(10, 8);  // a 4 x 3 picture needs 12
  log::Capture capture;
  grid.CopyCells(cells, 4, 3);
  EXPECT_TRUE(capture.HasError("Terrain cells: 10 given for a 4 x 3 picture"));
  EXPECT_EQ(grid.Cell(3, 1), 8);
  EXPECT_EQ(grid.Cell(0, 2), 0);
}

TEST(FarmGrid, SetupClearsAGridOfTheSameSizeAndResizesOtherwise) {
  FarmGrid grid;
  grid.Setup(2, 1, 1);
  grid.SetCell(4, 3, 8);
  grid.Setup(2, 1, 3);
  EXPECT_EQ(grid.Cell(4, 3), 0);
  EXPECT_EQ(grid.LayerCount(), 3);
  grid.Setup(1, 3, 1);
  EXPECT_EQ(grid.GlobalGridNumX(), 7);
  EXPECT_EQ(grid.GlobalGridNumY(), 19);
  EXPECT_EQ(grid.Cells().size(), 7u * 19u);
}

TEST(FarmGrid, LayerCountOutsideOneToFiveIsClampedAndReported) {
  struct Case {
    int asked, used;
  } cases[] = {{0, 1}, {-3, 1}, {6, 5}, {1, 1}, {5, 5}};
  for (const Case& c : cases) {
    FarmGrid grid;
    // A fresh capture per case keeps one case's error from satisfying the next. The comparison
    // below also fails if a valid count is reported.
    log::Capture capture;
    grid.Setup(1, 1, c.asked);
    EXPECT_EQ(grid.LayerCount(), c.used) << c.asked;
    EXPECT_EQ(capture.HasError("Terrain asks for"), c.asked != c.used) << c.asked;
  }
}

TEST(FarmGrid, BlockCountsBeyondTheGridLimitAreClamped) {
  FarmGrid grid;
  log::Capture capture;
  grid.Setup(100000, -2, 1);
  // The largest n for which 6n + 1 points still fit the side limit. Zero blocks still leave one
  // row of points, and each bad count logs its own error.
  EXPECT_EQ(grid.QuadNumX(), (FarmGrid::kMaxGridSide - 1) / 6);
  EXPECT_EQ(grid.QuadNumY(), 0);
  EXPECT_EQ(grid.GlobalGridNumY(), 1);
  EXPECT_EQ(capture.CountErrors("Terrain has"), 2);
}

TEST(FarmGrid, InvalidMetricsKeepTheDefaults) {
  FarmGrid grid;
  log::Capture capture;
  grid.SetMetrics(0, -1.0f);
  EXPECT_EQ(grid.GridNumPerQuad(), 6);
  EXPECT_FLOAT_EQ(grid.QuadScale(), 0.8f);
  EXPECT_EQ(capture.Errors().size(), 2u);
  // The two metrics are checked separately: 4 is taken although the scale beside it is refused.
  // NaN needs its own care, since a test such as scale <= 0 is false for it.
  grid.SetMetrics(4, std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(grid.GridNumPerQuad(), 4);
  EXPECT_FLOAT_EQ(grid.QuadScale(), 0.8f);
}

// Layer i (0 = top) is solid where the height (low four bits) is >= 8 - i;
// the unpaintable flag does not change solidity.
TEST(FarmGrid, LayerSolidityPerHeight) {
  struct Case {
    uint8_t cell;
    bool solid[5];
  } cases[] = {
      {8, {true, true, true, true, true}},
      {7, {false, true, true, true, true}},
      {6, {false, false, true, true, true}},
      {4, {false, false, false, false, true}},
      {3, {false, false, false, false, false}},
      {0, {false, false, false, false, false}},
      {15, {true, true, true, true, true}},
      {7 | FarmGrid::kUnpaintable, {false, true, true, true, true}},
      {3 | FarmGrid::kUnpaintable, {false, false, false, false, false}},
  };
  for (const Case& c : cases) {
    for (int layer = 0; layer < 5; ++layer) {
      // The threshold for layer i is 8 - i. A flagged 7 is stored as 23, but its low four bits are
      // 7, so it fails layer 0 (8) and passes layer 1 (7).
      EXPECT_EQ(FarmGrid::IsSolid(c.cell, FarmGrid::ByteLayerIdx(layer)), c.solid[layer])
          << "cell " << int(c.cell) << " layer " << layer;
    }
  }
}

TEST(FarmGrid, GridToWorldPutsPointsAtCellCentres) {
  FarmGrid grid;
  const Vec3 p0 = grid.GridPosToWorldPos({0, 0});
  EXPECT_FLOAT_EQ(p0.x, 0.4f / 6.0f);
  EXPECT_FLOAT_EQ(p0.y, 0.0f);
  EXPECT_FLOAT_EQ(p0.z, 0.4f / 6.0f);
  const Vec3 p = grid.GridPosToWorldPos({12, 7});
  EXPECT_FLOAT_EQ(p.x, 0.8f * 12.5f / 6.0f);
  EXPECT_FLOAT_EQ(p.z, 0.8f * 7.5f / 6.0f);
  // Block (2, 1) starts at its first grid point's boundary, half a cell
  // before that point's world position.
  const Vec3 q = grid.QuadLocalPosition(2, 1);
  EXPECT_FLOAT_EQ(q.x, 1.6f);
  EXPECT_FLOAT_EQ(q.z, 0.8f);
  // The round trip also covers negative and large positions on a grid that was never set up: the
  // conversions use only the metrics and do not clamp to the grid.
  for (int x = -3; x < 40; ++x) {
    const GridPos g{x, 2 * x + 1};
    EXPECT_EQ(grid.WorldPosToGridPos(grid.GridPosToWorldPos(g)), g);
  }
}

// round(p * n / s - 0.5) with halves to even. With n = 4 and s = 1 every
// value below is exact in binary, so the halves are true halves.
TEST(FarmGrid, WorldToGridRoundsHalvesToEven) {
  FarmGrid grid;
  grid.SetMetrics(4, 1.0f);
  struct Case {
    float world;
    int grid;
  } cases[] = {
      {0.0f, 0},     // -0.5 -> 0 (not -1)
      {0.25f, 0},    // 0.5 -> 0
      {0.5f, 2},     // 1.5 -> 2
      {0.75f, 2},    // 2.5 -> 2
      {1.0f, 4},     // 3.5 -> 4
      {-0.25f, -2},  // -1.5 -> -2
      {0.26f, 1},    // 0.54 -> 1
      {0.24f, 0},    // 0.46 -> 0
  };
  for (const Case& c : cases) {
    // The nonzero heights show that world y plays no part; grid y comes from world z.
    EXPECT_EQ(grid.WorldPosToGridPos({c.world, 5.0f, 0.0f}).x, c.grid) << c.world;
    EXPECT_EQ(grid.WorldPosToGridPos({0.0f, -5.0f, c.world}).y, c.grid) << c.world;
  }
}

TEST(FarmGrid, WorldOriginMapsToGridOriginWithDefaults) {
  const FarmGrid grid;
  EXPECT_EQ(grid.WorldPosToGridPos({0, 0, 0}), (GridPos{0, 0}));
  // Block boundary lines at x = 0.4 (2.5) and x = 0.8 (5.5).
  EXPECT_EQ(grid.WorldPosToGridPos({0.4f, 0, 0.8f}), (GridPos{2, 6}));
}

// Converting a NaN or out-of-range float to int is undefined in C++, so such positions must be
// caught before the cast. Only landing outside the grid is required, not a particular result.
TEST(FarmGrid, FarOffAndNotANumberPositionsLieOutsideTheGrid) {
  FarmGrid grid;
  grid.Setup(2, 2, 1);
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  for (const Vec3& p : {Vec3(1e30f, 0, -1e30f), Vec3(inf, 0, -inf), Vec3(nan, 0, nan)}) {
    EXPECT_FALSE(grid.InGrid(grid.WorldPosToGridPos(p)));
  }
}

// A grid point on a block boundary belongs to both neighbouring blocks.
TEST(FarmGrid, BlocksHoldingAGridCoordinate) {
  struct Case {
    int g;
    QuadRange range;
  } cases[] = {
      {0, {-1, 0}}, {1, {0, 0}}, {5, {0, 0}}, {6, {0, 1}}, {7, {1, 1}},
      {12, {1, 2}}, {13, {2, 2}}, {-1, {-1, -1}}, {-6, {-2, -1}},
  };
  // Ranges are inclusive and not clamped to existing blocks, so 0 also names block -1. Negative
  // coordinates need floor division: truncating -1 / 6 would give block 0 instead of -1.
  for (const Case& c : cases) EXPECT_EQ(FarmGrid::QuadsAtGridCoord(c.g, 6), c.range) << c.g;
}

// Lists marked blocks by x first, then y; expected lists must use that order because the vectors
// are compared element by element.
std::vector<std::pair<int, int>> Marked(const LayerBlocks& layer) {
  std::vector<std::pair<int, int>> out;
  for (int x = 0; x < layer.QuadNumX(); ++x) {
    for (int y = 0; y < layer.QuadNumY(); ++y) {
      if (layer.Block(x, y).needRefresh) out.emplace_back(x, y);
    }
  }
  return out;
}

TEST(LayerBlocks, ChangedGridPointMarksEveryBlockWhoseBoundaryHoldsIt) {
  using Blocks = std::vector<std::pair<int, int>>;
  struct Case {
    int gx, gy;
    Blocks marked;
  } cases[] = {
      {12, 7, {{1, 1}, {2, 1}}},
      {13, 7, {{2, 1}}},
      {0, 0, {{0, 0}}},
      {6, 6, {{0, 0}, {0, 1}, {1, 0}, {1, 1}}},
      {18, 12, {{2, 1}}},  // the grid's last column and row: outer blocks do not exist
      {3, 12, {{0, 1}}},
      {-1, 4, {}},
      {19, 4, {}},
  };
  for (const Case& c : cases) {
    LayerBlocks layer;
    layer.Setup(0, 3, 2);  // grid 19 x 13 points
    // Point (18, 12) lies in columns 2 and 3 and rows 1 and 2, but with 3 x 2 blocks only (2, 1)
    // exists, so the other three are skipped.
    layer.MarkGridPoint(c.gx, c.gy, 6);
    EXPECT_EQ(Marked(layer), c.marked) << c.gx << "," << c.gy;
    // Marking a point sets flags on blocks only; the layer's own NeedRefresh stays false and
    // cannot be used to tell whether a block is marked.
    EXPECT_FALSE(layer.NeedRefresh());
  }
}

TEST(LayerBlocks, MarkingOutsideTheBlockGridIsIgnored) {
  LayerBlocks layer;
  layer.Setup(1, 2, 2);
  // Each pair breaks just one of the four bounds, so a missing check on any side would show.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {2, 0}, {0, 2}}) layer.SetQuadNeedRefresh(x, y);
  EXPECT_TRUE(Marked(layer).empty());
  // A valid mark must still register, otherwise the empty result above would prove nothing.
  layer.SetQuadNeedRefresh(1, 0);
  EXPECT_EQ(Marked(layer), (std::vector<std::pair<int, int>>{{1, 0}}));
  EXPECT_EQ(layer.ByteLayerIdx(), 7);
  EXPECT_FALSE(layer.IsTopLayer());
}

}  // namespace
}  // namespace ri
