/*
 * Turns one tile's triangles into Detour tile data through Recast's stages: solid voxels, filters,
 * compact field, erosion, regions, contours, polygons and optional detail. Configure comes first;
 * then each tile takes Begin, its Triangle calls and Finish, in that order. The solid heightfield
 * is kept and emptied between tiles, while the later stages live only inside Finish. If it cannot
 * be allocated, hfReady_ stays false, Triangle does nothing and Finish returns null.
 */
#include "platform/nav/internal/NavTileBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string_view>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "DetourNavMeshBuilder.h"
#include "RecastAlloc.h"
#include "platform/core/Log.h"

namespace ri::nav {
namespace {

// These deleters let Finish return early at any stage and still release what the earlier stages
// allocated.
struct FreeChf { void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); } };
struct FreeCset { void operator()(rcContourSet* p) const { rcFreeContourSet(p); } };
struct FreePmesh { void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); } };
struct FreeDmesh { void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); } };

}  // namespace

// Rounds against the agent, so the mesh never promises more than it can do: height and radius go
// up, climb goes down. The defaults give height 1.0 / 0.05 = 20 cells, climb 0.2 / 0.05 = 4,
// radius 0.15 / 0.1 = 1.5, so 2, and a border of 5. The 1e-4 stops float noise from adding a cell:
// a quotient of 3.00001 gives 3, not 4.
NavVoxelConfig MakeVoxelConfig(const NavSettings& s) {
  NavVoxelConfig v;
  v.cs = s.cellSize;
  v.ch = s.cellHeight;
  v.walkableHeight = std::max(3, int(std::ceil(s.agentHeight / s.cellHeight)));
  v.walkableClimb = int(std::floor(s.agentMaxClimb / s.cellHeight));
  v.walkableRadius = int(std::ceil(s.agentRadius / s.cellSize - 1e-4f));
  // The border must hold the erosion plus a few cells so that regions and
  // outlines near the tile edge come out the same as in the neighbour.
  v.borderSize = v.walkableRadius + 3;
  v.tileSize = s.tileSize;
  v.maxEdgeLen = int(s.maxEdgeLength / s.cellSize);
  v.maxEdgeError = s.maxEdgeError / s.cellSize;
  v.walkableSlope = s.agentMaxSlope;
  return v;
}

void NavRecastContext::doLog(const rcLogCategory category, const char* msg, const int len) {
  // Clamped because a negative len would turn into a huge size_t.
  const std::string_view text(msg, size_t(std::max(0, len)));
  if (category == RC_LOG_ERROR) {
    log::ErrorF("NavMesh: {}", text);
  } else if (category == RC_LOG_WARNING) {
    log::DebugF("NavMesh: {}", text);
  }
}

NavTileBuilder::~NavTileBuilder() = default;

// Example for the bottom: with worldMinY 0 and cells of 0.05, minY_ is -0.05 + 0.0005 = -0.0495. A
// floor at y = 0 then lies 0.99 cells up, rounds up to 1, and its span top lands at 0.0005.
void NavTileBuilder::Configure(const NavSettings& s, float worldMinY, float worldMaxY) {
  s_ = s;
  vc_ = MakeVoxelConfig(s);
  // The bottom sits a hundredth of a cell above a whole number of cells, so a
  // flat surface at a whole multiple of the cell height (y = 0 in particular)
  // gets its span top one hundredth of a cell above it, not a whole cell.
  minY_ = (std::floor(worldMinY / vc_.ch) - 1.0f) * vc_.ch + 0.01f * vc_.ch;
  maxY_ = worldMaxY + vc_.ch;
  const int side = vc_.tileSize + 2 * vc_.borderSize;
  hf_.cs = vc_.cs;
  hf_.ch = vc_.ch;
  // The field can stay when its side is unchanged, since Begin sets the bounds for each tile
  // anyway.
  if (hfReady_ && hf_.width == side && hf_.height == side) return;
  // rcCreateHeightfield overwrites the spans pointer without freeing it, so the old column array
  // must go first. The span pools stay and are reused.
  rcFree(hf_.spans);
  hf_.spans = nullptr;
  const float zero[3] = {0, 0, 0};
  hfReady_ = rcCreateHeightfield(&ctx_, hf_, side, side, zero, zero, vc_.cs, vc_.ch);
  if (!hfReady_) log::Error("NavMesh: cannot allocate the tile heightfield");
}

