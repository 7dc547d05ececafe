#include <cmath>
#include <vector>

#include <glm/glm.hpp>
#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavQuery.h"
#include "platform/nav/NavFixture.h"

namespace ri {
namespace {

using navfixture::ApplyAllBlocks;
using navfixture::ApplyBlock;
using navfixture::ApplyCells;
using navfixture::CellCenter;
using navfixture::kCellSize;
using navfixture::RoadGrid;
using navfixture::SourceMesh;

// 96 x 30 cells (12.8 x 4 units, 4 x 2 tiles of 3.2 units). Road A: cells
// x 0..40, road B: x 52..96, both z 9..21 (1.6 units wide); a gap of 12
// cells (1.6 units) between them.
constexpr int kGapX0 = 40, kGapX1 = 52, kRoadZ0 = 9, kRoadZ1 = 21;
constexpr float kRoadEdgeZ = kRoadZ1 * kCellSize;  // 2.8: the road's far side
constexpr float kMidZ = (kRoadZ0 + kRoadZ1) * 0.5f;

RoadGrid GapGrid() {
  RoadGrid g(96, 30);
  g.Fill(0, kRoadZ0, kGapX0, kRoadZ1);
  g.Fill(kGapX1, kRoadZ0, 96, kRoadZ1);
  return g;
}

struct Built {
  RoadGrid grid = GapGrid();
  NavMeshBuilder nav{NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(grid)};
  Built() {
    ApplyAllBlocks(nav, grid);
    nav.Update();
  }
};

float GroundDist(const glm::vec3& a, const glm::vec3& b) { return std::hypot(a.x - b.x, a.z - b.z); }

float PathLength(const NavPath& p) {
  float length = 0;
  for (size_t i = 1; i < p.corners.size(); ++i) length += glm::length(p.corners[i] - p.corners[i - 1]);
  return length;
}

const glm::vec3 kStart = CellCenter(4, kMidZ);
const glm::vec3 kOnA = CellCenter(34, kMidZ);
const glm::vec3 kOnB = CellCenter(80, kMidZ);

TEST(NavMesh, PathStatusAcrossAGapAndOffTheRoad) {
  Built b;
  ASSERT_GT(b.nav.PolyCount(), 0);
  struct Case {
    const char* name;
    glm::vec3 start, target;
    NavPathStatus status;
  };
  const Case cases[] = {
      {"along road A", kStart, kOnA, NavPathStatus::complete},
      {"beside road A, within the completion tolerance", kStart, {kOnA.x, 0, kRoadEdgeZ + 0.15f}, NavPathStatus::complete},
      {"across the gap on road B", kStart, kOnB, NavPathStatus::partial},
      {"in the gap, on ground without mesh", kStart, CellCenter(46, kMidZ), NavPathStatus::partial},
      {"far beside road A", kStart, {kOnA.x, 0, kRoadEdgeZ + 1.0f}, NavPathStatus::partial},
      {"start in the gap", CellCenter(46, kMidZ), kOnA, NavPathStatus::invalid},
      {"start far above the road", kStart + glm::vec3(0, 3, 0), kOnA, NavPathStatus::invalid},
  };
  NavPath path;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(b.nav.Query().FindPath(c.start, c.target, path), c.status);
    EXPECT_EQ(path.status, c.status);
    if (c.status == NavPathStatus::invalid) {
      EXPECT_TRUE(path.corners.empty());
      continue;
    }
    ASSERT_GE(path.corners.size(), 1u);
    EXPECT_LT(GroundDist(path.corners.front(), c.start), 0.01f);
    for (const glm::vec3& p : path.corners) EXPECT_NEAR(p.y, 0.0f, 0.01f);
    if (c.status == NavPathStatus::complete) {
      EXPECT_LE(GroundDist(path.corners.back(), c.target), NavSettings{}.completionTolerance);
    } else {
      // Partial paths stop on road A, before the gap.
      EXPECT_LT(path.corners.back().x, kGapX0 * kCellSize);
    }
  }
}

TEST(NavMesh, FillingTheGapRebuildsOnlyItsTilesAndCompletesThePath) {
  Built b;
  NavPath path;
  ASSERT_EQ(b.nav.Query().FindPath(kStart, kOnB, path), NavPathStatus::partial);
  const int tiles = b.nav.TilesX() * b.nav.TilesZ();

  SourceMesh scratch;
  b.grid.Fill(kGapX0, kRoadZ0, kGapX1, kRoadZ1);
  ApplyCells(b.nav, b.grid, kGapX0, kRoadZ0, kGapX1, kRoadZ1, true, scratch);
  const NavBuildStats& stats = b.nav.Update();
  EXPECT_GT(stats.tilesRebuilt, 0);
  EXPECT_LT(stats.tilesRebuilt, tiles);

  EXPECT_EQ(b.nav.Query().FindPath(kStart, kOnB, path), NavPathStatus::complete);
  EXPECT_LT(GroundDist(path.corners.back(), kOnB), 0.01f);
}

TEST(NavMesh, UpdateWithNothingChangedDoesNoTileWork) {
  Built b;
  const uint64_t revision = b.nav.Revision();
  const int polys = b.nav.PolyCount();
  EXPECT_EQ(b.nav.Update().tilesRebuilt, 0);

  // Handing a block the geometry it already has is no change either.
  SourceMesh scratch;
  ApplyBlock(b.nav, b.grid, 2, 2, true, scratch);
  EXPECT_EQ(b.nav.PendingTileCount(), 0);
  const NavBuildStats& stats = b.nav.Update();
  EXPECT_EQ(stats.tilesRebuilt, 0);
  EXPECT_EQ(stats.ms, 0.0);
  EXPECT_EQ(b.nav.Revision(), revision);
  EXPECT_EQ(b.nav.PolyCount(), polys);
}

// The callback fires after every Update, changed or not (a caller can count
// updates after an event); an Update from inside it is refused.
TEST(NavMesh, UpdateCallbackFiresEveryTime) {
  Built b;
  std::vector<int> rebuilt;
  b.nav.SetOnUpdated([&](const NavBuildStats& s) {
    rebuilt.push_back(s.tilesRebuilt);
    b.nav.Update();
  });
  log::Capture cap;
  b.nav.Update();
  b.nav.RemoveSource(navfixture::BlockId(3, 2));
  b.nav.Update();
  b.nav.Update();
  ASSERT_EQ(rebuilt.size(), 3u);
  EXPECT_EQ(rebuilt[0], 0);
  EXPECT_GT(rebuilt[1], 0);
  EXPECT_EQ(rebuilt[2], 0);
  EXPECT_EQ(cap.CountErrors("NavMesh: Update() called from the builder's own update callback"), 3);
  b.nav.SetOnUpdated({});
  b.nav.Update();
  EXPECT_EQ(rebuilt.size(), 3u);
}

TEST(NavMesh, RemovingASourceCutsTheRoad) {
  Built b;
  NavPath path;
  ASSERT_EQ(b.nav.Query().FindPath(kStart, kOnA, path), NavPathStatus::complete);
  // Block column 3 holds cells x 18..23; road A crosses its rows 1 to 3.
  for (int bz = 1; bz <= 3; ++bz) b.nav.RemoveSource(navfixture::BlockId(3, bz));
  b.nav.RemoveSource(navfixture::BlockId(3, 9));  // an id never added is ignored
  EXPECT_GT(b.nav.Update().tilesRebuilt, 0);
  EXPECT_EQ(b.nav.Query().FindPath(kStart, kOnA, path), NavPathStatus::partial);
  EXPECT_LT(path.corners.back().x, 18 * kCellSize);

  SourceMesh scratch;
  for (int bz = 1; bz <= 3; ++bz) ApplyBlock(b.nav, b.grid, 3, bz, true, scratch);
  b.nav.Update();
  EXPECT_EQ(b.nav.Query().FindPath(kStart, kOnA, path), NavPathStatus::complete);
}

// Paints, erases and repaints through Update(), then compares with a full
// bake of the final sources in a fresh builder: the same polygons in every
// tile and the same paths, to the bit.
TEST(NavMesh, IncrementalRebuildMatchesFullBake) {
  Built inc;
  SourceMesh scratch;
  struct Edit {
    int x0, z0, x1, z1;
    bool on;
  };
  const Edit edits[] = {
      {kGapX0, kRoadZ0, kGapX1, kRoadZ1, true},  // fill the gap
      {20, 12, 30, 30, true},                    // a branch to the top edge
      {60, 9, 64, 15, false},                    // a notch out of road B
      {44, 0, 49, 9, true},                      // a spur down from the filled gap
      {21, 25, 29, 30, false},                   // shorten the branch
  };
  for (const Edit& e : edits) {
    inc.grid.Fill(e.x0, e.z0, e.x1, e.z1, e.on);
    ApplyCells(inc.nav, inc.grid, e.x0, e.z0, e.x1, e.z1, true, scratch);
    inc.nav.Update();
  }

  NavMeshBuilder full(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(inc.grid));
  ApplyAllBlocks(full, inc.grid);
  const NavBuildStats& stats = full.FullBake();
  EXPECT_EQ(stats.polyCount, inc.nav.PolyCount());
  EXPECT_EQ(full.PendingTileCount(), 0);

  for (int tz = 0; tz < full.TilesZ(); ++tz)
    for (int tx = 0; tx < full.TilesX(); ++tx) EXPECT_EQ(inc.nav.TilePolyCount(tx, tz), full.TilePolyCount(tx, tz));
  std::vector<glm::vec3> a, c;
  inc.nav.DebugTriangles(a);
  full.DebugTriangles(c);
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, c);

