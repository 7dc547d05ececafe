/*
 * Links loose points to their nearest neighbours and follows those links to give one chain as a
 * list of positions. SetupPoints must run after the points are added, because GetCurve starts only
 * from a point that has a neighbour. GetCurve walks once, and a second time for an open chain;
 * both walks fill walk_, which keeps the latest one.
 */
#include "navigation/CurvePointManager.h"

#include <algorithm>
#include <limits>

#include "platform/core/Log.h"
#include "platform/render/DrawList.h"

namespace ri {

void CurvePointManager::AddPoint(const Vec3& pos, CurvePointType type) {
  CurvePoint p;
  p.pos = pos;
  p.type = type;
  points.push_back(p);
}

void CurvePointManager::SetupPoints() {
  const size_t n = points.size();
  order_.resize(n);
  for (size_t i = 0; i < n; ++i) {
    CurvePoint& p = points[i];
    for (CurvePoint& q : points) {
      const Vec3 d = q.pos - p.pos;
      q.sortDis = glm::dot(d, d);
    }
    // Refilled for each point so that the stable sort settles equal distances by list index, not
    // by the order left from the round before.
    for (size_t k = 0; k < n; ++k) order_[k] = int(k);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return points[size_t(a)].sortDis < points[size_t(b)].sortDis; });
    // Entry 0 is the point itself (or one at the same spot); the point being
    // linked is never its own neighbour.
    if (order_[0] != int(i)) {
      // Brings the point itself to the front and shifts those before it back by one: for i = 5,
      // the order 2, 5, 7 becomes 5, 2, 7.
      auto self = std::find(order_.begin(), order_.end(), int(i));
      std::rotate(order_.begin(), self, self + 1);
    }
    p.point = {-1, -1, -1, -1};
    // Starts at entry 1 to pass over the point itself. With three points in all, a cross fills two
    // slots and the other two stay -1.
    for (size_t slot = 0, k = 1; slot < size_t(p.NeighbourCount()) && k < n; ++slot, ++k) p.point[slot] = order_[k];
    if (!HasNeighbour(p)) log::Error(fmt::format("{}{} at ({}, {}, {})", kNoNeighbourError, i, p.pos.x, p.pos.y, p.pos.z));
  }
}

void CurvePointManager::ResetScanCounts() {
  for (CurvePoint& p : points) p.scanCount = p.type == CurvePointType::cross ? 2 : 1;
}

void CurvePointManager::Walk(int from, const std::function<bool(int point, int step)>& stopAt) {
  walk_.clear();
  ResetScanCounts();
  int c = from, prev = -1;
  for (int step = 0; step < kMaxWalkSteps && c >= 0; ++step) {
    // Asked before the visit count is tested, so returning to the start closes a loop instead of
    // logging an error. The point it stops at is not recorded here.
    if (stopAt(c, step)) return;
    CurvePoint& p = points[size_t(c)];
    if (p.scanCount <= 0) {
      log::Error(kScanCountError);
      return;
    }
    --p.scanCount;
    walk_.push_back(c);
    const int next = p.GetNext(prev, points);
    prev = c;
    c = next;
  }
}

bool CurvePointManager::GetCurve(const Vec3& pos, std::vector<Vec3>& posArr, bool& isLoop) {
  posArr.clear();
  isLoop = false;
  int start = -1;
  float best = std::numeric_limits<float>::max();
  for (size_t i = 0; i < points.size(); ++i) {
    const CurvePoint& p = points[i];
    if (p.type != CurvePointType::normal || !HasNeighbour(p)) continue;
    const Vec3 d = p.pos - pos;
    const float d2 = glm::dot(d, d);
    if (d2 < best) {
      best = d2;
      start = int(i);
    }
  }
  if (start < 0) return false;

  // First walk: from the start until it closes the loop or meets an end.
  int endPoint = -1;
  Walk(start, [&](int c, int step) {
    if (points[size_t(c)].type == CurvePointType::end) {
      endPoint = c;
      return true;
    }
    if (step > 0 && c == start) {
      isLoop = true;
      return true;
    }
    return false;
  });
  if (endPoint >= 0) {
    // An open chain: walk it again from the end that was met, to the other end.
    Walk(endPoint, [&](int c, int step) {
      CurvePoint& p = points[size_t(c)];
      // Step 0 is the end the walk starts from, so it must not stop there. Walk does not record a
      // stopping point, so the far end is added below.
      if (step == 0 || p.type != CurvePointType::end) return false;
      --p.scanCount;
      walk_.push_back(c);
      return true;
    });
  }

  posArr.reserve(walk_.size());
  for (int i : walk_) posArr.push_back(points[size_t(i)].pos);
  return true;
}

void CurvePointManager::DebugDraw(DrawList& list, const Vec4& color) const {
  for (const CurvePoint& p : points) {
    for (int n : p.point) {
      if (n < 0 || size_t(n) >= points.size()) continue;
      const Vec3 q = points[size_t(n)].pos;
      Vec3 side(q.z - p.pos.z, 0, p.pos.x - q.x);  // perpendicular in the ground plane
      const float len = glm::length(side);
      if (len <= 0.0f) continue;
      side *= 0.1f / len;
      list.AddLine(p.pos + side, q + side, color);
    }
  }
}

}  // namespace ri
