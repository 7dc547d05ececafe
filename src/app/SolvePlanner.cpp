/*
 * Lays a coarse grid of nodes over a probed level and plans strokes on it. The Planner constructor
 * sorts the nodes into walkable, flagged and road and gives them a clearance; the const queries
 * only read those tables. HazardArea collects points around a hazard, and Route finds the cheapest
 * way between two points, paying extra near such areas. ShorePoints floods the ground reachable
 * from the team.
 */
#include "app/SolvePlanner.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <queue>

#include "app/SolveScript.h"

namespace ri::solve {

namespace {

// Planning costs: ground closer than kEdgeClear to what cannot be walked
// costs more, up to (1 + kEdgeCost) a step; water and banks (no paint, the
// stroke goes on) cost kWaterCost a step; a hazard kept wide of costs up to
// kWideCost more within kWideRadius of it.
constexpr float kEdgeClear = 0.8f;
constexpr float kEdgeCost = 3.0f;
constexpr float kWaterCost = 30.0f;
constexpr float kWideRadius = 3.2f;
constexpr float kWideCost = 8.0f;

}  // namespace

float Dist(SolvePoint a, SolvePoint b) { return std::hypot(a.x - b.x, a.z - b.z); }

double RoadLength(const SolveRoad& r) {
  double n = 0;
  for (const SolveStroke& s : r.strokes)
    for (size_t i = 1; i < s.size(); ++i) n += Dist(s[i - 1], s[i]);
  return n;
}

// Keeps a reference to the probe, not a copy, so the probe must outlive the planner. The division
// drops a leftover column or row: a picture 7 pixels wide gives 3 nodes, and pixel 6 belongs to
// none.
Planner::Planner(const Probe& p) : p_(p) {
  nw_ = std::max(1, p.w / kNodePx);
  nh_ = std::max(1, p.h / kNodePx);
  walk_.assign(size_t(nw_ * nh_), 0);
  flagged_.assign(size_t(nw_ * nh_), 0);
  road_.assign(size_t(nw_ * nh_), 0);
  for (int j = 0; j < nh_; ++j) {
    for (int i = 0; i < nw_; ++i) {
      bool all = true, anyFlag = false, allRoad = true;
      for (int dy = 0; dy < kNodePx; ++dy) {
        for (int dx = 0; dx < kNodePx; ++dx) {
          const int x = i * kNodePx + dx, y = j * kNodePx + dy;
          if (x >= p.w || y >= p.h) continue;
          const uint8_t c = p.cell[size_t(x + y * p.w)];
          // The low four bits are compared as a number and bit 16 is a flag. One flagged pixel, or
          // one below 7, makes the whole node unwalkable; a road node needs all its pixels at 8 or
          // more.
          const int ht = c & 0x0F;
          if (c & 16) anyFlag = true;
          if (ht < 7 || (c & 16)) all = false;
          if (ht < 8) allRoad = false;
        }
      }
      walk_[Idx(i, j)] = all;
      flagged_[Idx(i, j)] = anyFlag;
      road_[Idx(i, j)] = all && allRoad;
    }
  }
  // Clearance: distance to the nearest node that cannot be walked (a
  // chamfer pass each way is close enough for a cost).
  clear_.assign(walk_.size(), 0.0f);
  const float big = 1e6f, st = NodeLen(), dg = st * 1.41421f;
  for (size_t k = 0; k < walk_.size(); ++k) clear_[k] = walk_[k] ? big : 0.0f;
  for (int pass = 0; pass < 2; ++pass) {
    for (int jj = 0; jj < nh_; ++jj) {
      const int j = pass == 0 ? jj : nh_ - 1 - jj;
      for (int ii = 0; ii < nw_; ++ii) {
        const int i = pass == 0 ? ii : nw_ - 1 - ii;
        float& c = clear_[Idx(i, j)];
        if (c == 0) continue;
        const int sj = pass == 0 ? -1 : 1;
        const std::array<std::array<int, 3>, 4> nb = {{{-sj, 0, 0}, {0, sj, 0}, {-sj, sj, 1}, {sj, sj, 1}}};
        for (const auto& n : nb) {
          const int a = i + n[0], b = j + n[1];
          const float step = n[2] ? dg : st;
          const float from = Inside(a, b) ? clear_[Idx(a, b)] : 0.0f;
          c = std::min(c, from + step);
        }
      }
    }
  }
}

// A breadth-first flood over road nodes. The hazard's own point goes in first, so the result is
// never empty, even with no road near.
std::vector<SolvePoint> Planner::HazardArea(const ProbeHazard& hz) const {
  std::vector<SolvePoint> out = {hz.p};
  auto [si, sj] = NodeOf(hz.p);
  std::vector<uint8_t> seen(walk_.size(), 0);
  std::queue<std::pair<int, int>> q;
  // Start from the road nodes near the hazard.
  for (int dj = -2; dj <= 2; ++dj)
    for (int di = -2; di <= 2; ++di)
      if (Inside(si + di, sj + dj) && road_[Idx(si + di, sj + dj)]) {
        seen[Idx(si + di, sj + dj)] = 1;
        q.push({si + di, sj + dj});
      }
  while (!q.empty()) {
    auto [i, j] = q.front();
    q.pop();
    const SolvePoint c = Centre(i, j);
    // A node that fails here is not expanded, so the flood cannot pass through it to road beyond.
    if (Dist(c, hz.p) > 4.0f) continue;
    // Keep clear of the team's and the sufferer's own road.
    if (Dist(c, p_.team) < 1.5f || Dist(c, p_.sufferer) < 1.5f) continue;
    out.push_back(c);
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        const int a = i + di, b = j + dj;
        if (!Inside(a, b) || seen[Idx(a, b)] || !road_[Idx(a, b)]) continue;
        seen[Idx(a, b)] = 1;
        q.push({a, b});
      }
  }
  return out;
}