  const glm::vec3 points[] = {kStart, kOnA, kOnB, CellCenter(46, 3), CellCenter(24, 24), CellCenter(62, 17)};
  NavPath pi, pf;
  for (const glm::vec3& s : points) {
    for (const glm::vec3& t : points) {
      const NavPathStatus si = inc.nav.Query().FindPath(s, t, pi);
      ASSERT_EQ(si, full.Query().FindPath(s, t, pf));
      EXPECT_EQ(si, NavPathStatus::complete);
      EXPECT_EQ(pi.corners, pf.corners);
    }
  }
}

TEST(NavMesh, ReplacingASourceRemovesItsOldGeometry) {
  const RoadGrid g = GapGrid();
  NavMeshBuilder nav(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(g));
  SourceMesh plate;
  navfixture::AddPlate(plate, 0.4f, 0.4f, 2.0f, 2.0f, true);
  nav.SetSource(1, plate.verts.data(), int(plate.verts.size() / 3), plate.tris.data(), int(plate.tris.size() / 3));
  nav.Update();
  glm::vec3 p;
  ASSERT_TRUE(nav.Query().FindNearest({1.2f, 0, 1.2f}, &p));
  // The same source moved four tiles along.
  plate.Clear();
  navfixture::AddPlate(plate, 10.0f, 0.4f, 11.6f, 2.0f, true);
  nav.SetSource(1, plate.verts.data(), int(plate.verts.size() / 3), plate.tris.data(), int(plate.tris.size() / 3));
  nav.Update();
  EXPECT_FALSE(nav.Query().FindNearest({1.2f, 0, 1.2f}, &p));
  EXPECT_TRUE(nav.Query().FindNearest({10.8f, 0, 1.2f}, &p));
}

