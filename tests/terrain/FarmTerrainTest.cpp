/*
 * Draws small farm grids as text, refreshes a layered terrain from them and checks which blocks
 * are rebuilt, shown, hidden or left alone. Several tests make an edit by hand in three steps:
 * change the grid cell, mark the blocks that touch it, then flag the layer, after which
 * RefreshFlaggedLayers passes the blocks it handled to a callback. Those calls are gathered as
 * Visit records and compared as lists, so a wrong order or a missing block fails. Block references
 * are held across refreshes to watch the same block before and after. The last tests load terrain
 * settings and check that bad or absent input leaves the defaults and logs errors.
 */
#include <gtest/gtest.h>

#include "TerrainFixtures.h"
#include "platform/core/Log.h"
#include "platform/ui/AllocCounter.h"
#include "terrain/FarmTerrain.h"

namespace ri {
namespace {

using test::SetupDrawn;

// One callback call. The defaulted comparison is what lets EXPECT_EQ check single visits and whole
// lists.
struct Visit {
  int layer, x, y;
  bool operator==(const Visit&) const = default;
};

std::vector<Visit> RefreshAll(FarmTerrain& t, bool force) {
  std::vector<Visit> v;
  t.Refresh(force, [&](int l, int x, int y, const QuadBlock&) { v.push_back({l, x, y}); });
  return v;
}

// Everything road (8) on a 3 x 2 block terrain.
std::vector<std::string> AllRoad() { return std::vector<std::string>(13, std::string(19, '#')); }

TEST(FarmTerrain, ForcedRefreshVisitsShownLayersTopFirstXOuterYInner) {
  FarmTerrain t;
  // Neighbouring blocks share their edge points, so 3 x 2 blocks of 6 cells need 3 * 6 + 1 = 19
  // columns and 2 * 6 + 1 = 13 rows.
  SetupDrawn(t, AllRoad(), 2);
  EXPECT_TRUE(t.IsLayerShown(1));
  EXPECT_FALSE(t.IsLayerShown(2));
  const std::vector<Visit> v = RefreshAll(t, true);
  // Two shown layers of 6 blocks each. Covered blocks of layer 1 are hidden but still visited, so
  // layer 1 starts at index 6.
  ASSERT_EQ(v.size(), 12u);
  EXPECT_EQ(v[0], (Visit{0, 0, 0}));
  EXPECT_EQ(v[1], (Visit{0, 0, 1}));
  EXPECT_EQ(v[2], (Visit{0, 1, 0}));
  EXPECT_EQ(v[6], (Visit{1, 0, 0}));
  EXPECT_EQ(t.Layer(0).Block(2, 1).quadState, QuadState::full);
  EXPECT_TRUE(t.Layer(0).Block(2, 1).shown);
  EXPECT_FALSE(t.Layer(1).Block(2, 1).shown);  // covered by the full road above
}

// Erasing grid point (12, 7), which lies on the edge shared by blocks (1, 1)
// and (2, 1): both are marked, rebuilt and lose their full state; nothing
// else is rebuilt.
TEST(FarmTerrain, ChangedBoundaryPointRebuildsBothBlocksThatShareIt) {
  FarmTerrain t;
  SetupDrawn(t, AllRoad(), 1);
  // Brings every block up to date first, so the visits gathered below can come only from the edit.
  t.Refresh(true);
  t.Grid().SetCell(12, 7, 7);
  // With 6 cells per block, x = 12 is a multiple of 6 and belongs to blocks 1 and 2, while y = 7
  // lies inside row 1 only.
  t.Layer(0).MarkGridPoint(12, 7, t.Grid().GridNumPerQuad());
  t.Layer(0).SetNeedRefresh(true);
  std::vector<Visit> v;
  t.RefreshFlaggedLayers([&](int l, int x, int y, const QuadBlock&) { v.push_back({l, x, y}); });
  EXPECT_EQ(v, (std::vector<Visit>{{0, 1, 1}, {0, 2, 1}}));
  for (int x = 0; x < 3; ++x) {
    for (int y = 0; y < 2; ++y) {
      const QuadBlock& b = t.Layer(0).Block(x, y);
      const bool touched = y == 1 && (x == 1 || x == 2);
      EXPECT_EQ(b.quadState, touched ? QuadState::mesh : QuadState::full) << x << "," << y;
      EXPECT_FALSE(b.needRefresh);
    }
  }
  EXPECT_FALSE(t.Layer(0).NeedRefresh());
}

TEST(FarmTerrain, OnlyFlaggedLayersRefreshAndTheirMarksClear) {
  FarmTerrain t;
  SetupDrawn(t, AllRoad(), 2);
  t.Refresh(true);
  // Marking a block doesn't flag its layer. Layer 0 is left unflagged on purpose, so this mark
  // must survive the refresh.
  t.Layer(0).SetQuadNeedRefresh(1, 0);
  t.Layer(1).SetQuadNeedRefresh(2, 1);
  t.Layer(1).SetNeedRefresh(true);
  std::vector<Visit> v;
  t.RefreshFlaggedLayers([&](int l, int x, int y, const QuadBlock&) { v.push_back({l, x, y}); });
  EXPECT_EQ(v, (std::vector<Visit>{{1, 2, 1}}));
  EXPECT_TRUE(t.Layer(0).Block(1, 0).needRefresh);  // waits for its layer's flag
  EXPECT_FALSE(t.Layer(1).Block(2, 1).needRefresh);
  EXPECT_FALSE(t.Layer(1).NeedRefresh());
}

// A block of layer 1 under a full block of layer 0 is hidden without being
// rebuilt: it keeps its state and mesh until it is rebuilt uncovered.
TEST(FarmTerrain, CoveredBlockIsHiddenWithoutBeingRebuilt) {
  FarmTerrain t;
  SetupDrawn(t,
             {
                 ".......",
                 ".......",
                 ".......",
                 ".......",
                 ".......",
                 "~......",
                 "~~.....",
             },
             2);
  t.Refresh(true);
  // A reference, so the checks after each later refresh see the block's current state without
  // fetching it again.
  const QuadBlock& lower = t.Layer(1).Block(0, 0);
  ASSERT_EQ(lower.quadState, QuadState::mesh);
  ASSERT_EQ(t.Layer(0).Block(0, 0).quadState, QuadState::empty);
  // Copied by value: a reference would follow any rebuild and the comparison below could never
  // fail.
  const std::vector<Vec3> lowerMesh = lower.mesh.positions;

  // Makes every point solid for both layers. Layer 1 would now be full if it were rebuilt, so its
  // staying at mesh proves that even a forced refresh skips covered blocks.
  for (uint8_t& c : t.Grid().Cells()) c = 8;
  t.Refresh(true);
  EXPECT_EQ(t.Layer(0).Block(0, 0).quadState, QuadState::full);
  EXPECT_TRUE(t.IsTopLayerFull(1, 0, 0));
  EXPECT_FALSE(lower.shown);
  EXPECT_EQ(lower.quadState, QuadState::mesh);
  EXPECT_EQ(lower.mesh.positions, lowerMesh);

  // Erase one corner back to base ground: the top block opens, the lower
  // block is rebuilt (full in its own layer) and shown again.
  t.Grid().SetCell(0, 0, 7);
  // Both layers need the mark: layer 0 to open up, and layer 1 because its mesh still dates from
  // the first drawing.
  for (int l = 0; l < 2; ++l) {
    t.Layer(l).MarkGridPoint(0, 0, 6);
    t.Layer(l).SetNeedRefresh(true);
  }
  t.RefreshFlaggedLayers();
  EXPECT_EQ(t.Layer(0).Block(0, 0).quadState, QuadState::mesh);
  EXPECT_TRUE(lower.shown);
  EXPECT_EQ(lower.quadState, QuadState::full);
  // A full block draws the shared full mesh, so its own one is emptied.
  EXPECT_TRUE(lower.mesh.Empty());
  // Layer 0 has no layer above it, so nothing can cover it.
  EXPECT_FALSE(t.IsTopLayerFull(0, 0, 0));
}

TEST(FarmTerrain, BlocksAreReusedByNumberAcrossSetups) {
  FarmTerrain t;
  SetupDrawn(t,
             {
                 "......#######",
                 "......#######",
                 "......#######",
                 "......#######",
                 "......#######",
                 "......#######",
                 "......#######",
             },
             1);
  t.Refresh(true);
  // The drawing puts road in columns 6 to 12. Block 1 is solid all round, while block 0 has only
  // its right edge, column 6, solid.
  ASSERT_EQ(t.Layer(0).Block(1, 0).quadState, QuadState::full);
  ASSERT_EQ(t.Layer(0).Block(0, 0).quadState, QuadState::mesh);
  // Block number 1 is (1, 0) in a 2 x 1 layer and (0, 1) in a 1 x 2 one; it
  // keeps its last state until rebuilt. The grid itself starts empty.
  t.Setup(1, 2, 1);
  EXPECT_EQ(t.Layer(0).Block(0, 1).quadState, QuadState::full);
  // This point was road in the old drawing, so a zero shows that Setup cleared the cells although
  // the blocks kept their states.
  EXPECT_EQ(t.Grid().Cell(6, 6), 0);
  t.Refresh(true);
  EXPECT_EQ(t.Layer(0).Block(0, 0).quadState, QuadState::empty);
  EXPECT_EQ(t.Layer(0).Block(0, 1).quadState, QuadState::empty);
}

// Most blocks of an island are sea or solid ground: those keep no mesh
// buffers, while a block that has had a mesh rebuilds without allocating.
TEST(FarmTerrain, OnlyBlocksWithAMeshHoldMeshBuffers) {
  FarmTerrain t;
  SetupDrawn(t,
             {
                 "~~~~~~~~..#########",
                 "~~~~~~~~..#########",
                 "~~~~~~~~..#########",
                 "~~~~~~~~..#########",
                 "~~~~~~~~..#########",
                 "~~~~~~~~..#########",
                 "~~~~~~~~..#########",
             },
             1);
  t.Refresh(true);
  // Block 0 spans columns 0 to 6 and has no road, block 1 spans 6 to 12 with road from column 10,
  // and block 2 spans 12 to 18, all road.
  const QuadBlock& sea = t.Layer(0).Block(0, 0);
  const QuadBlock& shore = t.Layer(0).Block(1, 0);
  const QuadBlock& road = t.Layer(0).Block(2, 0);
  ASSERT_EQ(sea.quadState, QuadState::empty);
  ASSERT_EQ(shore.quadState, QuadState::mesh);
  ASSERT_EQ(road.quadState, QuadState::full);
  EXPECT_EQ(sea.mesh.positions.capacity(), 0u);
  EXPECT_EQ(road.mesh.positions.capacity(), 0u);
  EXPECT_EQ(road.mesh.triangles.capacity(), 0u);
  EXPECT_GT(shore.mesh.VertexCount(), 0u);

  // Refreshes the layer directly, so only the block's own mark is needed and not the layer's flag.
  auto rebuild = [&](int x) {
    t.Layer(0).SetQuadNeedRefresh(x, 0);
    t.RefreshLayer(0, false);
  };
  // The shore block again, then with another outline, then full and back.
  const std::vector<Vec3> shoreMesh = shore.mesh.positions;
  for (int pass = 0; pass < 2; ++pass) {
    // A new counter for each pass, made after shoreMesh was copied, so that copy's allocation
    // isn't counted.
    test::AllocCounter count;
    rebuild(1);
    EXPECT_EQ(count.Count(), 0) << pass;
    EXPECT_EQ(shore.mesh.positions, shoreMesh) << pass;
  }
  {
    test::AllocCounter count;
    // Column 9 is point 3 of this block, so along y = 0 the road now starts at 2.5 cells instead
    // of 3.5 and the outline must differ.
    t.Grid().SetCell(9, 0, 8);
    rebuild(1);
    EXPECT_NE(shore.mesh.positions, shoreMesh);
    // Fills columns 6 to 9, the part without road. Column 6 is also the sea block's edge, but that
    // block isn't marked, so it isn't rebuilt here.
    auto fillLeftPart = [&](uint8_t v) {
      for (int y = 0; y <= 6; ++y)
        for (int x = 6; x <= 9; ++x) t.Grid().SetCell(x, y, v);
    };
    fillLeftPart(8);
    rebuild(1);
    EXPECT_EQ(shore.quadState, QuadState::full);
    fillLeftPart(0);
    rebuild(1);
    EXPECT_EQ(shore.quadState, QuadState::mesh);
    // Zero over the whole round trip means that turning full doesn't give the block's buffers
    // back.
    EXPECT_EQ(count.Count(), 0);
  }
  // The sea block gets its first mesh (room for it is made once) and keeps it.
  t.Grid().SetCell(0, 0, 8);
  rebuild(0);
  ASSERT_EQ(sea.quadState, QuadState::mesh);
  // Started only after the first mesh was built, so the one allowed allocation stays out of the
  // count.
  test::AllocCounter count;
  rebuild(0);
  EXPECT_EQ(count.Count(), 0);
}

TEST(FarmTerrain, FullBlocksShareOneMeshPerLayerKind) {
  FarmTerrain t;
  t.Setup(1, 1, 2);
  const BlockMesh& top = t.FullRectMesh(true);
  const BlockMesh& other = t.FullRectMesh(false);
  EXPECT_EQ(&top, &t.FullRectMesh(true));
  // Four top corners plus four walls of four vertices. Vertex 4 is the first wall's bottom, and
  // vertex 2 is the corner opposite the origin, whose x equals quadScale.
  ASSERT_EQ(top.VertexCount(), 20u);
  EXPECT_FLOAT_EQ(top.positions[4].y, -0.8f);
  EXPECT_FLOAT_EQ(other.positions[4].y, -0.5f);
  EXPECT_FLOAT_EQ(top.positions[2].x, 0.8f);
  TerrainSettings s;
  s.quadScale = 1.2f;
  // New settings must reach the shared mesh too, so it is fetched again and measured.
  t.ApplySettings(s);
  EXPECT_FLOAT_EQ(t.FullRectMesh(true).positions[2].x, 1.2f);
}

TEST(TerrainSettings, DefaultsAndTheShippedFileAgree) {
  // Must exist before the load, or errors logged while reading would be missed.
  log::Capture capture;
  const TerrainSettings shipped = LoadTerrainSettings(std::string(RI_DEFAULT_DATA_DIR) + "/Terrain.json");
  EXPECT_TRUE(capture.Errors().empty());
  const TerrainSettings defaults;
  EXPECT_EQ(shipped.gridNumPerQuad, 6);
  EXPECT_FLOAT_EQ(shipped.quadScale, 0.8f);
  EXPECT_EQ(shipped.layerY, defaults.layerY);
  EXPECT_EQ(defaults.layerY, (std::array<float, 5>{0.0f, -0.5f, -1.0f, -1.5f, -2.0f}));
  EXPECT_EQ(shipped.layerColor, defaults.layerColor);
  FarmTerrain t;
  t.ApplySettings(shipped);
  EXPECT_FLOAT_EQ(t.LayerY(3), -1.5f);
}

// A list shorter than five is accepted and sets just the entries it has. In the fourth case the
// word and the sixth entry count one error each; a value of the wrong overall type counts once.
TEST(TerrainSettings, BadValuesAreReportedAndKeepTheirDefaults) {
  struct Case {
    const char* json;
    int errors;
    int gridNumPerQuad;
    float quadScale;
    float layerY1;
  } cases[] = {
      {R"({"gridNumPerQuad": 4, "quadScale": 1.5, "layerY": [0, -0.25]})", 0, 4, 1.5f, -0.25f},
      {R"({"gridNumPerQuad": 0, "quadScale": -1})", 2, 6, 0.8f, -0.5f},
      {R"({"gridNumPerQuad": 2.5, "quadScale": "big"})", 2, 6, 0.8f, -0.5f},
      {R"({"layerY": [0, "low", -1, -1.5, -2, -3]})", 2, 6, 0.8f, -0.5f},
      {R"({"layerY": 3})", 1, 6, 0.8f, -0.5f},
      {R"([1, 2])", 1, 6, 0.8f, -0.5f},
      {R"({"layerColor": [[1, 0.5, 0], [2, 0, 0], "red", [0, 0]]})", 3, 6, 0.8f, -0.5f},
      {R"({"layerColor": {"r": 1}})", 1, 6, 0.8f, -0.5f},
  };
  for (const Case& c : cases) {
    Json j;
    ASSERT_TRUE(ParseJson(c.json, j)) << c.json;
    // Made anew for each case, so counts don't add up across cases.
    log::Capture capture;
    TerrainSettings s;
    s.Read(j);
    EXPECT_EQ(capture.CountErrors("Wrong Format : "), c.errors) << c.json;
    EXPECT_EQ(s.gridNumPerQuad, c.gridNumPerQuad) << c.json;
    EXPECT_FLOAT_EQ(s.quadScale, c.quadScale) << c.json;
    EXPECT_FLOAT_EQ(s.layerY[1], c.layerY1) << c.json;
  }
}

TEST(TerrainSettings, MissingFileGivesDefaults) {
  log::Capture capture;
  const TerrainSettings missing = LoadTerrainSettings("/nonexistent/Terrain.json");
  EXPECT_TRUE(capture.HasError("Can't read terrain settings"));
  EXPECT_EQ(missing.gridNumPerQuad, 6);
}

}  // namespace
}  // namespace ri
