#include "platform/nav/NavQuery.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include <glm/glm.hpp>

#include "DetourNavMesh.h"
#include "DetourNavMeshQuery.h"
#include "platform/core/Log.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/internal/NavMeshAccess.h"

namespace ri {
namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

float GroundDistance(const float* a, const glm::vec3& b) { return std::hypot(a[0] - b.x, a[2] - b.z); }

float Dist(const float* a, const float* b) {
  const float dx = b[0] - a[0], dy = b[1] - a[1], dz = b[2] - a[2];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

// The search's estimate of the way left is the straight distance to the end,
// scaled a hair under 1 so that float rounding never makes it an overestimate.
constexpr float kHeuristicScale = 0.999f;
constexpr int kDetourNodes = 64;

// One polygon's state in the current search.
struct SearchNode {
  float cost = 0;    // path length from the start to pos
  float total = 0;   // cost plus the estimate to the end
  float pos[3] = {}; // where the search enters the polygon: its first portal's midpoint
  int parent = -1;
  uint32_t stamp = 0;  // search this state belongs to; older states count as unvisited
  uint8_t state = 0;   // 0 unvisited, 1 open, 2 closed
};

struct HeapEntry {
  float total;
  int node;
  // Ties go to the lower node, so searches are reproducible.
  bool operator>(const HeapEntry& o) const { return total != o.total ? total > o.total : node > o.node; }
};

}  // namespace

struct NavQuery::Impl {
  explicit Impl(const NavMeshBuilder& m) : mesh(m) {}

  const NavMeshBuilder& mesh;
  dtNavMeshQuery query;
  dtQueryFilter filter;
  uint64_t generation = 0;  // of the mesh `query` was set up on; 0 = none
  bool ready = false;
  std::vector<dtPolyRef> polys;
  std::vector<float> straight;
  std::vector<SearchNode> nodes;
  std::vector<HeapEntry> heap;
  uint32_t stamp = 0;

  // Follows the builder onto its current Detour mesh.
  bool Ready() {
    const uint64_t g = NavMeshAccess::MeshGeneration(mesh);
    if (g == generation) return ready;
    generation = g;
    ready = false;
    const dtNavMesh* nav = NavMeshAccess::Mesh(mesh);
    if (!nav) return false;
    const NavSettings& s = mesh.Settings();
    // Only nearest-point and straight-path calls go to Detour; they use no
    // search nodes. The corridor search runs on the builder's graph.
    if (dtStatusFailed(query.init(nav, kDetourNodes))) {
      log::Error("NavMesh: cannot set up a path query");
      return false;
    }
    polys.assign(size_t(s.maxPathPolys), 0);
    straight.assign(size_t(s.maxPathPolys + 2) * 3, 0.0f);
    ready = true;
    return true;
  }

  dtPolyRef Nearest(const glm::vec3& p, const glm::vec3& ext, float* pt) const {
    dtPolyRef ref = 0;
    const float c[3] = {p.x, p.y, p.z};
    const float e[3] = {ext.x, ext.y, ext.z};
    if (dtStatusFailed(query.findNearestPoly(c, e, &filter, &ref, pt))) return 0;
    return ref;
  }

  SearchNode& Touch(int i) {
    SearchNode& n = nodes[size_t(i)];
    if (n.stamp != stamp) {
      n.stamp = stamp;
      n.state = 0;
      n.parent = -1;
    }
    return n;
  }

