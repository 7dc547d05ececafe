#pragma once
// The level's curve points, linked into chains by nearest neighbours: open
// (between two end points) or closed (a loop). Tornadoes travel along a
// chain. Rebuilt with each level: Clear, one AddPoint per picture lump, then
// SetupPoints.
//
// A chain is well formed when every normal point's two nearest points are
// its chain neighbours and every end point's nearest point is the next point
// of its chain. A walk through a cross point leaves by the neighbour most
// nearly opposite the one it came from; a cross may be passed twice per walk.
#include <functional>
#include <vector>

#include "navigation/CurvePoint.h"
#include "platform/scene/Component.h"

namespace ri {

class DrawList;

class CurvePointManager : public Component {
 public:
  static constexpr int kMaxWalkSteps = 200;
  static constexpr const char* kScanCountError = "Scan Count <= 0";
  static constexpr const char* kNoNeighbourError = "Curve point without a neighbour, skipped: ";

  std::vector<CurvePoint> points;

  void Clear() { points.clear(); }
  void AddPoint(const CurvePoint& point) { points.push_back(point); }
  void AddPoint(const Vec3& pos, CurvePointType type);
  // Links every point to its nearest points (equal distances keep list
  // order). A point left without any neighbour is logged and takes no part
  // in walks.
  void SetupPoints();
  // The chain nearest to `pos` as an ordered list of positions, and whether
  // it is closed. False (posArr empty) when there is no normal point to
  // start from. An open chain runs from one end to the other, starting at
  // the end first met; a closed one starts at the normal point nearest to
  // `pos` and does not repeat it. A walk that cannot go on stops and gives
  // what it collected.
  bool GetCurve(const Vec3& pos, std::vector<Vec3>& posArr, bool& isLoop);

  // Each link as a line shifted 0.1 units sideways, so both directions show.
  void DebugDraw(DrawList& list, const Vec4& color) const;

  std::string_view TypeName() const override { return "CurvePointManager"; }

 private:
  bool HasNeighbour(const CurvePoint& p) const { return p.point[0] >= 0; }
  void ResetScanCounts();
  // Walks from `from` into walk_ (emptied first, scan counts reset) for at
  // most kMaxWalkSteps points, until `stopAt` says so, a point's visits run
  // out ("Scan Count <= 0") or there is no next point.
  void Walk(int from, const std::function<bool(int point, int step)>& stopAt);
  std::vector<int> order_, walk_;
};

}  // namespace ri
