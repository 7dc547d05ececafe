#pragma once
// Small math helpers shared by the engine layer and the game.
// Axes: left-handed, y up. Yaw turns forward (0, 0, 1) toward +x:
// forward(yaw) = (sin yaw, 0, cos yaw). Euler angles (x, y, z) are degrees and
// apply about z first, then x, then y.
#include <cmath>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ri {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

inline Quat AngleAxis(float degrees, const Vec3& axis) { return glm::angleAxis(degrees * kDeg2Rad, glm::normalize(axis)); }

// Rotation from Euler degrees: z, then x, then y.
inline Quat EulerToQuat(const Vec3& deg) {
  return AngleAxis(deg.y, {0, 1, 0}) * AngleAxis(deg.x, {1, 0, 0}) * AngleAxis(deg.z, {0, 0, 1});
}

// Euler degrees (each in [0, 360)) of a rotation, inverse of EulerToQuat.
Vec3 QuatToEuler(const Quat& q);

inline Vec3 Forward(const Quat& q) { return q * Vec3(0, 0, 1); }
inline Vec3 Up(const Quat& q) { return q * Vec3(0, 1, 0); }
inline Vec3 Right(const Quat& q) { return q * Vec3(1, 0, 0); }

// Rotation whose forward is `forward` and whose up is as close to `up` as
// possible. A zero forward gives the identity.
Quat LookRotation(const Vec3& forward, const Vec3& up = {0, 1, 0});

// Wraps degrees into [0, 360).
inline float WrapDegrees(float d) {
  float r = std::fmod(d, 360.0f);
  if (r < 0) r += 360.0f;
  return r >= 360.0f ? 0.0f : r;
}

// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4, -0.5 -> 0).
inline int RoundHalfEven(float v) { return int(std::nearbyint(v)); }

}  // namespace ri