// The overlay triangles cover the two roads less the agent's margin. In
// 0.1-unit voxels, every voxel a road touches counts: road A covers x 0..5.4,
// road B x 6.9..12.8, both z 1.2..2.9; then 0.2 is taken off every side (the
// 0.15 radius rounded up to two voxels).
TEST(NavMesh, DebugTrianglesCoverTheWalkableArea) {
  Built b;
  std::vector<glm::vec3> tris;
  b.nav.DebugTriangles(tris);
  ASSERT_EQ(tris.size() % 3, 0u);
  float area = 0;
  for (size_t i = 0; i < tris.size(); i += 3) {
    const glm::vec3 e0 = tris[i + 1] - tris[i], e1 = tris[i + 2] - tris[i];
    area += 0.5f * std::abs(e0.x * e1.z - e0.z * e1.x);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(tris[i + size_t(k)].y, 0.0f, 0.01f);
  }
  const float expected = (5.4f - 0.4f) * 1.3f + (12.8f - 6.9f - 0.4f) * 1.3f;
  EXPECT_NEAR(area, expected, 0.03f * expected);
}

TEST(NavMesh, SourceOrderDoesNotChangeTheMesh) {
  const RoadGrid g = GapGrid();
  NavMeshBuilder fwd(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(g));
  NavMeshBuilder rev(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(g));
  SourceMesh scratch;
  for (int bz = 0; bz < g.BlocksZ(); ++bz)
    for (int bx = 0; bx < g.BlocksX(); ++bx) ApplyBlock(fwd, g, bx, bz, true, scratch);
  for (int bz = g.BlocksZ() - 1; bz >= 0; --bz)
    for (int bx = g.BlocksX() - 1; bx >= 0; --bx) ApplyBlock(rev, g, bx, bz, true, scratch);
  fwd.Update();
  rev.Update();
  std::vector<glm::vec3> a, b, ea, eb;
  fwd.DebugTriangles(a);
  rev.DebugTriangles(b);
  fwd.DebugEdges(ea);
  rev.DebugEdges(eb);
  EXPECT_EQ(a, b);
  EXPECT_EQ(ea, eb);
  EXPECT_EQ(a.size() % 3, 0u);
  EXPECT_EQ(ea.size() % 2, 0u);
  EXPECT_FALSE(ea.empty());
}

