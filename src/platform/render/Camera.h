#pragma once
// A camera: pose, projection and the screen it draws to.
// World: left-handed, y up. The camera looks along its local +z, local +x is
// screen right, local +y screen up; rotation EulerToQuat({60, 0, 0}) looks
// down at 60 degrees. Screen coordinates are pixels with the origin at the
// bottom-left corner; (ScreenWidth()/2, ScreenHeight()/2) is the centre.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ri {

struct Ray {
  glm::vec3 origin{0.0f};
  glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
  glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// Where `ray` meets the horizontal plane y = planeY going forward. Returns
// false when the ray is parallel to the plane or points away from it.
bool RayPlaneY(const Ray& ray, float planeY, glm::vec3* hit, float* distance = nullptr);

// The six planes of a view-projection's clip volume, for culling: a box is
// outside when it lies wholly behind one plane. Conservative: a box near a
// corner of the volume may be kept though nothing of it shows.
class Frustum {
 public:
  explicit Frustum(const glm::mat4& viewProjection);
  // Whether the box (in the local space of `world`) may show.
  bool MayShow(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& world) const;

 private:
  glm::vec4 planes_[6];  // (normal, d): inside where dot(normal, p) + d >= 0
};

class Camera {
 public:
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};

  float fieldOfView = 60.0f;  // vertical, degrees, (0, 180)
  float nearClip = 0.3f;      // world units, > 0
  float farClip = 1000.0f;    // world units, > nearClip

  // Orthographic projection: orthographicSize is half the view height in
  // world units (the width follows from the aspect).
  bool orthographic = false;
  float orthographicSize = 5.0f;

  // Cleared to before drawing; clearColor false keeps the previous contents
  // (depth is always cleared).
  glm::vec4 backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};
  bool clearColor = true;

  // The pixel size of what the camera draws to; also sets the aspect.
  void SetScreenSize(int width, int height);
  int ScreenWidth() const { return width_; }
  int ScreenHeight() const { return height_; }
  // Width / height; follows SetScreenSize unless set explicitly afterwards.
  float Aspect() const { return aspect_; }
  void SetAspect(float a) { aspect_ = a > 0.0f ? a : 1.0f; }

  glm::vec3 Forward() const { return rotation * glm::vec3(0, 0, 1); }
  glm::vec3 Right() const { return rotation * glm::vec3(1, 0, 0); }
  glm::vec3 Up() const { return rotation * glm::vec3(0, 1, 0); }

  // World -> camera space (left-handed, +z forward).
  glm::mat4 ViewMatrix() const;
  // Camera space -> OpenGL clip space (NDC depth -1 near .. 1 far).
  glm::mat4 ProjectionMatrix() const;
  glm::mat4 ViewProjection() const { return ProjectionMatrix() * ViewMatrix(); }

  // Screen pixels (x, y) and, in z, the depth in front of the camera along
  // its forward axis (world units; negative when behind the camera).
  glm::vec3 WorldToScreen(const glm::vec3& world) const;
  // Inverse of WorldToScreen: screen pixels plus depth along forward.
  glm::vec3 ScreenToWorld(const glm::vec3& screen) const;
  // The ray through a screen pixel, starting at the near plane (perspective:
  // from the eye's side of it; orthographic: parallel to forward).
  Ray ScreenToRay(const glm::vec2& screen) const;

 private:
  int width_ = 540;
  int height_ = 960;
  float aspect_ = 540.0f / 960.0f;
};

}  // namespace ri
