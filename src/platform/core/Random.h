#pragma once
// Seedable pseudo-random numbers that give the same sequence on every
// platform and compiler: a PCG32 generator (64-bit state, 32-bit output) with
// all range math done here in integers and plain float arithmetic (no
// standard-library distributions, no trigonometry).
//
// Ranges: Int(a, b) is in [a, b) (a when b <= a); Float(a, b) and Value() are
// closed ranges [a, b] and [0, 1].
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace ri {

class Random {
 public:
  static constexpr uint64_t kDefaultSeed = 0x5EED5EED5EED5EEDull;
  // Stream used by Seed(seed): the seed alone then picks the sequence.
  static constexpr uint64_t kStream = 0xDA3E39CB94B95BDBull;

  explicit Random(uint64_t seed = kDefaultSeed) { Seed(seed); }

  // Restarts the sequence; the same seed always gives the same sequence.
  void Seed(uint64_t seed) { Seed(seed, kStream); }
  // Seed and stream (PCG's sequence selector) both chosen.
  void Seed(uint64_t seed, uint64_t stream);

  // Next raw 32 bits.
  uint32_t NextU32();

  // Uniform integer in [a, b); returns a when b <= a. Unbiased.
  int Int(int a, int b);
  // Uniform float in [a, b] (either order of a and b); the result never
  // leaves the closed range between them.
  float Float(float a, float b);
  // Uniform float in [0, 1], 2^24 evenly spaced values.
  float Value();

  // Uniform point inside (or on) the unit sphere.
  glm::vec3 InsideUnitSphere();
  // Uniform point on the unit circle (length 1).
  glm::vec2 OnUnitCircle();
  // Uniformly distributed rotation (unit quaternion).
  glm::quat Rotation();

  // Fisher-Yates shuffle; every order is equally likely.
  template <class T>
  void Shuffle(std::vector<T>& items) {
    for (size_t i = items.size(); i > 1; --i) {
      const size_t j = size_t(UIntBelow(uint32_t(i)));
      using std::swap;
      swap(items[i - 1], items[j]);
    }
  }

  // The process-wide generator used by game logic; starts at kDefaultSeed so
  // runs repeat unless something reseeds it. Main thread only.
  static Random& Global();

 private:
  // Uniform in [0, bound); bound > 0.
  uint32_t UIntBelow(uint32_t bound);
  // Uniform in [-1, 1) on an even grid of 2^25 points.
  float Signed();

  uint64_t state_ = 0;
  uint64_t inc_ = 0;
};

}  // namespace ri
