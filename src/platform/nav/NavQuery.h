#pragma once
// Path and nearest-point queries on a NavMeshBuilder's mesh. A path search is
// A* over the mesh's polygons, then the straightest line through the polygon
// corridor found. A query object keeps its search state and path buffers and
// grows them only when the mesh grows, so queries allocate nothing in steady
// state (once a path's corner list has reached its size). It follows its mesh
// through Update(), FullBake() and Reset() by itself. Not thread-safe; one
// object per user, or the builder's own (NavMeshBuilder::Query()).
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec3.hpp>

namespace ri {

class NavMeshBuilder;

enum class NavPathStatus {
  complete = 0,  // the path ends on the target's own polygon, and that polygon is near the target
  partial = 1,   // the path ends as close to the target as the mesh allows, but not at it
  invalid = 2,   // no mesh near the start: no path at all
};

struct NavPath {
  NavPathStatus status = NavPathStatus::invalid;
  // Straight-path corners, from the start's nearest mesh point to the end;
  // empty when invalid. The vector is reused from query to query.
  std::vector<glm::vec3> corners;
};

class NavQuery {
 public:
  explicit NavQuery(const NavMeshBuilder& mesh);
  ~NavQuery();
  NavQuery(const NavQuery&) = delete;
  NavQuery& operator=(const NavQuery&) = delete;

  // Places the start on the polygon nearest to it within the settings'
  // query extents (none: invalid) and finds the path to `target`. The path is
  // complete when the polygon nearest the target (within the extents) lies
  // within the completion tolerance of it in the ground plane and the path
  // reaches that polygon; it then ends at that nearest point. Otherwise the
  // path is partial and leads as near to the target as the start's piece of
  // mesh comes: a target on ground without mesh, or on a piece of mesh not
  // connected to the start's, gives partial. Returns out.status.
  NavPathStatus FindPath(const glm::vec3& start, const glm::vec3& target, NavPath& out);

  // Tries the targets in order from one start placement and stops at the
  // first complete path; returns its index, or -1 when none is complete (then
  // `out` holds the last target's result, or the invalid result when the
  // start is off the mesh). An empty list returns -1 and leaves `out` alone.
  int FindFirstComplete(const glm::vec3& start, std::span<const glm::vec3> targets, NavPath& out);

  // Nearest point on the mesh to `point` within the box of half size
  // `halfExtents` (units). False, leaving *out alone, when there is none.
  bool FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* out);
  // The same with the settings' query extents.
  bool FindNearest(const glm::vec3& point, glm::vec3* out);
  // Nearest point on the mesh no farther than `radius` units from `point`.
  bool FindNearestWithin(const glm::vec3& point, float radius, glm::vec3* out);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace ri
