#pragma once
// A loose point of a curve chain placed by the level picture. Points are
// linked to their nearest neighbours by CurvePointManager; neighbours are
// indices into the manager's list (-1: unset). A normal point uses two
// neighbours, an end point one, a cross point four.
#include <array>
#include <span>

#include "platform/core/MathUtil.h"

namespace ri {

enum class CurvePointType : int { normal = 0, end = 1, cross = 2 };

struct CurvePoint {
  Vec3 pos{0};
  CurvePointType type = CurvePointType::normal;
  std::array<int, 4> point = {-1, -1, -1, -1};  // point0 .. point3
  float sortDis = 0.0f;  // scratch while linking: squared distance to the point being linked
  int scanCount = 0;     // scratch while walking: visits left

  // Neighbours this type links: 2, 1 or 4.
  int NeighbourCount() const;
  // The point after this one for a walk arriving from `from` (-1: none).
  // normal: point0 unless `from` is point0, then point1; end: point0.
  // cross: the neighbour (other than `from`) whose direction from here is
  // most nearly the direction of travel, so a walk goes straight through
  // the crossing; none when arriving from nowhere. `all` is the manager's list.
  int GetNext(int from, std::span<const CurvePoint> all) const;
};

}  // namespace ri
