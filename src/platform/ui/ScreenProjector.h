#pragma once
// What the UI needs of a 3D camera to convert between world and UI positions,
// so it does not depend on the renderer's camera type.
#include <optional>

#include "platform/core/MathUtil.h"
#include "platform/render/Camera.h"

namespace ri {

class IScreenProjector {
 public:
  virtual ~IScreenProjector() = default;
  // Screen point of a world point, pixels, origin bottom-left.
  virtual Vec2 WorldToScreen(const Vec3& world) const = 0;
  // The ray from the camera through a screen point (pixels, bottom-left).
  virtual void ScreenRay(Vec2 screen, Vec3& origin, Vec3& dir) const = 0;
};

// A 3D camera as the UI sees it (the camera must outlive the projector).
class CameraScreenProjector final : public IScreenProjector {
 public:
  explicit CameraScreenProjector(const Camera& c) : c_(c) {}
  Vec2 WorldToScreen(const Vec3& world) const override {
    const Vec3 s = c_.WorldToScreen(world);
    return {s.x, s.y};
  }
  void ScreenRay(Vec2 screen, Vec3& origin, Vec3& dir) const override {
    const Ray r = c_.ScreenToRay(screen);
    origin = r.origin;
    dir = r.direction;
  }

 private:
  const Camera& c_;
};

// Where the ray meets the horizontal plane y = height; none when it runs
// parallel to the plane or away from it.
std::optional<Vec3> RayToGround(const Vec3& origin, const Vec3& dir, float height = 0);

}  // namespace ri
