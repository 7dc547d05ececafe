#pragma once
// How far each hazard on the editor's map reaches, read from its trap record
// by the fields' names alone, so a new kind's fields show without code of
// their own: a number named as a radius or a distance ("radius", "radius2",
// "swimRadius", "heartFlyDis") is a circle round the hazard, or with an
// angle beside it ("angle", "angleMin"/"angleMax") a fan; a point index
// ("posIdx0".."posIdx3") is a line to the layout's point of that number.
// The kind's template adds what every copy of it shares: its own reach
// fields ("areaRadius") and the radius of its collider (what it touches).
#include <string>
#include <vector>

#include "platform/data/Json.h"

namespace ri {

struct ReachShape {
  enum class Kind { circle, fan, line };
  Kind kind = Kind::circle;
  std::string field;     // the record's field it shows
  float x = 0, y = 0;    // centre, in map blocks (x right, y down)
  float radius = 0;      // circle and fan, in map blocks
  float from = 0, to = 0;  // fan: yaw degrees (0 toward the top of the map, 90 right), from < to
  float toX = 0, toY = 0;  // line: the point's block centre
  bool ofKind = false;     // from the kind's template, not the record
};

struct ReachPoint {
  float x = 0, y = 0;  // block centre
};

// The shapes of one trap record standing at (x, y) (its lump's centre);
// `blockWorld` world units to a map block; `points` the layout's points in
// the order point indices count them. Values of zero, below zero or not
// numbers draw nothing (they mean "the kind's own" or "none"). `kind` the
// kind's template values (null: none); a field the record sets is not drawn
// again from the template.
std::vector<ReachShape> HazardReach(const Json& trap, float x, float y, double blockWorld, const std::vector<ReachPoint>& points,
                                    const Json* kind = nullptr);

}  // namespace ri
