// A dab that visits only the brush's bounding box changes and marks exactly
// what a dab over the whole grid does, wherever the brush lands.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TerrainFixtures.h"
#include "terrain/BrushDab.h"
#include "terrain/FarmTerrain.h"

namespace ri {
namespace {

struct Outcome {
  std::vector<uint8_t> cells;
  std::vector<bool> marks;  // layer 0 then layer 1, block by block
  int changed = 0;
};

Outcome Dab(const DabParams& dab, DabScan scan, int gridNumPerQuad, float quadScale) {
  FarmTerrain t;
  TerrainSettings settings;
  settings.gridNumPerQuad = gridNumPerQuad;
  settings.quadScale = quadScale;
  t.ApplySettings(settings);
  t.Setup(3, 2, 2);
  FarmGrid& g = t.Grid();
  // Base ground with a road stripe, so painting and erasing both find cells.
  for (int y = 0; y < g.GlobalGridNumY(); ++y)
    for (int x = 0; x < g.GlobalGridNumX(); ++x) g.SetCell(x, y, (x + y) % 5 == 0 ? 8 : 7);
  Outcome o;
  o.changed = PaintDab(g, t.Layer(0), &t.Layer(1), dab, scan);
  o.cells.assign(g.Cells().begin(), g.Cells().end());
  for (int l = 0; l < 2; ++l)
    for (int y = 0; y < t.Layer(l).QuadNumY(); ++y)
      for (int x = 0; x < t.Layer(l).QuadNumX(); ++x) o.marks.push_back(t.Layer(l).Block(x, y).needRefresh);
  return o;
}

TEST(BrushDab, BoundingBoxScanMatchesTheWholeGridScan) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    Vec3 centre;
    float radius;
  } cases[] = {
      {{1.0f, 0, 0.7f}, 0.8f},      // inside
      {{0.0f, 0, 0.0f}, 0.8f},      // on the grid's corner
      {{2.4f, 0, 1.6f}, 0.8f},      // on the far corner
      {{-0.7f, 0, 0.5f}, 0.8f},     // mostly off the grid
      {{-0.9f, 0, 0.5f}, 0.8f},     // just off the grid
      {{5.0f, 0, 5.0f}, 0.8f},      // far off
      {{1.0f, 0, 0.7f}, 0.05f},     // smaller than the point spacing
      {{1.0f, 0, 0.7f}, 10.0f},     // bigger than the grid
      {{1.0f, 0, 0.7f}, 0.0f},      // no brush
      {{nan, 0, 0.7f}, 0.8f},       // a ray that missed
      {{inf, 0, 0.7f}, 0.8f},
      {{0.2666667f, 0, 0.4f}, 0.4f},  // centre on a grid point, radius a whole number of spacings
  };
  for (const Case& c : cases) {
    for (bool erase : {false, true}) {
      for (int n : {6, 4}) {
        const DabParams dab{c.centre, c.radius, erase, !erase};
        const Outcome box = Dab(dab, DabScan::brushBox, n, 0.8f);
        const Outcome whole = Dab(dab, DabScan::wholeGrid, n, 0.8f);
        const std::string what = "centre " + std::to_string(c.centre.x) + "," + std::to_string(c.centre.z) +
                                 " r " + std::to_string(c.radius) + (erase ? " erase" : " paint") +
                                 " n " + std::to_string(n);
        EXPECT_EQ(box.changed, whole.changed) << what;
        EXPECT_EQ(box.cells, whole.cells) << what;
        EXPECT_EQ(box.marks, whole.marks) << what;
      }
    }
  }
}

TEST(BrushDab, PaintWithoutBaseRaisesAnyLowerGroundAndKeepsFlags) {
  FarmTerrain t;
  t.Setup(1, 1, 1);
  FarmGrid& g = t.Grid();
  g.SetCell(3, 3, 3);
  g.SetCell(4, 3, 5 | FarmGrid::kUnpaintable);
  g.SetCell(2, 3, 8);
  g.SetCell(3, 2, 8);
  g.SetCell(3, 4, 8);
  // Reaches (3, 3) and its four neighbours, not the diagonal ones.
  const DabParams dab{g.GridPosToWorldPos({3, 3}), 0.15f, false, false};
  EXPECT_EQ(PaintDab(g, t.Layer(0), nullptr, dab), 2);
  EXPECT_EQ(g.Cell(3, 3), 8);
  EXPECT_EQ(g.Cell(4, 3), 8 | FarmGrid::kUnpaintable);
  EXPECT_EQ(g.Cell(2, 3), 8);
  EXPECT_TRUE(t.Layer(0).NeedRefresh());
}

}  // namespace
}  // namespace ri