// A* over the nodes, eight ways from each. A step costs its length times a factor of at least 1,
// so the straight distance never overestimates what is left, and the goal's cost is final when it
// leaves the queue.
SolveStroke Planner::Route(SolvePoint a, SolvePoint b, const std::vector<std::vector<SolvePoint>>& avoid) const {
  std::vector<float> extra(walk_.size(), 0.0f);
  for (const auto& area : avoid) {
    for (int j = 0; j < nh_; ++j)
      for (int i = 0; i < nw_; ++i) {
        const SolvePoint c = Centre(i, j);
        float d = 1e9f;
        for (const SolvePoint& q : area) d = std::min(d, Dist(c, q));
        // Falls off linearly: a node 0.8 from the area adds 8 * 2.4 / 3.2 = 6 to its step factor.
        // Several areas add up, and an empty one adds nothing.
        if (d < kWideRadius) extra[Idx(i, j)] += kWideCost * (kWideRadius - d) / kWideRadius;
      }
  }
  const auto [ai, aj] = NodeOf(a);
  const auto [bi, bj] = NodeOf(b);
  const size_t start = Idx(ai, aj), goal = Idx(bi, bj);
  std::vector<float> g(walk_.size(), std::numeric_limits<float>::infinity());
  std::vector<int> from(walk_.size(), -1);
  using Item = std::pair<float, size_t>;
  std::priority_queue<Item, std::vector<Item>, std::greater<Item>> open;
  const SolvePoint goalC = Centre(bi, bj);
  g[start] = 0;
  open.push({0, start});
  while (!open.empty()) {
    const auto [f, k] = open.top();
    open.pop();
    if (k == goal) break;
    const int i = int(k % size_t(nw_)), j = int(k / size_t(nw_));
    // A cheaper way pushes a node again instead of updating its entry. f less the distance is the
    // cost at the time of the push; if that exceeds the present g, the entry is stale. The margin
    // absorbs float rounding.
    if (f - Dist(Centre(i, j), goalC) > g[k] + 1e-4f) continue;
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        if (!di && !dj) continue;
        const int x = i + di, y = j + dj;
        if (!Inside(x, y)) continue;
        const size_t n = Idx(x, y);
        // The stroke ends on unpaintable ground, so it never crosses it
        // (the start and the goal themselves may lie on such a node).
        if (flagged_[n] && n != goal) continue;
        const float len = (di && dj) ? NodeLen() * 1.41421f : NodeLen();
        float mul = 1.0f + extra[n];
        // Water takes its flat factor in place of the hazard and edge extras. On walkable ground a
        // clearance of 0.4 adds 3 * 0.4 / 0.8 = 1.5, so away from hazards the step counts 2.5
        // times its length.
        if (!walk_[n]) mul = kWaterCost;
        else if (clear_[n] < kEdgeClear) mul += kEdgeCost * (kEdgeClear - clear_[n]) / kEdgeClear;
        const float ng = g[k] + len * mul;
        if (ng < g[n]) {
          g[n] = ng;
          from[n] = int(k);
          open.push({ng + Dist(Centre(x, y), goalC), n});
        }
      }
  }
  if (!std::isfinite(g[goal])) return {};
  std::vector<size_t> nodes;
  for (int k = int(goal); k >= 0; k = from[size_t(k)]) nodes.push_back(size_t(k));
  std::reverse(nodes.begin(), nodes.end());
  // The exact a and b replace the centres of the first and last node. When both lie in one node,
  // the stroke is just those two points.
  SolveStroke out = {a};
  for (size_t q = 1; q + 1 < nodes.size(); ++q)
    out.push_back(Centre(int(nodes[q] % size_t(nw_)), int(nodes[q] / size_t(nw_))));
  out.push_back(b);
  return out;
}