void NavTileBuilder::ResetHeightfield() {
  // Empties every column and returns all spans of the kept pools to the free
  // list, as if the pools had just been allocated.
  std::memset(hf_.spans, 0, sizeof(rcSpan*) * size_t(hf_.width) * size_t(hf_.height));
  rcSpan* freelist = nullptr;
  for (rcSpanPool* pool = hf_.pools; pool; pool = pool->next) {
    // Runs backwards so that the free list hands out each pool's items in ascending order.
    for (int i = RC_SPANS_PER_POOL - 1; i >= 0; --i) {
      pool->items[i].next = freelist;
      freelist = &pool->items[i];
    }
  }
  hf_.freelist = freelist;
}

// With the defaults a tile is 3.2 units wide and its border 0.5, so minX = 3.2 frames 2.7 to 6.9,
// which is the field's 42 cells.
void NavTileBuilder::Begin(int tx, int tz, float minX, float minZ) {
  tx_ = tx;
  tz_ = tz;
  triCount_ = 0;
  if (!hfReady_) return;
  ResetHeightfield();
  const float border = float(vc_.borderSize) * vc_.cs;
  const float tileWorld = float(vc_.tileSize) * vc_.cs;
  hf_.bmin[0] = minX - border;
  hf_.bmin[1] = minY_;
  hf_.bmin[2] = minZ - border;
  hf_.bmax[0] = minX + tileWorld + border;
  hf_.bmax[1] = maxY_;
  hf_.bmax[2] = minZ + tileWorld + border;
}

void NavTileBuilder::Triangle(const float* a, const float* b, const float* c, unsigned char area) {
  if (!hfReady_) return;
  // The climb is the merge threshold: where spans overlap with tops no farther apart than this,
  // the higher area value wins, so walkable beats solid.
  if (!rcRasterizeTriangle(&ctx_, a, b, c, area, hf_, vc_.walkableClimb)) return;
  ++triCount_;
}

