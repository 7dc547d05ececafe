#include "platform/core/Random.h"

#include <algorithm>
#include <cmath>

namespace ri {
namespace {
constexpr uint64_t kMultiplier = 6364136223846793005ull;
}  // namespace

void Random::Seed(uint64_t seed, uint64_t stream) {
  // PCG32 initialisation: state 0, step, add the seed, step.
  state_ = 0;
  inc_ = (stream << 1u) | 1u;
  NextU32();
  state_ += seed;
  NextU32();
}

uint32_t Random::NextU32() {
  const uint64_t old = state_;
  state_ = old * kMultiplier + inc_;
  const uint32_t xorShifted = uint32_t(((old >> 18u) ^ old) >> 27u);
  const uint32_t rot = uint32_t(old >> 59u);
  return (xorShifted >> rot) | (xorShifted << ((32u - rot) & 31u));
}

uint32_t Random::UIntBelow(uint32_t bound) {
  // Rejects the few lowest raw values that would make the modulo uneven.
  const uint32_t threshold = uint32_t(0u - bound) % bound;
  for (;;) {
    const uint32_t r = NextU32();
    if (r >= threshold) return r % bound;
  }
}

int Random::Int(int a, int b) {
  if (b <= a) return a;
  // b - a fits in 32 unsigned bits for any pair of ints.
  const uint32_t span = uint32_t(int64_t(b) - int64_t(a));
  return int(int64_t(a) + int64_t(UIntBelow(span)));
}

float Random::Value() {
  // 24 random bits over 2^24 - 1: exact in float, both ends reachable.
  return float(NextU32() >> 8u) * (1.0f / 16777215.0f);
}

float Random::Float(float a, float b) {
  const float t = Value();
  const float r = a + (b - a) * t;
  return std::clamp(r, std::min(a, b), std::max(a, b));
}

float Random::Signed() { return float(int32_t(NextU32() >> 7u) - (1 << 24)) * (1.0f / 16777216.0f); }

glm::vec3 Random::InsideUnitSphere() {
  // Rejection from the cube keeps the density even (about 52 % accepted).
  for (;;) {
    const glm::vec3 p(Signed(), Signed(), Signed());
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::OnUnitCircle() {
  // A uniform point of the disc, pushed out to the rim: even in angle, and
  // only a square root (exactly rounded everywhere) is needed.
  for (;;) {
    const glm::vec2 p(Signed(), Signed());
    const float d = glm::dot(p, p);
    if (d <= 1.0f && d > 1e-8f) return p / std::sqrt(d);
  }
}

glm::quat Random::Rotation() {
  // A uniform point of the 4-ball pushed out to the 3-sphere is a uniform
  // unit quaternion, i.e. a uniform rotation.
  for (;;) {
    const glm::vec4 p(Signed(), Signed(), Signed(), Signed());
    const float d = glm::dot(p, p);
    if (d <= 1.0f && d > 1e-8f) {
      const glm::vec4 n = p / std::sqrt(d);
      return glm::quat(n.w, n.x, n.y, n.z);
    }
  }
}

Random& Random::Global() {
  static Random g;
  return g;
}

}  // namespace ri