std::vector<SolvePoint> Planner::ShorePoints(float z) const {
  std::vector<uint8_t> reach(walk_.size(), 0);
  auto [ti, tj] = NodeOf(p_.team);
  std::queue<size_t> q;
  if (walk_[Idx(ti, tj)]) {
    reach[Idx(ti, tj)] = 1;
    q.push(Idx(ti, tj));
  }
  while (!q.empty()) {
    const size_t k = q.front();
    q.pop();
    const int i = int(k % size_t(nw_)), j = int(k / size_t(nw_));
    for (int dj = -1; dj <= 1; ++dj)
      for (int di = -1; di <= 1; ++di) {
        if (!Inside(i + di, j + dj)) continue;
        const size_t n = Idx(i + di, j + dj);
        if (reach[n] || !walk_[n]) continue;
        reach[n] = 1;
        q.push(n);
      }
  }
  const int j = std::clamp(int(z / NodeLen()), 0, nh_ - 1);
  int lo = -1, hi = -1;
  // Only the two ends are kept, so water may lie between them. A single fitting node is returned
  // twice.
  for (int i = 0; i < nw_; ++i)
    if (reach[Idx(i, j)] && clear_[Idx(i, j)] >= kEdgeClear) {
      if (lo < 0) lo = i;
      hi = i;
    }
  if (lo < 0) return {};
  return {Centre(lo, j), Centre(hi, j)};
}

SolveStroke Straight(SolvePoint a, SolvePoint b) {
  // Points 0.6 apart give ceil(2.4) = 3 parts, so four points 0.2 apart. The minimum of 1 avoids
  // dividing by zero when a equals b.
  const int n = std::max(1, int(std::ceil(Dist(a, b) / kMoveSpacing)));
  SolveStroke s;
  for (int i = 0; i <= n; ++i) {
    const float f = float(i) / float(n);
    s.push_back({a.x + (b.x - a.x) * f, a.z + (b.z - a.z) * f});
  }
  return s;
}

SolveStroke Join(SolveStroke a, const SolveStroke& b) {
  if (a.empty() || b.empty()) return {};
  // Skips b's first point, which repeats a's last. The test above passes on a Route that found no
  // way, so no half road results.
  a.insert(a.end(), b.begin() + 1, b.end());
  return a;
}

}  // namespace ri::solve