unsigned char* NavTileBuilder::Finish(int maxPolysPerTile, int& dataSize, int& polyCount) {
  dataSize = 0;
  polyCount = 0;
  if (!hfReady_ || triCount_ == 0) return nullptr;

  // This filter can make spans walkable, so it runs before the two that take walkability away.
  if (s_.filterLowHanging) rcFilterLowHangingWalkableObstacles(&ctx_, vc_.walkableClimb, hf_);
  if (s_.filterLedges) rcFilterLedgeSpans(&ctx_, vc_.walkableHeight, vc_.walkableClimb, hf_);
  if (s_.filterLowHeight) rcFilterWalkableLowHeightSpans(&ctx_, vc_.walkableHeight, hf_);

  std::unique_ptr<rcCompactHeightfield, FreeChf> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx_, vc_.walkableHeight, vc_.walkableClimb, hf_, *chf)) return nullptr;
  if (chf->spanCount == 0) return nullptr;
  if (vc_.walkableRadius > 0 && !rcErodeWalkableArea(&ctx_, vc_.walkableRadius, *chf)) return nullptr;

  bool ok = true;
  // Only watershed needs the distance field. Layer regions take no merge size, so mergeRegionArea
  // has no effect with that partition.
  switch (s_.partition) {
    case NavPartition::watershed:
      ok = rcBuildDistanceField(&ctx_, *chf) &&
           rcBuildRegions(&ctx_, *chf, vc_.borderSize, s_.minRegionArea, s_.mergeRegionArea);
      break;
    case NavPartition::monotone:
      ok = rcBuildRegionsMonotone(&ctx_, *chf, vc_.borderSize, s_.minRegionArea, s_.mergeRegionArea);
      break;
    case NavPartition::layers:
      ok = rcBuildLayerRegions(&ctx_, *chf, vc_.borderSize, s_.minRegionArea);
      break;
  }
  if (!ok) return nullptr;

  std::unique_ptr<rcContourSet, FreeCset> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx_, *chf, vc_.maxEdgeError, vc_.maxEdgeLen, *cset, RC_CONTOUR_TESS_WALL_EDGES)) {
    return nullptr;
  }
  if (cset->nconts == 0) return nullptr;

  std::unique_ptr<rcPolyMesh, FreePmesh> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx_, *cset, s_.maxVertsPerPoly, *pmesh)) return nullptr;
  if (pmesh->npolys == 0) return nullptr;
  if (pmesh->npolys > maxPolysPerTile || pmesh->nverts >= 0xffff) {
    log::ErrorF("NavMesh: tile ({}, {}) has {} polygons, more than the {} a tile can hold; raise cellSize or lower tileSize",
                tx_, tz_, pmesh->npolys, maxPolysPerTile);
    return nullptr;
  }
  // Detour's default query filter skips polygons whose flags are 0, so walkable ones need a bit
  // set.
  for (int i = 0; i < pmesh->npolys; ++i) pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? 1 : 0;

  std::unique_ptr<rcPolyMeshDetail, FreeDmesh> dmesh;
  if (s_.detailSampleDistance > 0) {
    dmesh.reset(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx_, *pmesh, *chf, s_.detailSampleDistance, s_.detailMaxError, *dmesh)) {
      return nullptr;
    }
  }

  dtNavMeshCreateParams p;
  // Zeroed fields mean "none" to Detour: no off-mesh links and, without dmesh, flat triangles made
  // from the polygons themselves.
  std::memset(&p, 0, sizeof(p));
  p.verts = pmesh->verts;
  p.vertCount = pmesh->nverts;
  p.polys = pmesh->polys;
  p.polyAreas = pmesh->areas;
  p.polyFlags = pmesh->flags;
  p.polyCount = pmesh->npolys;
  p.nvp = pmesh->nvp;
  if (dmesh) {
    p.detailMeshes = dmesh->meshes;
    p.detailVerts = dmesh->verts;
    p.detailVertsCount = dmesh->nverts;
    p.detailTris = dmesh->tris;
    p.detailTriCount = dmesh->ntris;
  }
  // These three are in units, not in cells as for the Recast stages.
  p.walkableHeight = s_.agentHeight;
  p.walkableRadius = s_.agentRadius;
  p.walkableClimb = s_.agentMaxClimb;
  p.tileX = tx_;
  p.tileY = tz_;
  p.tileLayer = 0;
  // Recast has already taken the border off these bounds, so they frame the tile itself and not
  // the wider heightfield.
  rcVcopy(p.bmin, pmesh->bmin);
  rcVcopy(p.bmax, pmesh->bmax);
  p.cs = vc_.cs;
  p.ch = vc_.ch;
  p.buildBvTree = true;

  unsigned char* data = nullptr;
  if (!dtCreateNavMeshData(&p, &data, &dataSize)) {
    log::ErrorF("NavMesh: cannot make the Detour data of tile ({}, {})", tx_, tz_);
    dataSize = 0;
    return nullptr;
  }
  polyCount = pmesh->npolys;
  return data;
}

void MarkWalkable(float maxSlopeDeg, const float* verts, int vertCount, const int* tris, int triCount,
                  std::vector<unsigned char>& areas) {
  // Recast writes only the triangles that pass, so the rest need their 0 beforehand. A triangle
  // facing down fails at any slope limit.
  areas.assign(size_t(triCount), 0);
  if (triCount > 0) {
    NavRecastContext ctx;
    rcMarkWalkableTriangles(&ctx, maxSlopeDeg, verts, vertCount, tris, triCount, areas.data());
  }
}

}  // namespace ri::nav
