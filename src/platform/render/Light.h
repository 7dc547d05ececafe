#pragma once
// Scene lighting: one directional light plus ambient light, either one flat
// colour or a three-colour sky gradient picked by the surface normal's y
// (sky above, equator at the horizon, ground below).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ri {

struct DirectionalLight {
  glm::vec3 color{1.0f, 0.96f, 0.89f};
  float intensity = 0.75f;
  // Light travels along this rotation's +z (EulerToQuat({50, -30, 0}) shines
  // down at 50 degrees).
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool enabled = true;

  glm::vec3 Direction() const { return glm::normalize(rotation * glm::vec3(0, 0, 1)); }
};

enum class AmbientMode { flat = 0, sky = 1 };

struct Lighting {
  DirectionalLight sun;
  AmbientMode ambientMode = AmbientMode::flat;
  glm::vec3 ambientColor{0.42f, 0.43f, 0.47f};  // flat mode
  glm::vec3 skyColor{0.46f, 0.50f, 0.56f};      // sky mode: normal straight up
  glm::vec3 equatorColor{0.36f, 0.37f, 0.40f};  // sky mode: horizontal normal
  glm::vec3 groundColor{0.22f, 0.20f, 0.18f};   // sky mode: normal straight down

  // Ambient light for a unit normal (what the lit shader computes).
  glm::vec3 AmbientFor(const glm::vec3& n) const {
    if (ambientMode == AmbientMode::flat) return ambientColor;
    return n.y >= 0.0f ? glm::mix(equatorColor, skyColor, n.y) : glm::mix(equatorColor, groundColor, -n.y);
  }
};

}  // namespace ri
