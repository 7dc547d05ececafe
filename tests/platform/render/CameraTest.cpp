/*
 * Checks the camera's projection in both directions: world points to pixels plus depth, and pixels
 * back to rays or world points. Expected values come from geometry worked out by hand, or from a
 * round trip that must return to its start. Several tests share one tilted camera, while others
 * use a default camera where a wrong sign or axis is easy to see.
 */
#include "platform/render/Camera.h"

#include <gtest/gtest.h>

#include "platform/core/MathUtil.h"

namespace ri {
namespace {

constexpr float kEps = 1e-3f;

// The position is off the origin and the rotation mixes pitch with yaw, so a swapped axis or a
// dropped translation cannot cancel out. Both projection sizes are set, which leaves the flag to
// choose between them.
Camera MakeCamera(bool ortho = false) {
  Camera cam;
  cam.SetScreenSize(540, 960);
  cam.position = {2, 10, -7};
  cam.rotation = EulerToQuat({60, 20, 0});
  cam.fieldOfView = 40;
  cam.orthographic = ortho;
  cam.orthographicSize = 6;
  return cam;
}

TEST(CameraTest, PointStraightAheadIsTheScreenCentre) {
  for (bool ortho : {false, true}) {
    const Camera cam = MakeCamera(ortho);
    // Depth is measured in world units along the forward axis, so 12 units ahead gives z = 12 in
    // either projection.
    const glm::vec3 s = cam.WorldToScreen(cam.position + cam.Forward() * 12.0f);
    EXPECT_NEAR(s.x, 270.0f, kEps) << ortho;
    EXPECT_NEAR(s.y, 480.0f, kEps) << ortho;
    EXPECT_NEAR(s.z, 12.0f, kEps) << ortho;
  }
}

TEST(CameraTest, LeftHandedPlusXIsRightAndPlusYIsUp) {
  Camera cam;
  cam.SetScreenSize(800, 600);
  // Identity rotation: looking along +z.
  const glm::vec3 right = cam.WorldToScreen({1, 0, 5});
  const glm::vec3 up = cam.WorldToScreen({0, 1, 5});
  EXPECT_GT(right.x, 400.0f);
  EXPECT_NEAR(right.y, 300.0f, kEps);
  EXPECT_GT(up.y, 300.0f);  // origin bottom-left: up is larger y
  EXPECT_NEAR(up.x, 400.0f, kEps);
  // Behind the camera has negative depth.
  EXPECT_LT(cam.WorldToScreen({0, 0, -5}).z, 0.0f);
}

TEST(CameraTest, LookingDownSixtyDegrees) {
  Camera cam;
  // Positive pitch tilts the view down: 60 degrees gives a forward of about (0, -0.866, 0.5).
  cam.rotation = EulerToQuat({60, 0, 0});
  const glm::vec3 f = cam.Forward();
  EXPECT_NEAR(f.y, -std::sin(60.0f * kDeg2Rad), kEps);
  EXPECT_NEAR(f.z, std::cos(60.0f * kDeg2Rad), kEps);
  EXPECT_NEAR(f.x, 0.0f, kEps);
}

TEST(CameraTest, VerticalFieldOfViewReachesTheTopEdge) {
  Camera cam;
  cam.SetScreenSize(500, 1000);
  cam.fieldOfView = 90;  // top edge at 45 degrees up
  const glm::vec3 s = cam.WorldToScreen({0, 3, 3});
  EXPECT_NEAR(s.y, 1000.0f, 0.01f);
  EXPECT_NEAR(cam.WorldToScreen({1.5f, 0, 3}).x, 500.0f, 0.01f);  // aspect 0.5: half as wide
}

TEST(CameraTest, ScreenToRayRoundTripsWorldToScreen) {
  for (bool ortho : {false, true}) {
    const Camera cam = MakeCamera(ortho);
    // Two opposite corners, an off-centre fractional pixel and the exact centre.
    for (glm::vec2 px : {glm::vec2(0, 0), glm::vec2(540, 960), glm::vec2(100.5f, 700.25f), glm::vec2(270, 480)}) {
      const Ray ray = cam.ScreenToRay(px);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, kEps);
      for (float d : {1.0f, 25.0f}) {
        const glm::vec3 s = cam.WorldToScreen(ray.GetPoint(d));
        EXPECT_NEAR(s.x, px.x, 0.01f) << ortho << " " << d;
        EXPECT_NEAR(s.y, px.y, 0.01f) << ortho << " " << d;
      }
    }
  }
}

TEST(CameraTest, RayAgainstGroundPlane) {
  const Camera cam = MakeCamera();
  const glm::vec3 ground(3.5f, 0.0f, 4.0f);
  const glm::vec3 s = cam.WorldToScreen(ground);
  glm::vec3 hit;
  float dist = 0;
  // Just the pixel is passed on and the depth is dropped, so the plane at y = 0 has to supply the
  // missing distance.
  ASSERT_TRUE(RayPlaneY(cam.ScreenToRay({s.x, s.y}), 0.0f, &hit, &dist));
  EXPECT_NEAR(hit.x, ground.x, 1e-3f);
  EXPECT_NEAR(hit.z, ground.z, 1e-3f);
  EXPECT_NEAR(hit.y, 0.0f, 1e-5f);
  EXPECT_GT(dist, 0.0f);

  glm::vec3 at;
  EXPECT_TRUE(RayPlaneY(Ray{{0, 5, 0}, {0, -1, 0}}, 2.0f, &at));
  EXPECT_NEAR(at.y, 2.0f, 1e-6f);
  EXPECT_FALSE(RayPlaneY(Ray{{0, 5, 0}, {0, 1, 0}}, 0.0f, &at));  // pointing away
  EXPECT_FALSE(RayPlaneY(Ray{{0, 5, 0}, {1, 0, 0}}, 0.0f, &at));  // parallel
}

TEST(CameraTest, ScreenToWorldInvertsWorldToScreen) {
  const Camera cam = MakeCamera();
  const glm::vec3 p(-4, 1, 9);
  // Here z is kept: a pixel alone names a ray, and the depth picks the point on it.
  const glm::vec3 back = cam.ScreenToWorld(cam.WorldToScreen(p));
  EXPECT_NEAR(glm::distance(back, p), 0.0f, 1e-3f);
}

}  // namespace
}  // namespace ri
