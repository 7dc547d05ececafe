/*
 * Picks the next point of a chain walk from the stored links and the point the walk came from. It
 * changes nothing, so limiting repeat visits is left to the caller.
 */
#include "navigation/CurvePoint.h"

namespace ri {

int CurvePoint::NeighbourCount() const {
  switch (type) {
    case CurvePointType::normal: return 2;
    case CurvePointType::end: return 1;
    case CurvePointType::cross: return 4;
  }
  return 0;
}

int CurvePoint::GetNext(int from, std::span<const CurvePoint> all) const {
  switch (type) {
    case CurvePointType::normal: return point[0] != from ? point[0] : point[1];
    case CurvePointType::end: return point[0];
    case CurvePointType::cross: break;
  }
  if (from < 0 || size_t(from) >= all.size()) return -1;
  const Vec3 in = pos - all[size_t(from)].pos;
  const float inLen = glm::length(in);
  if (inLen <= 0.0f) return -1;
  int best = -1;
  // Lower than a cosine can be, so the first usable neighbour is taken even when it lies straight
  // back at -1; equal cosines keep the earlier slot.
  float bestCos = -2.0f;
  for (int n : point) {
    if (n < 0 || n == from || size_t(n) >= all.size()) continue;
    const Vec3 out = all[size_t(n)].pos - pos;
    const float outLen = glm::length(out);
    if (outLen <= 0.0f) continue;
    const float c = glm::dot(in, out) / (inLen * outLen);
    if (c > bestCos) {
      bestCos = c;
      best = n;
    }
  }
  return best;
}

}  // namespace ri