  // A* over the polygon graph from node `start` (at startPos) toward node
  // `end` (at endPos). Writes the corridor into `polys` and returns its
  // length; `reached` tells whether it ends on `end`. When `end` cannot be
  // reached the corridor leads to the polygon whose entry point came closest
  // to endPos.
  int Search(int start, int end, const float* startPos, const float* endPos, bool& reached) {
    const nav::NavGraph& g = NavMeshAccess::Graph(mesh);
    const int n = g.NodeCount();
    if (nodes.size() < size_t(n)) nodes.resize(size_t(n));
    if (heap.capacity() < size_t(g.LinkCount()) + 1) heap.reserve(size_t(g.LinkCount()) + 1);
    if (++stamp == 0) {
      for (SearchNode& sn : nodes) sn.stamp = 0;
      stamp = 1;
    }
    heap.clear();
    reached = false;
    SearchNode& s0 = Touch(start);
    s0.cost = 0;
    s0.total = Dist(startPos, endPos) * kHeuristicScale;
    std::copy(startPos, startPos + 3, s0.pos);
    s0.state = 1;
    heap.push_back({s0.total, start});
    int best = start;
    float bestH = s0.total;
    const auto cmp = std::greater<HeapEntry>();
    while (!heap.empty()) {
      std::pop_heap(heap.begin(), heap.end(), cmp);
      const HeapEntry top = heap.back();
      heap.pop_back();
      SearchNode& cur = nodes[size_t(top.node)];
      if (cur.state != 1 || top.total != cur.total) continue;  // superseded entry
      cur.state = 2;
      if (top.node == end) {
        reached = true;
        break;
      }
      for (uint32_t l = g.LinkBegin(top.node); l != g.LinkEnd(top.node); ++l) {
        const int nb = g.LinkTo(l);
        if (nb == cur.parent) continue;
        SearchNode& nn = Touch(nb);
        if (nn.state == 0) std::copy(g.LinkMid(l), g.LinkMid(l) + 3, nn.pos);
        float cost = cur.cost + Dist(cur.pos, nn.pos);
        float h = 0;
        if (nb == end) {
          cost += Dist(nn.pos, endPos);
        } else {
          h = Dist(nn.pos, endPos) * kHeuristicScale;
        }
        const float total = cost + h;
        if (nn.state != 0 && total >= nn.total) continue;
        nn.cost = cost;
        nn.total = total;
        nn.parent = top.node;
        nn.state = 1;
        heap.push_back({total, nb});
        std::push_heap(heap.begin(), heap.end(), cmp);
        if (h < bestH) {
          bestH = h;
          best = nb;
        }
      }
    }
    const int last = reached ? end : best;
    int count = 0;
    for (int i = last; i >= 0 && count <= n; i = nodes[size_t(i)].parent) ++count;
    if (count > int(polys.size())) {
      // Too long for the corridor: keep its first part; the end is not reached.
      reached = false;
    }
    int k = count;
    for (int i = last; i >= 0 && k > 0; i = nodes[size_t(i)].parent) {
      --k;
      if (k < int(polys.size())) polys[size_t(k)] = g.Ref(i);
    }
    return std::min(count, int(polys.size()));
  }

  // From a placed start to one target (see FindPath in the header).
  NavPathStatus PathTo(dtPolyRef startRef, const float* startPt, const glm::vec3& target, NavPath& out) {
    out.corners.clear();
    out.status = NavPathStatus::partial;
    const NavSettings& s = mesh.Settings();
    float endPt[3] = {target.x, target.y, target.z};
    dtPolyRef endRef = Finite(target) ? Nearest(target, s.queryExtents, endPt) : 0;
    const bool nearTarget = endRef != 0 && GroundDistance(endPt, target) <= s.completionTolerance;
    if (!endRef && Finite(target)) {
      // No mesh near the target: head for the mesh point nearest to it anywhere.
      const glm::vec3 size = mesh.BoundsMax() - mesh.BoundsMin();
      endRef = Nearest(target, size + s.queryExtents, endPt);
    }
    const dtNavMesh& nav = *NavMeshAccess::Mesh(mesh);
    const nav::NavGraph& g = NavMeshAccess::Graph(mesh);
    const int startNode = g.NodeOf(nav, startRef);
    const int endNode = endRef ? g.NodeOf(nav, endRef) : -1;
    int count = 0;
    bool reached = false;
    if (startNode >= 0 && endNode >= 0) count = Search(startNode, endNode, startPt, endPt, reached);
    if (count == 0) {
      out.corners.emplace_back(startPt[0], startPt[1], startPt[2]);
      return out.status;
    }
    float goal[3] = {endPt[0], endPt[1], endPt[2]};
    if (!reached) query.closestPointOnPoly(polys[size_t(count - 1)], endPt, goal, nullptr);
    int n = 0;
    query.findStraightPath(startPt, goal, polys.data(), count, straight.data(), nullptr, nullptr, &n,
                           int(straight.size() / 3), 0);
    if (n == 0) {
      out.corners.emplace_back(startPt[0], startPt[1], startPt[2]);
    } else {
      for (int i = 0; i < n; ++i) out.corners.emplace_back(straight[size_t(i) * 3], straight[size_t(i) * 3 + 1], straight[size_t(i) * 3 + 2]);
    }
    if (reached && nearTarget) out.status = NavPathStatus::complete;
    return out.status;
  }

