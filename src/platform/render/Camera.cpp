/*
 * Builds the view and projection matrices afresh from the camera's public fields and maps points
 * between world and screen. WorldToScreen goes through both matrices, while ScreenToWorld undoes
 * them with its own trigonometry, so a change to the projection has to be made in both.
 * ScreenToRay rests on ScreenToWorld.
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
  // The negated test also turns away a NaN. From y = 10 down to plane 0, direction y = -0.5 gives
  // t = 20; +0.5 gives -20, a miss.
  if (!(t >= 0.0f)) return false;
  if (hit) *hit = ray.GetPoint(t);
  if (distance) *distance = t;
  return true;
}

void Camera::SetScreenSize(int width, int height) {
  width_ = std::max(width, 1);
  height_ = std::max(height, 1);
  aspect_ = float(width_) / float(height_);
}

glm::mat4 Camera::ViewMatrix() const {
  // Inverse of the camera's pose (rotation then translation).
  const glm::quat inv = glm::conjugate(glm::normalize(rotation));
  glm::mat4 view = glm::mat4_cast(inv);
  // Multiplies on the right, so a point is first moved by -position and then turned.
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
  // z is the view depth, not the NDC depth, because ScreenToWorld needs it to scale x and y.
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
    const float t = std::tan(glm::radians(std::clamp(fieldOfView, 0.01f, 179.0f)) * 0.5f);
    // The visible half height grows with depth: at 60 degrees t is about 0.577, so at depth 10 the
    // top edge lies 5.77 above the axis.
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

}  // namespace ri
