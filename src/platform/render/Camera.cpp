/*
 * Maps points between world space, camera space and screen pixels, and tests boxes against a view
 * volume. WorldToScreen goes through ViewMatrix and ProjectionMatrix, while ScreenToWorld undoes
 * that with direct trigonometry instead of a matrix inverse, and ScreenToRay builds on it. Both
 * directions share the stored pixel size and aspect, so a change to one formula needs the matching
 * change in the other.
 */
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace ri {

bool RayPlaneY(const Ray& ray, float planeY, glm::vec3* hit, float* distance) {
  const float dy = ray.direction.y;
  if (std::abs(dy) < 1e-8f) return false;
  const float t = (planeY - ray.origin.y) / dy;
  // Written negated so that a NaN distance is refused too. An origin on the plane gives 0 and
  // counts as a hit; from y 10 with direction y -0.5, plane 0 is met at 20.
  if (!(t >= 0.0f)) return false;
  if (hit) *hit = ray.GetPoint(t);
  if (distance) *distance = t;
  return true;
}

void Camera::SetScreenSize(int width, int height) {
  // At least one pixel, since the aspect and ScreenToWorld divide by these.
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  aspect_ = float(width_) / float(height_);
}

glm::mat4 Camera::ViewMatrix() const {
  // Inverse of the camera's pose (rotation then translation).
  const glm::quat inv = glm::conjugate(glm::normalize(rotation));
  glm::mat4 view = glm::mat4_cast(inv);
  // Translate multiplies on the right, so a point is moved by -position first and rotated after.
  view = glm::translate(view, -position);
  return view;
}

glm::mat4 Camera::ProjectionMatrix() const {
  const float n = std::max(nearClip, 1e-4f);
  const float f = std::max(farClip, n * 1.001f);
  if (orthographic) {
    const float h = std::max(orthographicSize, 1e-6f);
    const float w = h * aspect_;
    return glm::orthoLH_NO(-w, w, -h, h, n, f);
  }
  const float fov = std::clamp(fieldOfView, 0.01f, 179.0f);
  return glm::perspectiveLH_NO(glm::radians(fov), aspect_, n, f);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world) const {
  const glm::vec3 local = glm::vec3(ViewMatrix() * glm::vec4(world, 1.0f));
  glm::vec4 clip = ProjectionMatrix() * glm::vec4(local, 1.0f);
  // For a point behind a perspective camera w < 0; dividing by |w| would
  // mirror it, dividing by w keeps the usual (flipped) engine behaviour.
  const float w = std::abs(clip.w) < 1e-12f ? 1e-12f : clip.w;
  const glm::vec2 ndc = glm::vec2(clip) / w;
  return {(ndc.x * 0.5f + 0.5f) * float(width_), (ndc.y * 0.5f + 0.5f) * float(height_), local.z};
}

glm::vec3 Camera::ScreenToWorld(const glm::vec3& screen) const {
  const float nx = screen.x / float(width_) * 2.0f - 1.0f;
  const float ny = screen.y / float(height_) * 2.0f - 1.0f;
  glm::vec3 local;
  if (orthographic) {
    const float h = orthographicSize;
    local = {nx * h * aspect_, ny * h, screen.z};
  } else {
    // Half the view height at depth 1: 60 degrees gives about 0.577, so at depth 10 the top edge
    // lies 5.77 above the centre.
    const float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    local = {nx * t * aspect_ * screen.z, ny * t * screen.z, screen.z};
  }
  return position + glm::normalize(rotation) * local;
}

Ray Camera::ScreenToRay(const glm::vec2& screen) const {
  const glm::vec3 a = ScreenToWorld({screen.x, screen.y, nearClip});
  if (orthographic) return Ray{a, glm::normalize(Forward())};
  const glm::vec3 b = ScreenToWorld({screen.x, screen.y, nearClip + 1.0f});
  return Ray{a, glm::normalize(b - a)};
}

Frustum::Frustum(const glm::mat4& m) {
  // Rows of the matrix (glm is column-major: m[column][row]).
  const glm::vec4 r0(m[0][0], m[1][0], m[2][0], m[3][0]);
  const glm::vec4 r1(m[0][1], m[1][1], m[2][1], m[3][1]);
  const glm::vec4 r2(m[0][2], m[1][2], m[2][2], m[3][2]);
  const glm::vec4 r3(m[0][3], m[1][3], m[2][3], m[3][3]);
  // -w <= x, y, z <= w in clip space.
  planes_[0] = r3 + r0;
  planes_[1] = r3 - r0;
  planes_[2] = r3 + r1;
  planes_[3] = r3 - r1;
  planes_[4] = r3 + r2;
  planes_[5] = r3 - r2;
}

bool Frustum::MayShow(const glm::vec3& localMin, const glm::vec3& localMax, const glm::mat4& world) const {
  // The box around the transformed box: centre moved, half extents through
  // the absolute linear part.
  const glm::vec3 c = glm::vec3(world * glm::vec4((localMin + localMax) * 0.5f, 1.0f));
  const glm::vec3 e = (localMax - localMin) * 0.5f;
  const glm::mat3 a(glm::abs(glm::vec3(world[0])), glm::abs(glm::vec3(world[1])), glm::abs(glm::vec3(world[2])));
  const glm::vec3 h = a * e;
  for (const glm::vec4& p : planes_) {
    const glm::vec3 n(p);
    // The right side is the box's reach along the normal. Plane normals aren't unit length, but
    // both sides scale alike. With n (1,0,0), d 5 and centre x -7, half extent 1 is culled (-2 <
    // -1) and 3 is kept.
    if (glm::dot(n, c) + p.w < -glm::dot(glm::abs(n), h)) return false;
  }
  return true;
}

}  // namespace ri
