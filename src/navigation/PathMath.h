#pragma once
// Polyline arithmetic shared by the path query, the trail recorder and the
// drawn path. Plain functions of their arguments (no scene, no registry).
// Distances are world units measured along the polyline.
#include <span>

#include "platform/core/MathUtil.h"

namespace ri {

// Sum of the straight distances between consecutive points.
float PolylineLength(std::span<const Vec3> points);

// The point `dis` along `points` from the first one. Within a segment the
// point lies `dis` from the segment's start toward its end, so a negative
// `dis` gives a point behind the first corner on the first segment's line.
// A `dis` equal to a segment's length gives that segment's end exactly.
// Beyond the last segment: the last point and *isEnd = true (isEnd may be
// null). One point: that point, at its end. No points: the zero vector.
Vec3 PointAlong(std::span<const Vec3> points, float dis, bool* isEnd = nullptr);

// The same with the segment lengths given (lens[i] = |points[i+1] - points[i]|).
// `dis` past the end gives the last point; a negative `dis` a point behind
// the first one. Fewer than one point: the zero vector.
Vec3 PointAlongForward(std::span<const Vec3> points, std::span<const float> lens, float dis);

// The point `dis` back from the newest (last) point along the trail, walking
// the segments from the newest backward; the oldest point when `dis` is
// longer than the whole trail (a negative `dis` lies beyond the newest
// point). Fewer than two points: the zero vector.
Vec3 PointBehind(std::span<const Vec3> points, std::span<const float> lens, float dis);

}  // namespace ri
