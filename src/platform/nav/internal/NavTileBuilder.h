#pragma once
// One tile's trip through Recast: triangles in, Detour tile data out. Holds the
// scratch that survives between tiles (the solid heightfield and its span
// pools), so rebuilding a tile allocates only Recast's short-lived stages.
#include <cstdint>
#include <vector>

#include "Recast.h"
#include "platform/nav/NavSettings.h"

namespace ri::nav {

// Voxel figures derived once from NavSettings.
struct NavVoxelConfig {
  float cs = 0, ch = 0;        // cell size and height, units
  int walkableHeight = 0;      // cells
  int walkableClimb = 0;       // cells
  int walkableRadius = 0;      // cells
  int borderSize = 0;          // cells rasterized around each tile
  int tileSize = 0;            // cells per tile side
  int maxEdgeLen = 0;          // cells; 0 = no limit
  float maxEdgeError = 0;      // cells (Recast measures the outline error on the voxel grid)
  float walkableSlope = 0;     // degrees
};

NavVoxelConfig MakeVoxelConfig(const NavSettings& s);

// Sends Recast's messages to the engine's logs.
class NavRecastContext : public rcContext {
 public:
  NavRecastContext() : rcContext(true) { enableTimer(false); }

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override;
};

class NavTileBuilder {
 public:
  NavTileBuilder() = default;
  ~NavTileBuilder();
  NavTileBuilder(const NavTileBuilder&) = delete;
  NavTileBuilder& operator=(const NavTileBuilder&) = delete;

  // Settings plus the vertical range of the world, units.
  void Configure(const NavSettings& s, float worldMinY, float worldMaxY);
  const NavVoxelConfig& Voxel() const { return vc_; }

  // Starts tile (tx, tz) whose ground-plane corner is (minX, minZ): clears
  // the heightfield and frames it on the tile plus its border.
  void Begin(int tx, int tz, float minX, float minZ);
  // Bounds the heightfield covers for the current tile, units.
  const float* RasterMin() const { return hf_.bmin; }
  const float* RasterMax() const { return hf_.bmax; }
  // Rasterizes one triangle with its area (0 = solid but not walkable).
  void Triangle(const float* a, const float* b, const float* c, unsigned char area);
  // Runs the rest of the pipeline. Returns Detour tile data (allocated with
  // dtAlloc, to be owned by the mesh) or null when the tile has no polygons
  // or a stage failed (logged); `polyCount` is the tile's polygon count.
  unsigned char* Finish(int maxPolysPerTile, int& dataSize, int& polyCount);
  // Triangles rasterized since Begin.
  int TriangleCount() const { return triCount_; }

 private:
  void ResetHeightfield();

  NavSettings s_;
  NavVoxelConfig vc_;
  NavRecastContext ctx_;
  rcHeightfield hf_;
  bool hfReady_ = false;
  float minY_ = 0, maxY_ = 0;
  int tx_ = 0, tz_ = 0;
  int triCount_ = 0;
};

// Marks each triangle walkable (RC_WALKABLE_AREA) or not (0) by its slope.
void MarkWalkable(float maxSlopeDeg, const float* verts, int vertCount, const int* tris, int triCount,
                  std::vector<unsigned char>& areas);

}  // namespace ri::nav