  // True when no path from the placed start can complete at `target`: no
  // polygon near it, or one on a piece of mesh the start's is not joined to.
  bool CannotComplete(dtPolyRef startRef, const glm::vec3& target) {
    if (!Finite(target)) return true;
    const NavSettings& s = mesh.Settings();
    float endPt[3];
    const dtPolyRef endRef = Nearest(target, s.queryExtents, endPt);
    if (!endRef || GroundDistance(endPt, target) > s.completionTolerance) return true;
    const dtNavMesh& nav = *NavMeshAccess::Mesh(mesh);
    const nav::NavGraph& g = NavMeshAccess::Graph(mesh);
    const int a = g.NodeOf(nav, startRef), b = g.NodeOf(nav, endRef);
    return a < 0 || b < 0 || g.Piece(a) != g.Piece(b);
  }

  // Places `start` on the mesh; 0 when it is off the mesh.
  dtPolyRef Place(const glm::vec3& start, float* startPt) {
    if (!Ready() || !Finite(start)) return 0;
    return Nearest(start, mesh.Settings().queryExtents, startPt);
  }
};

NavQuery::NavQuery(const NavMeshBuilder& mesh) : impl_(std::make_unique<Impl>(mesh)) {}
NavQuery::~NavQuery() = default;

NavPathStatus NavQuery::FindPath(const glm::vec3& start, const glm::vec3& target, NavPath& out) {
  float startPt[3];
  const dtPolyRef startRef = impl_->Place(start, startPt);
  if (!startRef) {
    out.corners.clear();
    out.status = NavPathStatus::invalid;
    return out.status;
  }
  return impl_->PathTo(startRef, startPt, target, out);
}

int NavQuery::FindFirstComplete(const glm::vec3& start, std::span<const glm::vec3> targets, NavPath& out) {
  if (targets.empty()) return -1;
  float startPt[3];
  const dtPolyRef startRef = impl_->Place(start, startPt);
  if (!startRef) {
    out.corners.clear();
    out.status = NavPathStatus::invalid;
    return -1;
  }
  // A target that cannot complete is not searched, except the last, whose
  // result `out` keeps.
  const size_t last = targets.size() - 1;
  for (size_t i = 0; i < targets.size(); ++i) {
    if (i < last && impl_->CannotComplete(startRef, targets[i])) continue;
    if (impl_->PathTo(startRef, startPt, targets[i], out) == NavPathStatus::complete) return int(i);
  }
  return -1;
}

bool NavQuery::FindNearest(const glm::vec3& point, const glm::vec3& halfExtents, glm::vec3* out) {
  if (!impl_->Ready() || !Finite(point) || !Finite(halfExtents)) return false;
  float pt[3];
  if (!impl_->Nearest(point, glm::abs(halfExtents), pt)) return false;
  if (out) *out = glm::vec3(pt[0], pt[1], pt[2]);
  return true;
}

bool NavQuery::FindNearest(const glm::vec3& point, glm::vec3* out) {
  return FindNearest(point, impl_->mesh.Settings().queryExtents, out);
}

bool NavQuery::FindNearestWithin(const glm::vec3& point, float radius, glm::vec3* out) {
  if (!impl_->Ready() || !Finite(point) || !std::isfinite(radius) || radius < 0) return false;
  float pt[3];
  if (!impl_->Nearest(point, glm::vec3(radius), pt)) return false;
  const glm::vec3 p(pt[0], pt[1], pt[2]);
  const glm::vec3 d = p - point;
  if (d.x * d.x + d.y * d.y + d.z * d.z > radius * radius) return false;
  if (out) *out = p;
  return true;
}

}  // namespace ri
