#pragma once
// Small math helpers shared by the engine layer and the game.
// Axes: left-handed, y up. Yaw turns forward (0, 0, 1) toward +x:
// forward(yaw) = (sin yaw, 0, cos yaw). Euler angles (x, y, z) are degrees and
// apply about z first, then x, then y.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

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
// A 0..1 value (clamped) as a byte, rounded half away from zero exactly as
// lround(v * 255) is, without the library call (cheap in a pixel loop): the
// product is not negative and adding 0.5 in double is exact.
inline uint8_t UnitToByte(float v) { return uint8_t(int(double(std::clamp(v, 0.0f, 1.0f) * 255.0f) + 0.5)); }

inline float Clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }

// Linear interpolation with t clamped to [0, 1].
inline float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
inline float InverseLerp(float a, float b, float v) { return a != b ? Clamp01((v - a) / (b - a)) : 0.0f; }

// True when a and b differ by less than a millionth of the larger magnitude
// (or are both within a few smallest floats of zero).
inline bool Approximately(float a, float b) {
  const float tiny = std::numeric_limits<float>::denorm_min() * 8.0f;
  return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), tiny);
}

// Steps current toward target by at most maxDelta, landing exactly on it.
inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}
inline Vec3 MoveTowards(const Vec3& current, const Vec3& target, float maxDelta) {
  const Vec3 d = target - current;
  const float len = glm::length(d);
  if (len <= maxDelta || len == 0.0f) return target;
  return current + d / len * maxDelta;
}

// t wrapped into [0, length); 0 when length <= 0.
inline float Repeat(float t, float length) {
  if (!(length > 0.0f)) return 0.0f;
  return std::clamp(t - std::floor(t / length) * length, 0.0f, length);
}

// t bouncing between 0 and length: 0 -> length -> 0 -> ...
inline float PingPong(float t, float length) {
  t = Repeat(t, length * 2.0f);
  return length - std::abs(t - length);
}

// Shortest signed turn from current to target, degrees in (-180, 180].
inline float DeltaAngle(float current, float target) {
  float d = Repeat(target - current, 360.0f);
  if (d > 180.0f) d -= 360.0f;
  return d;
}

// Interpolates angles in degrees along the shorter way round; t clamped to [0, 1].
inline float LerpAngle(float a, float b, float t) { return a + DeltaAngle(a, b) * Clamp01(t); }

// Turns current toward target (degrees) by at most maxDelta, the shorter way.
inline float MoveTowardsAngle(float current, float target, float maxDelta) {
  const float d = DeltaAngle(current, target);
  if (-maxDelta < d && d < maxDelta) return target;
  return MoveTowards(current, current + d, maxDelta);
}

// Angle between two directions in degrees, 0..180; 0 when either is (near) zero.
inline float AngleBetween(const Vec3& from, const Vec3& to) {
  const float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
  if (denom < 1e-15f) return 0.0f;
  return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

// Ray origin + t * dir (t >= 0) against the horizontal plane at height y.
// False when the ray runs parallel to the plane or points away from it.
inline bool RayPlaneY(const Vec3& origin, const Vec3& dir, float y, Vec3& hit) {
  if (std::abs(dir.y) < 1e-8f) return false;
  const float t = (y - origin.y) / dir.y;
  if (!(t >= 0.0f)) return false;
  hit = origin + dir * t;
  return true;
}

// Normalised linear blend of rotations along the shorter arc; t clamped to [0, 1].
inline Quat QuatLerp(const Quat& a, const Quat& bIn, float t) {
  t = Clamp01(t);
  const Quat b = glm::dot(a, bIn) < 0.0f ? -bIn : bIn;
  const Quat q(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t);
  return glm::normalize(q);
}

// Spherical blend along the shorter arc; t clamped to [0, 1].
inline Quat QuatSlerp(const Quat& a, const Quat& b, float t) { return glm::normalize(glm::slerp(a, b, Clamp01(t))); }

// Angle in degrees (0..180) of the rotation that takes a to b.
inline float QuatAngle(const Quat& a, const Quat& b) {
  const float d = std::min(std::abs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
  return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * kRad2Deg;
}

// Turns from toward to by at most maxDegrees.
inline Quat RotateTowards(const Quat& from, const Quat& to, float maxDegrees) {
  const float angle = QuatAngle(from, to);
  if (angle == 0.0f) return to;
  return QuatSlerp(from, to, std::min(1.0f, maxDegrees / angle));
}

// v with one decimal ("0.0" format, nearest), and the whole number alone
// when that decimal is 0: 2.5 -> "2.5", 3.0 -> "3", 999 -> "999", -0.04 -> "0".
std::string FormatTrimmed(float v);

}  // namespace ri
