/*
 * Finds where a ray crosses a horizontal plane: from y = 10 with dir.y = -0.5, t is 20 for height
 * 0.
 */
#include "platform/ui/ScreenProjector.h"

#include <cmath>

namespace ri {

std::optional<Vec3> RayToGround(const Vec3& origin, const Vec3& dir, float height) {
  if (!(std::abs(dir.y) > 1e-8f)) return std::nullopt;  // also catches NaN
  const float t = (height - origin.y) / dir.y;
  if (t < 0 || !std::isfinite(t)) return std::nullopt;
  return origin + dir * t;
}

}  // namespace ri