// On the benchmark island (loops, dead ends, a winding road), no path is much
// longer than going by way of any third point: the search finds short ways,
// not merely some way.
TEST(NavMesh, PathsOnTheIslandAreShort) {
  const RoadGrid g = navfixture::Island();
  NavMeshBuilder nav(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(g));
  ApplyAllBlocks(nav, g);
  nav.Update();
  const glm::vec3 points[] = {CellCenter(96, 16),  CellCenter(100, 202), CellCenter(14, 14), CellCenter(14, 202),
                              CellCenter(60, 108), CellCenter(40, 60),   CellCenter(96, 148), CellCenter(110, 14)};
  constexpr int n = int(std::size(points));
  float len[n][n];
  NavPath path;
  for (int a = 0; a < n; ++a) {
    for (int b = 0; b < n; ++b) {
      ASSERT_EQ(nav.Query().FindPath(points[a], points[b], path), NavPathStatus::complete) << a << " " << b;
      len[a][b] = PathLength(path);
      EXPECT_GE(len[a][b], GroundDist(points[a], points[b]) - 0.01f);
    }
  }
  for (int a = 0; a < n; ++a)
    for (int b = 0; b < n; ++b)
      for (int c = 0; c < n; ++c) EXPECT_LE(len[a][b], 1.05f * (len[a][c] + len[c][b]) + 0.05f) << a << " " << b << " via " << c;
}

TEST(NavMesh, FirstCompleteTargetWins) {
  Built b;
  NavQuery& q = b.nav.Query();
  NavPath path;
  const glm::vec3 offMesh = CellCenter(46, kMidZ);

  const std::vector<glm::vec3> targets = {kOnB, offMesh, kOnA, CellCenter(10, kMidZ)};
  EXPECT_EQ(q.FindFirstComplete(kStart, targets, path), 2);
  EXPECT_EQ(path.status, NavPathStatus::complete);
  EXPECT_LT(GroundDist(path.corners.back(), kOnA), 0.01f);

  // None complete: the path holds the last target's partial result.
  const std::vector<glm::vec3> none = {offMesh, kOnB};
  EXPECT_EQ(q.FindFirstComplete(kStart, none, path), -1);
  EXPECT_EQ(path.status, NavPathStatus::partial);
  EXPECT_FALSE(path.corners.empty());

  // An empty list changes nothing.
  q.FindPath(kStart, kOnA, path);
  const std::vector<glm::vec3> before = path.corners;
  EXPECT_EQ(q.FindFirstComplete(kStart, {}, path), -1);
  EXPECT_EQ(path.status, NavPathStatus::complete);
  EXPECT_EQ(path.corners, before);

  EXPECT_EQ(q.FindFirstComplete(offMesh, targets, path), -1);
  EXPECT_EQ(path.status, NavPathStatus::invalid);
  EXPECT_TRUE(path.corners.empty());
}

TEST(NavMesh, NearestPointOnTheMesh) {
  Built b;
  NavQuery& q = b.nav.Query();
  glm::vec3 p{};
  const glm::vec3 beside{kOnA.x, 0.0f, kRoadEdgeZ + 0.2f};
  ASSERT_TRUE(q.FindNearest(beside, &p));
  EXPECT_NEAR(p.x, beside.x, 1e-3f);
  // The rim voxel row ends at 2.9; the agent's margin takes 0.2 off.
  EXPECT_NEAR(p.z, 2.7f, 0.02f);
  EXPECT_NEAR(p.y, 0.0f, 0.01f);

  EXPECT_FALSE(q.FindNearestWithin(beside, 0.25f, &p));
  EXPECT_TRUE(q.FindNearestWithin(beside, 0.35f, &p));
  // A point in the middle of the gap: 0.8 from either road end.
  const glm::vec3 gap = CellCenter(46, kMidZ);
  EXPECT_FALSE(q.FindNearest(gap, &p));
  EXPECT_TRUE(q.FindNearest(gap, {1.5f, 1.0f, 1.5f}, &p));
  EXPECT_TRUE(q.FindNearestWithin(gap, 20.0f, &p));
  EXPECT_LT(GroundDist(p, gap), 1.2f);
  const glm::vec3 bad{NAN, 0, 0};
  EXPECT_FALSE(q.FindNearestWithin(bad, 20.0f, &p));
}

