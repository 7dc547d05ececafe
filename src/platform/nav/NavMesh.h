#pragma once
// The run-time navigation mesh: walkable triangles from any number of sources
// (each a plain world-space triangle list under a caller-chosen id) baked into
// a tiled polygon mesh that path queries run on.
//
// Design limits: one agent type (NavSettings), one walkable area, no
// off-mesh links. The world bounds fix the tile grid; geometry outside them
// is ignored. At most 128 x 128 tiles, and a tile holds at most
// 2^(22 - tile bits) polygons (more log an error and leave the tile empty).
//
// Changes are cheap to announce and are applied by Update(), meant to run
// once a frame whether or not anything changed. It rebuilds only the tiles
// whose sources changed since the previous Update (a source's old and new
// bounds, widened by the border every tile rasterizes around itself); with
// nothing to do it does no work and allocates nothing. FullBake() rebuilds
// every tile from a fresh mesh. Both give the same polygons per tile for the
// same sources, whatever the order they came in, and the same paths.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/nav/NavSettings.h"

namespace ri {

class NavQuery;

// What the last Update() or FullBake() did.
struct NavBuildStats {
  int tilesRebuilt = 0;   // tiles rasterized again (0 when nothing had changed)
  int tilesWithMesh = 0;  // tiles that hold polygons afterwards
  int polyCount = 0;      // polygons in the whole mesh afterwards
  double ms = 0.0;        // wall time spent, milliseconds; a diagnostic only
};

class NavMeshBuilder {
 public:
  // `boundsMin` / `boundsMax`: the world box the mesh may cover, units.
  NavMeshBuilder(const NavSettings& settings, const glm::vec3& boundsMin, const glm::vec3& boundsMax);
  ~NavMeshBuilder();
  NavMeshBuilder(const NavMeshBuilder&) = delete;
  NavMeshBuilder& operator=(const NavMeshBuilder&) = delete;

  // Drops every source and the mesh and starts over on new bounds (and
  // settings); the update callback stays. A box with a non-finite or inverted axis logs an error and
  // becomes the smallest box holding both corners.
  void Reset(const glm::vec3& boundsMin, const glm::vec3& boundsMax);
  void Reset(const NavSettings& settings, const glm::vec3& boundsMin, const glm::vec3& boundsMax);

  // Adds or replaces source `id`: `vertCount` world-space points (x, y, z
  // floats each) and `triCount` triangles (three indices each). Upward-facing
  // triangles no steeper than the slope limit are walkable, the rest only
  // block. Triangles with an index out of range or a non-finite corner are
  // dropped with an error. Giving a source the geometry it already has
  // changes nothing.
  void SetSource(uint64_t id, const float* worldVerts, int vertCount, const int* tris, int triCount);
  // Removes source `id`; unknown ids are ignored.
  void RemoveSource(uint64_t id);
  bool HasSource(uint64_t id) const;
  int SourceCount() const;

  // Rebuilds the tiles touched since the last Update or FullBake.
  const NavBuildStats& Update();
  // Rebuilds every tile.
  const NavBuildStats& FullBake();
  const NavBuildStats& LastStats() const;
  // Called at the end of every Update() and FullBake(), also when nothing
  // had changed, with what it did. The callback may change sources (they
  // wait for the next Update); an Update() or FullBake() from inside it is
  // refused with an error. An empty function removes it.
  void SetOnUpdated(std::function<void(const NavBuildStats&)> callback);
  // Tiles waiting for the next Update.
  int PendingTileCount() const;
  // Counts up each time the mesh's polygons may have changed.
  uint64_t Revision() const;

  // The tile grid, along x and along z, and the polygons of one tile.
  int TilesX() const;
  int TilesZ() const;
  int TilePolyCount(int tx, int tz) const;
  int PolyCount() const;

  const NavSettings& Settings() const;
  glm::vec3 BoundsMin() const;
  glm::vec3 BoundsMax() const;

  // The builder's own query object (see NavQuery), valid for its lifetime.
  NavQuery& Query();

  // Overlay geometry: every polygon as triangles (three points each), and
  // every polygon edge as a line (two points each; an edge shared by two
  // polygons of a tile once). Tiles in grid order. `out` is cleared first.
  void DebugTriangles(std::vector<glm::vec3>& out) const;
  void DebugEdges(std::vector<glm::vec3>& out) const;

 private:
  friend struct NavMeshAccess;
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ri
