/*
 * Checks how one terrain block is meshed from the 7 x 7 grid points it covers. The result depends
 * on the 24 boundary points alone: the block is empty, full or a mesh, and a mesh is made of up to
 * four outline regions, each grown from a solid corner, that become flat tops with walls hanging
 * down. Drawn cases, whose last row is y = 0, fix outlines, vertex order and winding exactly;
 * seeded random blocks then test geometric rules on many boundaries. Mesher and block mesh are
 * reused from build to build, so each build must also replace what the last one left.
 */
#include <gtest/gtest.h>

#include <random>

#include "TerrainFixtures.h"
#include "terrain/QuadMesher.h"

namespace ri {
namespace {

using test::DrawnGrid;

// Side of a block in world units, so one grid cell is 0.8 / 6 wide.
constexpr float kS = 0.8f;
constexpr float kEps = 1e-5f;
constexpr int kTop = 8;    // byteLayerIdx of layer 0
// Road (8) is solid for both bytes, base ground (7) only for this one.
constexpr int kLayer1 = 7;

// Region points in grid-cell units (u * 6 / s), easier to read than world units.
std::vector<Vec2> InCells(std::span<const Vec2> pts) {
  std::vector<Vec2> out;
  for (Vec2 p : pts) out.push_back(p * 6.0f / kS);
  return out;
}

void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want, const std::string& what) {
  // Guards the indexing below. A failed ASSERT returns from this helper only, so the calling test
  // carries on.
  ASSERT_EQ(got.size(), want.size()) << what;
  for (size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << what << " point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << what << " point " << i;
  }
}

void ExpectVec3(const Vec3& got, const Vec3& want, const std::string& what) {
  EXPECT_NEAR(got.x, want.x, kEps) << what;
  EXPECT_NEAR(got.y, want.y, kEps) << what;
  EXPECT_NEAR(got.z, want.z, kEps) << what;
}

// Only the boundary decides: the ring is solid, with the 'u' at (0, 0) counting as road, so the
// mixed kinds inside change nothing.
TEST(QuadMesher, FullBoundaryWithInnerHolesIsFullAndHasNoOwnMesh) {
  const FarmGrid grid = DrawnGrid({
      "#######",
      "#~~~~~#",
      "#~---~#",
      "#~-3-~#",
      "#~---~#",
      "#~~~~~#",
      "u######",
  });
  QuadMesher mesher;
  BlockMesh own;
  // Makes the emptiness check below mean something: a build that returned early for full blocks
  // without clearing would leave this point behind.
  own.positions.push_back({1, 2, 3});  // stale content from an earlier build
  for (int layerByte : {kTop, kLayer1, 4}) {
    EXPECT_EQ(mesher.Build(grid, layerByte, layerByte == kTop, 0, 0, own), QuadState::full) << layerByte;
    EXPECT_TRUE(mesher.IsFull());
    EXPECT_TRUE(own.Empty());
    for (int r = 0; r < 4; ++r) EXPECT_TRUE(mesher.Region(r).empty());
  }
}

// The worked example: only corner (0, 0) solid, the ground ending between
// boundary points 2 and 3 along v = 0 and between 3 and 2 along u = 0.
TEST(QuadMesher, OneCornerGivesTheExactTriangleAndThreeWalls) {
  const FarmGrid grid = DrawnGrid({
      ".......",
      ".......",
      ".......",
      ".......",
      "#......",
      "#......",
      "###....",
  });
  QuadMesher mesher;
  BlockMesh m;
  ASSERT_EQ(mesher.Build(grid, kTop, true, 0, 0, m), QuadState::mesh);
  // The ground ends halfway between the last solid point and the first open one: 2.5 cells * 0.8 /
  // 6 = 0.333.
  const float a = 2.5f * kS / 6.0f;
  ExpectPoints(std::vector<Vec2>(mesher.Region(0).begin(), mesher.Region(0).end()), {{0, 0}, {a, 0}, {0, a}},
               "region 0");
  for (int r = 1; r < 4; ++r) EXPECT_TRUE(mesher.Region(r).empty());

  const float d = -0.8f;
  // Each wall has its own four vertices, two at the bottom and then two at the top, because the
  // tops above need other normals and uvs. That makes 3 + 3 * 4 = 15.
  const std::vector<Vec3> positions = {
      {0, 0, 0}, {a, 0, 0}, {0, 0, a},                  // top
      {0, d, 0}, {a, d, 0}, {0, 0, 0}, {a, 0, 0},       // wall (0, 0) -> (a, 0)
      {a, d, 0}, {0, d, a}, {a, 0, 0}, {0, 0, a},       // wall (a, 0) -> (0, a)
      {0, d, a}, {0, d, 0}, {0, 0, a}, {0, 0, 0},       // wall (0, a) -> (0, 0)
  };
  // Wall normals aren't of unit length: a wall running (dx, dz) gets (dz, 0, -dx). The slanted one
  // runs (-a, a) and so gets (a, 0, a).
  const std::vector<Vec3> normals = {
      {0, 1, 0},  {0, 1, 0},  {0, 1, 0},  {0, 0, -a}, {0, 0, -a}, {0, 0, -a}, {0, 0, -a}, {a, 0, a},
      {a, 0, a},  {a, 0, a},  {a, 0, a},  {-a, 0, 0}, {-a, 0, 0}, {-a, 0, 0}, {-a, 0, 0},
  };
  const std::vector<Vec2> uvs = {
      {0, 0.75f}, {0, 0.75f}, {0, 0.75f}, {0, 0}, {0, 0}, {1, 0.5f}, {1, 0.5f}, {0, 0},
      {0, 0},     {1, 0.5f},  {1, 0.5f},  {0, 0}, {0, 0}, {1, 0.5f}, {1, 0.5f},
  };
  // The top's outline runs counter-clockwise, so its triangle is listed as 0, 2, 1 to face up. A
  // wall whose first vertex is p uses p, p + 2, p + 1 and p + 2, p + 3, p + 1.
  const std::vector<uint32_t> triangles = {0, 2, 1, 3, 5, 4, 5, 6, 4, 7, 9, 8, 9, 10, 8, 11, 13, 12, 13, 14, 12};
  ASSERT_EQ(m.positions.size(), positions.size());
  ASSERT_EQ(m.normals.size(), positions.size());
  ASSERT_EQ(m.uvs.size(), positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    ExpectVec3(m.positions[i], positions[i], "position " + std::to_string(i));
    ExpectVec3(m.normals[i], normals[i], "normal " + std::to_string(i));
    EXPECT_EQ(m.uvs[i], uvs[i]) << "uv " << i;
  }
  EXPECT_EQ(m.triangles, triangles);
}

// Region r belongs to corner r in the order (0, 0), (6, 0), (6, 6), (0, 6). It is empty when that
// corner is open or was already taken in by an earlier region.
struct RegionCase {
  const char* name;
  std::vector<std::string> rows;
  std::vector<std::vector<Vec2>> regions;  // regions 0..3 in cell units
};

// Found by GoogleTest through the argument's type, so failures print the case name instead of raw
// bytes.
void PrintTo(const RegionCase& c, std::ostream* os) { *os << c.name; }

class QuadRegions : public ::testing::TestWithParam<RegionCase> {};

TEST_P(QuadRegions, FormAsDescribed) {
  const RegionCase& c = GetParam();
  const FarmGrid grid = DrawnGrid(c.rows);
  QuadMesher mesher;
  BlockMesh m;
  // Always built as the top layer of a single block, so only road cells count as solid.
  const QuadState state = mesher.Build(grid, kTop, true, 0, 0, m);
  size_t points = 0;
  for (int r = 0; r < 4; ++r) {
    ExpectPoints(InCells(mesher.Region(r)), c.regions[size_t(r)], std::string(c.name) + " region " + std::to_string(r));
    points += c.regions[size_t(r)].size();
  }
  EXPECT_EQ(state, points ? QuadState::mesh : QuadState::empty);
  EXPECT_EQ(m.VertexCount(), points * 5);  // one top vertex and one wall of 4 per region point
}

// A region follows solid edges from corner to corner. With one dip it still reaches both sides by
// going round the other way, so the dip is bridged and only the end nearer the seed stays as a
// point: 1.5 is kept, 3.5 isn't. With a dip in each edge no corner reaches another, which leaves
// four triangles. Solid points that touch no corner start no region. The generated names must be
// unique and alphanumeric for GoogleTest.
INSTANTIATE_TEST_SUITE_P(
    Cases, QuadRegions,
    ::testing::Values(
        RegionCase{"DiagonalCorners",
                   {"....###", "......#", "......#", ".......", "#......", "#......", "###...."},
                   {{{0, 0}, {2.5f, 0}, {0, 2.5f}}, {}, {{6, 6}, {3.5f, 6}, {6, 3.5f}}, {}}},
        RegionCase{"TwoNeighbouringCornersMakeFourSides",
                   {".......", ".......", ".......", ".......", ".......", "#######", "#######"},
                   {{{0, 0}, {6, 0}, {6, 1.5f}, {0, 1.5f}}, {}, {}, {}}},
        RegionCase{"ThreeCornersMakeFiveSides",
                   {"..#####", "......#", "......#", "......#", "#.....#", "#.....#", "#######"},
                   {{{0, 0}, {6, 0}, {6, 6}, {1.5f, 6}, {0, 2.5f}}, {}, {}, {}}},
        RegionCase{"DipInOneEdgeIsCoveredOver",
                   {"#######", "#.....#", "#.....#", "#.....#", "#.....#", "#.....#", "##..###"},
                   {{{0, 0}, {1.5f, 0}, {6, 0}, {6, 6}, {0, 6}}, {}, {}, {}}},
        RegionCase{"DipNextToTheSeedsBackwardSideIsCoveredOver",
                   {"#######", "#.....#", "#.....#", "......#", "#.....#", "#.....#", "#######"},
                   {{{0, 0}, {6, 0}, {6, 6}, {0, 6}, {0, 2.5f}}, {}, {}, {}}},
        RegionCase{"DipsInEveryEdgeCutFourCornerTriangles",
                   {"##.####", "#.....#", "#.....#", "......#", "#.....#", "#......", "####.##"},
                   {{{0, 0}, {3.5f, 0}, {0, 2.5f}},
                    {{6, 0}, {6, 0.5f}, {4.5f, 0}},
                    {{6, 6}, {2.5f, 6}, {6, 1.5f}},
                    {{0, 6}, {0, 3.5f}, {1.5f, 6}}}},
        RegionCase{"NoSolidBoundaryPointIsEmpty",
                   {".......", ".###...", ".###...", ".###...", ".......", ".......", "......."},
                   {{}, {}, {}, {}}},
        RegionCase{"SolidPointsOnlyMidEdgeMakeNoRegion",
                   {"..###..", ".......", ".......", ".......", ".......", ".......", "..#...."},
                   {{}, {}, {}, {}}}),
    [](const ::testing::TestParamInfo<RegionCase>& p) { return std::string(p.param.name); });

TEST(QuadMesher, BlockInsideALargerGridReadsItsOwnBoundary) {
  // Two blocks side by side sharing column 6; block 1 has corner (s, s).
  const FarmGrid grid = DrawnGrid({
      "#######....##",
      "#######.....#",
      "#######......",
      "#######......",
      "#######......",
      "#######......",
      "#######......",
  });
  QuadMesher mesher;
  BlockMesh m;
  EXPECT_EQ(mesher.Build(grid, kTop, true, 0, 0, m), QuadState::full);
  // Block 1 reads columns 6 to 12, but its points are measured from its own origin, so the shared
  // column 6 comes out as u = 0.
  ASSERT_EQ(mesher.Build(grid, kTop, true, 1, 0, m), QuadState::mesh);
  ExpectPoints(InCells(mesher.Region(0)), {{0, 0}, {0.5f, 0}, {0.5f, 6}, {0, 6}}, "block 1 region 0");
  // Columns 11 and 12 are road, points 5 and 6 of this block, so the ground ends at 4.5.
  ExpectPoints(InCells(mesher.Region(2)), {{6, 6}, {4.5f, 6}, {6, 4.5f}}, "block 1 region 2");
  ExpectPoints(InCells(mesher.Region(3)), {}, "block 1 region 3");  // corner (0, s) joined region 0
}

TEST(QuadMesher, LayerThresholdAndWallDepthFollowTheLayer) {
  // Base ground (7) everywhere except a road corner: empty in layer 0 but for
  // the corner, full in layer 1.
  const FarmGrid grid = DrawnGrid({
      ".......", ".......", ".......", ".......", "#......", "#......", "###....",
  });
  QuadMesher mesher;
  BlockMesh m;
  ASSERT_EQ(mesher.Build(grid, kTop, true, 0, 0, m), QuadState::mesh);
  // Compared exactly: vertices sit either at ground height or at the full wall depth, with nothing
  // between.
  for (const Vec3& p : m.positions) EXPECT_TRUE(p.y == 0.0f || p.y == -0.8f) << p.y;
  EXPECT_EQ(mesher.Build(grid, kLayer1, false, 0, 0, m), QuadState::full);
  // As a lower layer the same triangle walls reach -0.5.
  ASSERT_EQ(mesher.Build(grid, kTop, false, 0, 0, m), QuadState::mesh);
  for (const Vec3& p : m.positions) EXPECT_TRUE(p.y == 0.0f || p.y == -0.5f) << p.y;
}

TEST(QuadMesher, FullRectMeshIsTheSquareWithFourWalls) {
  for (bool top : {true, false}) {
    BlockMesh m;
    BuildFullRectMesh(top, kS, m);
    ASSERT_EQ(m.VertexCount(), 20u);
    // Two triangles for the square and two for each of the four walls.
    ASSERT_EQ(m.TriangleCount(), 10u);
    ExpectVec3(m.positions[0], {0, 0, 0}, "corner 0");
    ExpectVec3(m.positions[1], {kS, 0, 0}, "corner 1");
    ExpectVec3(m.positions[2], {kS, 0, kS}, "corner 2");
    ExpectVec3(m.positions[3], {0, 0, kS}, "corner 3");
    // The square is a fan from corner 0, listed against the outline's direction so that it faces
    // up.
    EXPECT_EQ(std::vector<uint32_t>(m.triangles.begin(), m.triangles.begin() + 6),
              (std::vector<uint32_t>{0, 2, 1, 0, 3, 2}));
    ExpectVec3(m.positions[4], {0, top ? -0.8f : -0.5f, 0}, "first wall bottom");
    ExpectVec3(m.normals[4], {0, 0, -kS}, "first wall normal");
  }
}

TEST(QuadMesher, PresentationPerState) {
  struct Case {
    QuadState state;
    bool top;
    bool renderer;
    QuadMeshSource source;
    bool box, meshCollider, nav;
  } cases[] = {
      {QuadState::full, true, true, QuadMeshSource::sharedFull, true, false, true},
      {QuadState::mesh, true, true, QuadMeshSource::ownMesh, false, true, true},
      {QuadState::empty, true, false, QuadMeshSource::none, false, false, false},
      {QuadState::full, false, true, QuadMeshSource::sharedFull, false, false, false},
      {QuadState::mesh, false, true, QuadMeshSource::ownMesh, false, false, false},
      {QuadState::empty, false, false, QuadMeshSource::none, false, false, false},
  };
  for (const Case& c : cases) {
    const QuadPresentation p = PresentationOf(c.state, c.top);
    const std::string what = std::to_string(int(c.state)) + (c.top ? " top" : " lower");
    EXPECT_EQ(p.hasColliders, c.top) << what;
    EXPECT_EQ(p.rendererEnabled, c.renderer) << what;
    EXPECT_EQ(p.meshSource, c.source) << what;
    EXPECT_EQ(p.boxColliderEnabled, c.box) << what;
    EXPECT_EQ(p.meshColliderEnabled, c.meshCollider) << what;
    EXPECT_EQ(p.navSourceEnabled, c.nav) << what;
    if (c.box) {
      ASSERT_TRUE(p.boxCentre.has_value());
      // The box reaches from y = 0 down to -0.5, so its upper face is level with the ground and it
      // ends above the -0.8 wall bottoms.
      ExpectVec3(*p.boxCentre, {0.4f, -0.25f, 0.4f}, what);
      ExpectVec3(p.boxSize, {0.8f, 0.5f, 0.8f}, what);
    } else {
      EXPECT_FALSE(p.boxCentre.has_value()) << what;
      ExpectVec3(p.boxSize, {0, 0, 0}, what);
    }
  }
  EXPECT_EQ(BlockPhysicsLayer(true), "Floor");
  EXPECT_EQ(BlockPhysicsLayer(false), "NoFoamFloor");
}

// Random block boundaries (seeded): the geometry must face the right way
// whatever the cells. Left-handed, clockwise-front: a triangle's face normal
// is cross(p1 - p0, p2 - p0).
class RandomBlocks : public ::testing::Test {
 protected:
  // Walks the 24 boundary points of a 7 x 7 grid, flipping between ground
  // kinds with probability `flip`, and fills the inside with noise.
  void Randomise(FarmGrid& grid, float flip) {
    // The last kind is road with a flag bit set, so solidity is also tried on cells whose raw byte
    // isn't a plain kind.
    const uint8_t kinds[] = {3, 7, 8, 8 | FarmGrid::kUnpaintable};
    std::uniform_real_distribution<float> u01(0, 1);
    std::uniform_int_distribution<int> kind(0, 3);
    uint8_t cur = kinds[kind(rng_)];
    for (int i = 0; i < 24; ++i) {
      // The new kind may equal the old one, so a flip doesn't always change the ground. A low flip
      // gives long runs and whole solid edges, a high one many dips.
      if (u01(rng_) < flip) cur = kinds[kind(rng_)];
      int x, y;
      // Goes once round without repeating a corner: i = 6 is (6, 0), 12 is (6, 6), 18 is (0, 6)
      // and 23 is (0, 1).
      if (i < 6) x = i, y = 0;
      else if (i < 12) x = 6, y = i - 6;
      else if (i < 18) x = 18 - i, y = 6;
      else x = 0, y = 24 - i;
      grid.SetCell(x, y, cur);
    }
    for (int y = 1; y < 6; ++y) {
      for (int x = 1; x < 6; ++x) grid.SetCell(x, y, kinds[kind(rng_)]);
    }
  }
  // A fixture is made for each test, so every test starts from the same seed. The standard
  // distributions may still give other values with another library.
  std::mt19937 rng_{20240611u};
};

// Positive when b turns counter-clockwise from a. Half of it, summed round an outline, gives the
// outline's area.
float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

TEST_F(RandomBlocks, TopsFaceUpWallsFaceOutAndEverySolidCornerIsCovered) {
  FarmGrid grid;
  grid.Setup(1, 1, 5);
  QuadMesher mesher;
  BlockMesh m;
  int meshed = 0;
  for (int iter = 0; iter < 3000; ++iter) {
    // The flip rate repeats every 3 cases and the layer every 2, so any 6 cases in a row cover all
    // the pairings.
    Randomise(grid, iter % 3 == 0 ? 0.1f : iter % 3 == 1 ? 0.3f : 0.7f);
    const int layerByte = iter % 2 ? kTop : kLayer1;
    const bool top = layerByte == kTop;
    const QuadState state = mesher.Build(grid, layerByte, top, 0, 0, m);
    const std::string what = "case " + std::to_string(iter);
    if (state == QuadState::full) {
      EXPECT_TRUE(m.Empty()) << what;
      continue;
    }
    // Counts each case that isn't full, empty ones included.
    ++meshed;

    // Regions: counter-clockwise seen from above (x right, z up), convex, not
    // overlapping (their areas add up to at most the block).
    float area = 0;
    size_t regionPoints = 0;
    for (int r = 0; r < 4; ++r) {
      const auto reg = mesher.Region(r);
      if (reg.empty()) continue;
      ASSERT_GE(reg.size(), 3u) << what;
      regionPoints += reg.size();
      for (size_t i = 0; i < reg.size(); ++i) {
        const Vec2 a = reg[i], b = reg[(i + 1) % reg.size()], c = reg[(i + 2) % reg.size()];
        // The small allowance lets three points in a line pass, as happens where a dip is bridged
        // along an edge.
        EXPECT_GE(Cross2(b - a, c - b), -kEps) << what << " region " << r << " turns clockwise at " << i;
        area += Cross2(a, b) / 2;
      }
    }
    EXPECT_LE(area, kS * kS + kEps) << what;
    EXPECT_EQ(state, regionPoints ? QuadState::mesh : QuadState::empty) << what;
    ASSERT_EQ(m.VertexCount(), regionPoints * 5) << what;

    // Every solid corner is a top vertex.
    const Vec2 corners[4] = {{0, 0}, {kS, 0}, {kS, kS}, {0, kS}};
    const int cornerCells[4][2] = {{0, 0}, {6, 0}, {6, 6}, {0, 6}};
    for (int c = 0; c < 4; ++c) {
      if (!grid.IsSolidAt(cornerCells[c][0], cornerCells[c][1], layerByte)) continue;
      bool found = false;
      // The tops of all regions come first in the vertex list, so the first regionPoints entries
      // are exactly the outline points.
      for (size_t v = 0; v < regionPoints; ++v) {
        found |= glm::length(Vec2(m.positions[v].x, m.positions[v].z) - corners[c]) < kEps;
      }
      EXPECT_TRUE(found) << what << " corner " << c;
    }

    // Top triangles face up and tile the regions exactly.
    float topArea = 0;
    // Declared outside the loop because the wall loop below goes on from where the tops stop.
    size_t t = 0;
    for (; t < m.triangles.size(); t += 3) {
      const uint32_t i0 = m.triangles[t], i1 = m.triangles[t + 1], i2 = m.triangles[t + 2];
      if (i0 >= regionPoints) break;  // walls follow the tops
      const Vec3 n = glm::cross(m.positions[i1] - m.positions[i0], m.positions[i2] - m.positions[i0]);
      EXPECT_GE(n.y, 0.0f) << what << " top triangle " << t / 3;
      EXPECT_NEAR(n.x, 0.0f, kEps);
      EXPECT_NEAR(n.z, 0.0f, kEps);
      // The cross product is twice the triangle's area: legs of 1/3 give n.y = 1/9 and an area of
      // 1/18.
      topArea += n.y / 2;
      for (uint32_t i : {i0, i1, i2}) EXPECT_EQ(m.normals[i], Vec3(0, 1, 0));
    }
    EXPECT_NEAR(topArea, area, 1e-4f) << what;

    // Walls: each quad's two triangles face along its stored normal, which
    // points away from the solid region it bounds, and span 0 to the depth.
    const float depth = WallDepth(top);
    for (; t < m.triangles.size(); t += 6) {
      const uint32_t p = m.triangles[t];
      ASSERT_EQ(m.triangles[t + 1], p + 2);
      const Vec3 stored = m.normals[p];
      for (size_t k = 0; k < 6; k += 3) {
        const Vec3 a = m.positions[m.triangles[t + k]], b = m.positions[m.triangles[t + k + 1]],
                   c = m.positions[m.triangles[t + k + 2]];
        // Strictly greater, so a wall of zero length or height would fail as well.
        EXPECT_GT(glm::dot(glm::cross(b - a, c - a), stored), 0.0f) << what << " wall at " << p;
      }
      EXPECT_FLOAT_EQ(m.positions[p].y, depth);
      EXPECT_FLOAT_EQ(m.positions[p + 3].y, 0.0f);
      // The wall's own region: the one whose top holds its first point.
      const Vec2 wa(m.positions[p].x, m.positions[p].z), wb(m.positions[p + 1].x, m.positions[p + 1].z);
      bool outward = false;
      for (int r = 0; r < 4 && !outward; ++r) {
        const auto reg = mesher.Region(r);
        for (size_t i = 0; i < reg.size(); ++i) {
          // Looks for the outline edge that runs from wa to wb in that direction. If no region has
          // it, outward stays false and the check below fails.
          if (glm::length(reg[i] - wa) > kEps || glm::length(reg[(i + 1) % reg.size()] - wb) > kEps) continue;
          Vec2 centroid(0);
          for (Vec2 q : reg) centroid += q / float(reg.size());
          // The regions are convex, so the centroid is inside, and a normal that points from it
          // towards the wall's middle points out.
          outward = glm::dot(Vec2(stored.x, stored.z), (wa + wb) / 2.0f - centroid) > 0;
        }
      }
      EXPECT_TRUE(outward) << what << " wall at " << p;
    }
  }
  // Keeps the test from passing on a run in which nearly every block was full and skipped.
  EXPECT_GT(meshed, 1000);
}

TEST_F(RandomBlocks, InnerPointsAreNeverReadAndBuffersAreReused) {
  FarmGrid grid;
  grid.Setup(1, 1, 5);
  QuadMesher mesher;
  BlockMesh m, again;
  mesher.Build(grid, kTop, true, 0, 0, m);
  // Taken after one build, before any random cells are set. The comparison at the end holds only
  // if that build already made room for the largest mesh that follows.
  const Vec3* positions = m.positions.data();
  const uint32_t* triangles = m.triangles.data();
  for (int iter = 0; iter < 500; ++iter) {
    Randomise(grid, 0.3f);
    const QuadState s1 = mesher.Build(grid, kTop, true, 0, 0, m);
    for (int y = 1; y < 6; ++y) {
      // Overwrites all 25 inner points with one value, going through 0 to 15 as iter grows; the
      // second build must still match the first.
      for (int x = 1; x < 6; ++x) grid.SetCell(x, y, uint8_t(iter % 16));
    }
    const QuadState s2 = mesher.Build(grid, kTop, true, 0, 0, again);
    EXPECT_EQ(s1, s2);
    EXPECT_EQ(m.positions, again.positions);
    EXPECT_EQ(m.triangles, again.triangles);
  }
  // Meshing into the same block mesh never reallocated.
  EXPECT_EQ(m.positions.data(), positions);
  EXPECT_EQ(m.triangles.data(), triangles);
}

}  // namespace
}  // namespace ri