TEST(NavMesh, EmptyMeshGivesInvalidPaths) {
  const RoadGrid g = GapGrid();
  NavMeshBuilder nav(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(g));
  EXPECT_EQ(nav.Update().tilesRebuilt, 0);
  NavPath path;
  path.corners.push_back({1, 2, 3});
  EXPECT_EQ(nav.Query().FindPath(kStart, kOnA, path), NavPathStatus::invalid);
  EXPECT_TRUE(path.corners.empty());
  glm::vec3 p;
  EXPECT_FALSE(nav.Query().FindNearestWithin(kStart, 50.0f, &p));
}

TEST(NavMesh, QueriesFollowAFullBakeAndAReset) {
  Built b;
  NavQuery own(b.nav);  // a second query object on the same mesh
  NavPath path;
  ASSERT_EQ(own.FindPath(kStart, kOnA, path), NavPathStatus::complete);
  b.nav.FullBake();  // replaces the Detour mesh
  EXPECT_EQ(own.FindPath(kStart, kOnA, path), NavPathStatus::complete);
  EXPECT_EQ(b.nav.Query().FindPath(kStart, kOnA, path), NavPathStatus::complete);

  b.nav.Reset(navfixture::BoundsMin(), navfixture::BoundsMax(b.grid));
  EXPECT_EQ(b.nav.SourceCount(), 0);
  EXPECT_EQ(b.nav.PolyCount(), 0);
  EXPECT_EQ(own.FindPath(kStart, kOnA, path), NavPathStatus::invalid);
  ApplyAllBlocks(b.nav, b.grid);
  b.nav.Update();
  EXPECT_EQ(own.FindPath(kStart, kOnA, path), NavPathStatus::complete);
}

TEST(NavMesh, BadGeometryIsDroppedWithAnError) {
  const RoadGrid g = GapGrid();
  NavMeshBuilder nav(NavSettings{}, navfixture::BoundsMin(), navfixture::BoundsMax(g));
  log::Capture cap;
  // A 1.6 x 1.6 plate, plus a triangle with an index out of range and one
  // with a non-finite corner.
  const float verts[] = {0, 0, 1.2f, 1.6f, 0, 1.2f, 1.6f, 0, 2.8f, 0, 0, 2.8f, NAN, 0, 0};
  const int tris[] = {0, 2, 1, 0, 3, 2, 0, 9, 1, 0, 4, 1, -1, 0, 1};
  nav.SetSource(7, verts, 5, tris, 5);
  EXPECT_TRUE(cap.HasError("source 7: 3 of 5 triangles dropped"));
  nav.SetSource(8, nullptr, 3, tris, 1);
  EXPECT_TRUE(cap.HasError("source 8 has negative counts or missing arrays"));
  // Geometry wholly outside the bounds touches no tile.
  const float far[] = {100, 0, 100, 101, 0, 100, 101, 0, 101};
  const int one[] = {0, 2, 1};
  nav.SetSource(9, far, 3, one, 1);
  EXPECT_EQ(nav.SourceCount(), 3);
  nav.Update();
  EXPECT_GT(nav.PolyCount(), 0);
  NavPath path;
  EXPECT_EQ(nav.Query().FindPath({0.4f, 0, 2.0f}, {1.2f, 0, 2.0f}, path), NavPathStatus::complete);

  NavMeshBuilder inverted(NavSettings{}, {5, 1, 5}, {0, -1, 0});
  EXPECT_TRUE(cap.HasError("NavMesh: the world bounds are not a box"));
  EXPECT_EQ(inverted.BoundsMin(), glm::vec3(0, -1, 0));
  EXPECT_EQ(inverted.BoundsMax(), glm::vec3(5, 1, 5));
}

}  // namespace
}  // namespace ri
