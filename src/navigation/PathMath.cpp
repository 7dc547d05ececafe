/*
 * Turns a distance along a polyline into a point by walking its segments and subtracting each
 * length until the rest fits in one. Toward then interpolates inside that segment for all three
 * lookups.
 */
#include "navigation/PathMath.h"

#include <algorithm>

namespace ri {

namespace {

// From a toward b by d (b itself when d is the whole length); a zero-length
// segment gives a.
Vec3 Toward(const Vec3& a, const Vec3& b, float len, float d) {
  if (len <= 0.0f) return a;
  // Returning b itself avoids the rounding of the interpolation below.
  if (d == len) return b;
  return a + (b - a) * (d / len);
}

}  // namespace

float PolylineLength(std::span<const Vec3> points) {
  float len = 0.0f;
  for (size_t i = 1; i < points.size(); ++i) len += glm::distance(points[i - 1], points[i]);
  return len;
}

Vec3 PointAlong(std::span<const Vec3> points, float dis, bool* isEnd) {
  if (isEnd) *isEnd = false;
  if (points.empty()) return Vec3(0);
  for (size_t i = 1; i < points.size(); ++i) {
    const float len = glm::distance(points[i - 1], points[i]);
    // With segments of 3 and 4 and dis 5, the first leaves 2, which gives the middle of the
    // second.
    if (dis <= len) return Toward(points[i - 1], points[i], len, dis);
    dis -= len;
  }
  if (isEnd) *isEnd = true;
  return points.back();
}

Vec3 PointAlongForward(std::span<const Vec3> points, std::span<const float> lens, float dis) {
  if (points.empty()) return Vec3(0);
  const size_t n = std::min(lens.size(), points.size() - 1);
  for (size_t i = 0; i < n; ++i) {
    if (lens[i] >= dis) return Toward(points[i], points[i + 1], lens[i], dis);
    dis -= lens[i];
  }
  return points.back();
}

Vec3 PointBehind(std::span<const Vec3> points, std::span<const float> lens, float dis) {
  if (points.size() < 2) return Vec3(0);
  const size_t n = std::min(lens.size(), points.size() - 1);
  // Counting down to 1 keeps the unsigned index from wrapping and points[i - 1] in range.
  for (size_t i = n; i >= 1; --i) {
    const float len = lens[i - 1];
    if (len >= dis) return Toward(points[i], points[i - 1], len, dis);
    dis -= len;
  }
  return points.front();
}

}  // namespace ri
