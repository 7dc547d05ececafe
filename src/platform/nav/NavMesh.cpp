/*
 * Turns triangle sources into a tiled Detour mesh and a polygon graph over it. Setting or removing
 * a source stores its geometry, updates the lists of sources per tile and marks the touched tiles
 * dirty; the mesh stays as it was. Update then rebuilds the dirty tiles, while FullBake starts
 * from an empty mesh and builds the tiles that have sources. Either one rebuilds the graph after
 * its last tile and ends by passing the stats to the callback. Setup must come first: it fixes the
 * grid that sizes the per-tile arrays, indexed by z * tilesX + x.
 */
#include "platform/nav/NavMesh.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <unordered_map>

#include "DetourAlloc.h"
#include "DetourNavMesh.h"
#include "platform/core/Log.h"
#include "platform/nav/NavQuery.h"
#include "platform/nav/internal/NavGraph.h"
#include "platform/nav/internal/NavMeshAccess.h"
#include "platform/nav/internal/NavTileBuilder.h"

namespace ri {
namespace {

// 32-bit polygon references: tile bits + polygon bits may not exceed 22, so
// that at least 10 salt bits remain.
constexpr int kRefBits = 22;
// A full grid of 2^14 tiles leaves 22 - 14 = 8 polygon bits, so 256 polygons per tile.
constexpr int kMaxTileBits = 14;
// Half the tile bits go to each axis: 1 << 7 = 128 tiles, and 128 * 128 uses up exactly 14 bits.
constexpr int kMaxTilesPerAxis = 1 << (kMaxTileBits / 2);

// One source's geometry, with areas.size() * 3 == tris.size(). Bounds and tile range are derived
// from the kept triangles and must be recomputed whenever those change.
struct Source {
  // Points that no kept triangle uses stay in, even non-finite ones, so that SetSource can compare
  // new input byte for byte.
  std::vector<float> verts;           // x, y, z per point, as given
  std::vector<int> tris;              // kept triangles, three indices each
  std::vector<unsigned char> areas;   // per kept triangle: walkable or not
  float bmin[3] = {0, 0, 0};
  float bmax[3] = {0, 0, 0};
  // Tiles whose rasterized area (tile plus border) the bounds touch;
  // tx1 < tx0 when none.
  int tx0 = 0, tz0 = 0, tx1 = -1, tz1 = -1;
};

// Points at a value inside Impl::sources. An unordered_map does not move its elements when it
// grows, so the pointer holds until that source is erased; unlink it before then.
struct SourceRef {
  uint64_t id;
  const Source* src;
};

// Smallest number of bits that can number v things: 1 gives 0, 100 gives 7, 128 gives 7.
int CeilLog2(int v) {
  int bits = 0;
  while ((1 << bits) < v) ++bits;
  return bits;
}

bool Finite3(const float* v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

struct NavMeshBuilder::Impl {
  NavSettings settings;
  glm::vec3 bmin{0}, bmax{0};
  int tilesX = 1, tilesZ = 1;
  float tileWorld = 1;     // tile side, units
  float markMargin = 0;    // border around a tile that its rasterization reads, plus slack, units
  int maxPolysPerTile = 0;

  // Owned here. Null when set-up failed, in which case tiles count as empty and queries find
  // nothing.
  dtNavMesh* nav = nullptr;
  // Raised for each fresh mesh, so NavQuery can tell that the one it was set up on is gone. It is
  // at least 1 after Setup, because NavQuery takes 0 as "none".
  uint64_t meshGeneration = 0;
  nav::NavTileBuilder tiles;
  nav::NavGraph graph;

  std::unordered_map<uint64_t, Source> sources;
  std::vector<std::vector<SourceRef>> tileSources;  // per tile, sorted by id
  // Polygons each tile holds now; tilesWithMesh and polyCount are running totals over it.
  std::vector<int> tilePolys;
  // Set exactly for the tiles in dirtyList, which keeps the list free of duplicates. Change the
  // two together.
  std::vector<unsigned char> dirty;
  std::vector<int> dirtyList;
  int tilesWithMesh = 0;
  int polyCount = 0;
  NavBuildStats stats;
  uint64_t revision = 0;

  std::unique_ptr<NavQuery> query;
  std::function<void(const NavBuildStats&)> onUpdated;
  bool inCallback = false;

  // True (with an error) when `what` is called from inside the callback.
  bool Reentered(const char* what) const {
    if (!inCallback) return false;
    log::ErrorF("NavMesh: {}() called from the builder's own update callback; ignored (call it on the next frame)", what);
    return true;
  }
  // Hands the finished update's stats to the callback.
  const NavBuildStats& Report() {
    // Comes after dirtyList is cleared, so tiles the callback marks stay queued for the next
    // Update.
    if (onUpdated) {
      inCallback = true;
      onUpdated(stats);
      inCallback = false;
    }
    return stats;
  }

  ~Impl() { dtFreeNavMesh(nav); }

  void Setup(const NavSettings& s, const glm::vec3& mn, const glm::vec3& mx);
  void InitMesh();
  void MarkRange(const Source& src);
  void Link(uint64_t id, const Source& src);
  void Unlink(uint64_t id, const Source& src);
  void ComputeRange(Source& src) const;
  void BuildTile(int idx);
};

// Starts over on a new grid for the constructor and both Resets. Order matters: box, voxel sizes,
// tile counts, polygon limit, per-tile arrays, and then the mesh that depends on them all.
void NavMeshBuilder::Impl::Setup(const NavSettings& s, const glm::vec3& mn, const glm::vec3& mx) {
  settings = s;
  glm::vec3 a = mn, b = mx;
  bool bad = false;
  for (int i = 0; i < 3; ++i) {
    // A non-finite coordinate becomes 0 before the order check, so a NaN minimum with a maximum of
    // -5 ends up as the range -5 to 0.
    if (!std::isfinite(a[i])) a[i] = 0, bad = true;
    if (!std::isfinite(b[i])) b[i] = 0, bad = true;
    if (a[i] > b[i]) std::swap(a[i], b[i]), bad = true;
  }
  if (bad) log::Error("NavMesh: the world bounds are not a box (non-finite or inverted); using the box the corners span");
  bmin = a;
  bmax = b;

  if ((bmax.y - bmin.y) / settings.cellHeight > float(RC_SPAN_MAX_HEIGHT - 4)) {
    log::ErrorF("NavMesh: the world bounds are {} units tall, more than {} cells of {}; geometry above is cut off",
                bmax.y - bmin.y, RC_SPAN_MAX_HEIGHT - 4, settings.cellHeight);
  }
  // Has to precede the lines below, which read the tile size, cell size and border that Configure
  // works out.
  tiles.Configure(settings, bmin.y, bmax.y);
  const nav::NavVoxelConfig& vc = tiles.Voxel();
  tileWorld = float(vc.tileSize) * vc.cs;
  markMargin = float(vc.borderSize + 1) * vc.cs;
  // Rounds up so a partly covered last tile counts: 100 units over 48-unit tiles is 2.08, so 3
  // tiles. A box with no width still gets one.
  tilesX = std::max(1, int(std::ceil((bmax.x - bmin.x) / tileWorld)));
  tilesZ = std::max(1, int(std::ceil((bmax.z - bmin.z) / tileWorld)));
  if (tilesX > kMaxTilesPerAxis || tilesZ > kMaxTilesPerAxis) {
    log::ErrorF("NavMesh: the world bounds need {} x {} tiles, more than {} per side; the mesh covers only the first {}",
                tilesX, tilesZ, kMaxTilesPerAxis, kMaxTilesPerAxis);
    tilesX = std::min(tilesX, kMaxTilesPerAxis);
    tilesZ = std::min(tilesZ, kMaxTilesPerAxis);
  }
  const int tileCount = tilesX * tilesZ;
  // Bits the tile index does not need go to polygons: 10 x 10 = 100 tiles take 7 bits, leaving 15,
  // or 32768 polygons per tile.
  maxPolysPerTile = 1 << (kRefBits - CeilLog2(tileCount));

  // The tile lists point into the sources, so both are dropped together.
  sources.clear();
  tileSources.assign(size_t(tileCount), {});
  tilePolys.assign(size_t(tileCount), 0);
  dirty.assign(size_t(tileCount), 0);
  dirtyList.clear();
  // A tile is listed at most once, so this capacity is enough and marking tiles does not allocate.
  dirtyList.reserve(size_t(tileCount));
  tilesWithMesh = 0;
  polyCount = 0;
  stats = {};
  InitMesh();
}

// Swaps the mesh for an empty one on the current grid and zeroes the counts to match. Sources,
// tile lists and dirty marks are left alone, which is what lets FullBake rebuild from them.
void NavMeshBuilder::Impl::InitMesh() {
  dtFreeNavMesh(nav);
  nav = dtAllocNavMesh();
  dtNavMeshParams p;
  std::memset(&p, 0, sizeof(p));
  p.orig[0] = bmin.x;
  p.orig[1] = bmin.y;
  p.orig[2] = bmin.z;
  p.tileWidth = tileWorld;
  p.tileHeight = tileWorld;
  p.maxTiles = tilesX * tilesZ;
  p.maxPolys = maxPolysPerTile;
  if (!nav || dtStatusFailed(nav->init(&p))) {
    log::Error("NavMesh: cannot set up the tiled mesh");
    dtFreeNavMesh(nav);
    nav = nullptr;
  }
  std::fill(tilePolys.begin(), tilePolys.end(), 0);
  graph.Clear();
  tilesWithMesh = 0;
  polyCount = 0;
  // Raised even when set-up failed, so that queries let go of the mesh freed above.
  ++meshGeneration;
  ++revision;
}

// Finds the tiles a source can affect. The range starts out empty and stays so for a source
// without triangles or beyond the grid, which makes the loops over it do nothing.
void NavMeshBuilder::Impl::ComputeRange(Source& src) const {
  src.tx0 = src.tz0 = 0;
  src.tx1 = src.tz1 = -1;
  // Without triangles the bounds are infinite and must not reach the integer conversions below.
  if (src.tris.empty()) return;
  // The margin brings in neighbours whose border reaches the source: with 48-unit tiles from 0 and
  // a margin of 1.5, a source starting at x = 49 gives floor(47.5 / 48) = 0, so tile 0 is
  // included. Floor also keeps -0.5 in tile -1, where truncation would put it in tile 0.
  const int x0 = int(std::floor((src.bmin[0] - markMargin - bmin.x) / tileWorld));
  const int x1 = int(std::floor((src.bmax[0] + markMargin - bmin.x) / tileWorld));
  const int z0 = int(std::floor((src.bmin[2] - markMargin - bmin.z) / tileWorld));
  const int z1 = int(std::floor((src.bmax[2] + markMargin - bmin.z) / tileWorld));
  // Tested before clamping, which would otherwise pull a source outside the grid onto an edge
  // tile.
  if (x1 < 0 || z1 < 0 || x0 >= tilesX || z0 >= tilesZ) return;
  src.tx0 = std::max(x0, 0);
  src.tz0 = std::max(z0, 0);
  src.tx1 = std::min(x1, tilesX - 1);
  src.tz1 = std::min(z1, tilesZ - 1);
}

void NavMeshBuilder::Impl::MarkRange(const Source& src) {
  for (int z = src.tz0; z <= src.tz1; ++z) {
    for (int x = src.tx0; x <= src.tx1; ++x) {
      const int idx = z * tilesX + x;
      if (!dirty[size_t(idx)]) {
        dirty[size_t(idx)] = 1;
        dirtyList.push_back(idx);
      }
    }
  }
}

// Enters the source in the list of each tile in its range. Keeping the lists sorted by id makes
// the rasterization order independent of the order sources arrive in.
void NavMeshBuilder::Impl::Link(uint64_t id, const Source& src) {
  for (int z = src.tz0; z <= src.tz1; ++z) {
    for (int x = src.tx0; x <= src.tx1; ++x) {
      auto& list = tileSources[size_t(z * tilesX + x)];
      auto it = std::lower_bound(list.begin(), list.end(), id, [](const SourceRef& r, uint64_t v) { return r.id < v; });
      if (it != list.end() && it->id == id) {
        it->src = &src;
      } else {
        list.insert(it, SourceRef{id, &src});
      }
    }
  }
}

// Needs the same range the source was linked with; after a ComputeRange on new geometry, entries
// in the old tiles would be left behind.
void NavMeshBuilder::Impl::Unlink(uint64_t id, const Source& src) {
  for (int z = src.tz0; z <= src.tz1; ++z) {
    for (int x = src.tx0; x <= src.tx1; ++x) {
      auto& list = tileSources[size_t(z * tilesX + x)];
      auto it = std::lower_bound(list.begin(), list.end(), id, [](const SourceRef& r, uint64_t v) { return r.id < v; });
      if (it != list.end() && it->id == id) list.erase(it);
    }
  }
}

// Rebuilds one tile from its sources and replaces what the mesh held there. A tile whose list has
// become empty goes the same way and just loses its old polygons.
void NavMeshBuilder::Impl::BuildTile(int idx) {
  const int tx = idx % tilesX;
  const int tz = idx / tilesX;
  int polys = 0;
  int size = 0;
  unsigned char* data = nullptr;
  const auto& list = tileSources[size_t(idx)];
  if (nav && !list.empty()) {
    tiles.Begin(tx, tz, bmin.x + float(tx) * tileWorld, bmin.z + float(tz) * tileWorld);
    const float* rmin = tiles.RasterMin();
    const float* rmax = tiles.RasterMax();
    for (const SourceRef& ref : list) {
      const Source& s = *ref.src;
      // The lists use a slightly wider margin than the rasterized area, so some sources miss it.
      // Ones that merely touch its edge are kept.
      if (s.bmax[0] < rmin[0] || s.bmin[0] > rmax[0] || s.bmax[2] < rmin[2] || s.bmin[2] > rmax[2]) continue;
      const float* v = s.verts.data();
      const int n = int(s.areas.size());
      for (int t = 0; t < n; ++t) {
        const int* tri = &s.tris[size_t(t) * 3];
        // Triangles that are not walkable go in as well, since they still block.
        tiles.Triangle(v + tri[0] * 3, v + tri[1] * 3, v + tri[2] * 3, s.areas[size_t(t)]);
      }
    }
    data = tiles.Finish(maxPolysPerTile, size, polys);
  }
  if (nav) {
    // Detour refuses a tile where one already stands, so the old one leaves first.
    if (const dtTileRef old = nav->getTileRefAt(tx, tz, 0)) nav->removeTile(old, nullptr, nullptr);
    // With DT_TILE_FREE_DATA the mesh owns the data once the call succeeds; after a failure it is
    // still ours to free.
    if (data && dtStatusFailed(nav->addTile(data, size, DT_TILE_FREE_DATA, 0, nullptr))) {
      log::ErrorF("NavMesh: cannot add tile ({}, {}) to the mesh", tx, tz);
      dtFree(data);
      polys = 0;
    }
  }
  // Adjusts the totals by the difference: a tile going from 12 polygons to 0 takes 1 off
  // tilesWithMesh and 12 off polyCount.
  tilesWithMesh += (polys > 0 ? 1 : 0) - (tilePolys[size_t(idx)] > 0 ? 1 : 0);
  polyCount += polys - tilePolys[size_t(idx)];
  tilePolys[size_t(idx)] = polys;
}

// ---------------------------------------------------------------------------

NavMeshBuilder::NavMeshBuilder(const NavSettings& settings, const glm::vec3& boundsMin, const glm::vec3& boundsMax)
    : impl_(std::make_unique<Impl>()) {
  impl_->Setup(settings, boundsMin, boundsMax);
  // Just keeps a reference to this builder and attaches to the mesh on first use, so it survives a
  // Reset.
  impl_->query = std::make_unique<NavQuery>(*this);
}

NavMeshBuilder::~NavMeshBuilder() = default;

// The query object survives too, and revision keeps counting up instead of restarting.
void NavMeshBuilder::Reset(const glm::vec3& boundsMin, const glm::vec3& boundsMax) {
  impl_->Setup(impl_->settings, boundsMin, boundsMax);
}

void NavMeshBuilder::Reset(const NavSettings& settings, const glm::vec3& boundsMin, const glm::vec3& boundsMax) {
  impl_->Setup(settings, boundsMin, boundsMax);
}

// Takes the source out of its old tiles, stores and filters the new geometry, then enters it in
// its new tiles. Both sets end up dirty, so a source that moved also disappears from where it was.
// An empty source still counts as a source but touches no tile.
void NavMeshBuilder::SetSource(uint64_t id, const float* worldVerts, int vertCount, const int* tris, int triCount) {
  Impl& m = *impl_;
  if (vertCount < 0 || triCount < 0 || (vertCount > 0 && !worldVerts) || (triCount > 0 && !tris)) {
    log::ErrorF("NavMesh: source {} has negative counts or missing arrays; it is taken as empty", id);
    vertCount = 0;
    triCount = 0;
  }
  auto it = m.sources.find(id);
  if (it != m.sources.end()) {
    // Stored triangles exclude dropped ones, so input with bad triangles differs in length and is
    // processed again each time it is given.
    const Source& old = it->second;
    // Same points and the same (all valid) triangles: nothing to rebuild.
    if (old.verts.size() == size_t(vertCount) * 3 && old.tris.size() == size_t(triCount) * 3 &&
        (vertCount == 0 || std::memcmp(old.verts.data(), worldVerts, size_t(vertCount) * 3 * sizeof(float)) == 0) &&
        (triCount == 0 || std::memcmp(old.tris.data(), tris, size_t(triCount) * 3 * sizeof(int)) == 0)) {
      return;
    }
    // Must happen while the entry still holds its old range, which ComputeRange overwrites below.
    m.MarkRange(old);
    m.Unlink(id, old);
  } else {
    it = m.sources.emplace(id, Source{}).first;
  }
  Source& s = it->second;
  s.verts.assign(worldVerts, worldVerts + size_t(vertCount) * 3);
  s.tris.clear();
  s.tris.reserve(size_t(triCount) * 3);
  int dropped = 0;
  for (int t = 0; t < triCount; ++t) {
    const int* tri = tris + size_t(t) * 3;
    bool ok = true;
    // The index is checked first, as the corner is read from the stored points with it.
    for (int k = 0; k < 3 && ok; ++k) ok = tri[k] >= 0 && tri[k] < vertCount && Finite3(&s.verts[size_t(tri[k]) * 3]);
    if (!ok) {
      ++dropped;
      continue;
    }
    s.tris.insert(s.tris.end(), tri, tri + 3);
  }
  if (dropped > 0) {
    log::ErrorF("NavMesh: source {}: {} of {} triangles dropped (index out of range or non-finite corner)", id, dropped,
                triCount);
  }
  const int kept = int(s.tris.size() / 3);
  // Leaves one area per kept triangle; BuildTile takes its triangle count from that array.
  nav::MarkWalkable(m.settings.agentMaxSlope, s.verts.data(), vertCount, s.tris.data(), kept, s.areas);
  // Inverted infinities let the first corner set both ends.
  for (int k = 0; k < 3; ++k) {
    s.bmin[k] = INFINITY;
    s.bmax[k] = -INFINITY;
  }
  // Goes through the indices rather than the points, so unused points neither widen the bounds nor
  // spoil them with a NaN.
  for (int i : s.tris) {
    for (int k = 0; k < 3; ++k) {
      s.bmin[k] = std::min(s.bmin[k], s.verts[size_t(i) * 3 + size_t(k)]);
      s.bmax[k] = std::max(s.bmax[k], s.verts[size_t(i) * 3 + size_t(k)]);
    }
  }
  // The range comes first because marking and linking both loop over it.
  m.ComputeRange(s);
  m.MarkRange(s);
  m.Link(id, s);
}

void NavMeshBuilder::RemoveSource(uint64_t id) {
  Impl& m = *impl_;
  auto it = m.sources.find(id);
  if (it == m.sources.end()) return;
  // Marking and unlinking read the entry, and the tile lists point at it, so erasing comes last.
  // The polygons remain in the mesh until the next Update.
  m.MarkRange(it->second);
  m.Unlink(id, it->second);
  m.sources.erase(it);
}

bool NavMeshBuilder::HasSource(uint64_t id) const { return impl_->sources.count(id) != 0; }
int NavMeshBuilder::SourceCount() const { return int(impl_->sources.size()); }

const NavBuildStats& NavMeshBuilder::Update() {
  Impl& m = *impl_;
  if (m.Reentered("Update")) return m.stats;
  // Nothing is dirty: mesh, graph, revision and polygon counts stand, and only the work figures
  // are reset.
  if (m.dirtyList.empty()) {
    m.stats.tilesRebuilt = 0;
    m.stats.ms = 0.0;
    return m.Report();
  }
  const auto t0 = std::chrono::steady_clock::now();
  // Grid order, so the mesh does not depend on the order of the changes.
  std::sort(m.dirtyList.begin(), m.dirtyList.end());
  for (int idx : m.dirtyList) {
    m.BuildTile(idx);
    m.dirty[size_t(idx)] = 0;
  }
  // Built once after all tiles, and as a whole, because replacing a tile changes its polygon
  // references and the links its neighbours have to it.
  if (m.nav) m.graph.Build(*m.nav, m.tilesX, m.tilesZ);
  m.stats.tilesRebuilt = int(m.dirtyList.size());
  m.dirtyList.clear();
  ++m.revision;
  m.stats.tilesWithMesh = m.tilesWithMesh;
  m.stats.polyCount = m.polyCount;
  m.stats.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return m.Report();
}

// InitMesh has already raised the revision and zeroed the counts, so this only has to fill the
// fresh mesh.
const NavBuildStats& NavMeshBuilder::FullBake() {
  Impl& m = *impl_;
  if (m.Reentered("FullBake")) return m.stats;
  const auto t0 = std::chrono::steady_clock::now();
  m.InitMesh();
  // Pending changes are already in the sources and tile lists, so the bake covers them and the
  // marks can go.
  for (int idx : m.dirtyList) m.dirty[size_t(idx)] = 0;
  m.dirtyList.clear();
  int rebuilt = 0;
  for (int idx = 0; idx < m.tilesX * m.tilesZ; ++idx) {
    // Already empty in the fresh mesh, and not counted as rebuilt.
    if (m.tileSources[size_t(idx)].empty()) continue;
    m.BuildTile(idx);
    ++rebuilt;
  }
  if (m.nav) m.graph.Build(*m.nav, m.tilesX, m.tilesZ);
  m.stats.tilesRebuilt = rebuilt;
  m.stats.tilesWithMesh = m.tilesWithMesh;
  m.stats.polyCount = m.polyCount;
  m.stats.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  return m.Report();
}

const NavBuildStats& NavMeshBuilder::LastStats() const { return impl_->stats; }

void NavMeshBuilder::SetOnUpdated(std::function<void(const NavBuildStats&)> callback) {
  impl_->onUpdated = std::move(callback);
}
int NavMeshBuilder::PendingTileCount() const { return int(impl_->dirtyList.size()); }
uint64_t NavMeshBuilder::Revision() const { return impl_->revision; }
int NavMeshBuilder::TilesX() const { return impl_->tilesX; }
int NavMeshBuilder::TilesZ() const { return impl_->tilesZ; }

// Gives 0 outside the grid. Between a source change and the next Update it is still the old count.
int NavMeshBuilder::TilePolyCount(int tx, int tz) const {
  const Impl& m = *impl_;
  if (tx < 0 || tz < 0 || tx >= m.tilesX || tz >= m.tilesZ) return 0;
  return m.tilePolys[size_t(tz * m.tilesX + tx)];
}

int NavMeshBuilder::PolyCount() const { return impl_->polyCount; }
const NavSettings& NavMeshBuilder::Settings() const { return impl_->settings; }
glm::vec3 NavMeshBuilder::BoundsMin() const { return impl_->bmin; }
glm::vec3 NavMeshBuilder::BoundsMax() const { return impl_->bmax; }
NavQuery& NavMeshBuilder::Query() { return *impl_->query; }

namespace {
// Calls fn(tile, i, poly) for every ground polygon (poly = tile.polys[i]),
// tile by tile, rows of tiles along x in order of z.
template <class Fn>
void ForEachGroundPoly(const dtNavMesh& nav, int tilesX, int tilesZ, Fn&& fn) {
  for (int tz = 0; tz < tilesZ; ++tz) {
    for (int tx = 0; tx < tilesX; ++tx) {
      const dtMeshTile* tile = nav.getTileAt(tx, tz, 0);
      if (!tile || !tile->header) continue;
      for (int i = 0; i < tile->header->polyCount; ++i) {
        const dtPoly& p = tile->polys[i];
        if (p.getType() == DT_POLYTYPE_GROUND) fn(*tile, i, p);
      }
    }
  }
}
}  // namespace

void NavMeshBuilder::DebugTriangles(std::vector<glm::vec3>& out) const {
  out.clear();
  const dtNavMesh* nav = impl_->nav;
  if (!nav) return;
  ForEachGroundPoly(*nav, impl_->tilesX, impl_->tilesZ, [&](const dtMeshTile& tile, int i, const dtPoly& p) {
    const dtPolyDetail& pd = tile.detailMeshes[i];
    for (int j = 0; j < pd.triCount; ++j) {
      // Detail triangles take four bytes each: three corner indices and a byte of edge flags,
      // skipped here.
      const unsigned char* t = &tile.detailTris[(pd.triBase + unsigned(j)) * 4];
      for (int k = 0; k < 3; ++k) {
        // Indices below vertCount are the polygon's own corners, the rest are extra height points
        // of the tile. With 5 corners and vertBase 20, index 7 is detail point 20 + 7 - 5 = 22.
        const float* v = t[k] < p.vertCount ? &tile.verts[p.verts[t[k]] * 3]
                                            : &tile.detailVerts[(pd.vertBase + t[k] - p.vertCount) * 3];
        out.emplace_back(v[0], v[1], v[2]);
      }
    }
  });
}

void NavMeshBuilder::DebugEdges(std::vector<glm::vec3>& out) const {
  out.clear();
  const dtNavMesh* nav = impl_->nav;
  if (!nav) return;
  ForEachGroundPoly(*nav, impl_->tilesX, impl_->tilesZ, [&](const dtMeshTile& tile, int i, const dtPoly& p) {
    for (int j = 0; j < p.vertCount; ++j) {
      // 0 means no neighbour, DT_EXT_LINK marks a border to another tile, and other values are the
      // neighbour's index plus one. Polygon 4 with value 3 borders polygon 2, which has drawn the
      // edge already. Edges between tiles are drawn from both sides.
      const unsigned short nei = p.neis[j];
      // An edge inside the tile is shared by two polygons: draw it from the lower one.
      if (nei != 0 && !(nei & DT_EXT_LINK) && int(nei - 1) < i) continue;
      const float* a = &tile.verts[p.verts[j] * 3];
      // The modulo joins the last corner back to the first.
      const float* b = &tile.verts[p.verts[(j + 1) % p.vertCount] * 3];
      out.emplace_back(a[0], a[1], a[2]);
      out.emplace_back(b[0], b[1], b[2]);
    }
  });
}

// Null when the mesh could not be set up. The pointer goes stale at the next Reset or FullBake, so
// compare MeshGeneration before using a kept one.
const dtNavMesh* NavMeshAccess::Mesh(const NavMeshBuilder& b) { return b.impl_->nav; }
uint64_t NavMeshAccess::MeshGeneration(const NavMeshBuilder& b) { return b.impl_->meshGeneration; }
const nav::NavGraph& NavMeshAccess::Graph(const NavMeshBuilder& b) { return b.impl_->graph; }

}  // namespace ri
