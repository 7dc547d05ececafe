#include "platform/core/Noise.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace ri {
namespace {
using NoiseAxis = PerlinNoiseGrid::Axis;

// Ken Perlin's reference permutation of 0..255.
constexpr uint8_t kPerm[256] = {
    151, 160, 137, 91,  90,  15,  131, 13,  201, 95,  96,  53,  194, 233, 7,   225, 140, 36,  103, 30,  69,  142,
    8,   99,  37,  240, 21,  10,  23,  190, 6,   148, 247, 120, 234, 75,  0,   26,  197, 62,  94,  252, 219, 203,
    117, 35,  11,  32,  57,  177, 33,  88,  237, 149, 56,  87,  174, 20,  125, 136, 171, 168, 68,  175, 74,  165,
    71,  134, 139, 48,  27,  166, 77,  146, 158, 231, 83,  111, 229, 122, 60,  211, 133, 230, 220, 105, 92,  41,
    55,  46,  245, 40,  244, 102, 143, 54,  65,  25,  63,  161, 1,   216, 80,  73,  209, 76,  132, 187, 208, 89,
    18,  169, 200, 196, 135, 130, 116, 188, 159, 86,  164, 100, 109, 198, 173, 186, 3,   64,  52,  217, 226, 250,
    124, 123, 5,   202, 38,  147, 118, 126, 255, 82,  85,  212, 207, 206, 59,  227, 47,  16,  58,  17,  182, 189,
    28,  42,  223, 183, 170, 213, 119, 248, 152, 2,   44,  154, 163, 70,  221, 153, 101, 155, 167, 43,  172, 9,
    129, 22,  39,  253, 19,  98,  108, 110, 79,  113, 224, 232, 178, 185, 112, 104, 218, 246, 97,  228, 251, 34,
    242, 193, 238, 210, 144, 12,  191, 179, 162, 241, 81,  51,  145, 235, 249, 14,  239, 107, 49,  192, 214, 31,
    181, 199, 106, 157, 184, 84,  204, 176, 115, 121, 50,  45,  127, 4,   150, 254, 138, 236, 205, 93,  222, 114,
    67,  29,  24,  72,  243, 141, 128, 195, 78,  66,  215, 61,  156, 180};

inline int P(int i) { return kPerm[i & 255]; }

inline float Fade(float t) { return t * t * t * (t * (t * 6.0f - 15.0f) + 10.0f); }
inline float Lerp(float a, float b, float t) { return a + t * (b - a); }

// Dot product of the offset (x, y) with one of eight gradients: the four
// axis directions and the four diagonals.
inline float Grad(int hash, float x, float y) {
  switch (hash & 7) {
    case 0: return x + y;
    case 1: return -x + y;
    case 2: return x - y;
    case 3: return -x - y;
    case 4: return x;
    case 5: return -x;
    case 6: return y;
    default: return -y;
  }
}

// Splits v into its cell (0..255, the pattern repeats every 256) and the
// offset inside the cell, without ever converting an out-of-range float to int.
inline void Cell(float v, int& cell, float& frac) {
  const float f = std::floor(v);
  frac = v - f;
  const float wrapped = f - 256.0f * std::floor(f / 256.0f);  // [0, 256]
  cell = int(std::clamp(wrapped, 0.0f, 255.0f));
  if (!(frac >= 0.0f && frac < 1.0f)) frac = 0.0f;  // huge v: no fraction left
}

// One coordinate's cell, offset and fade (and, for x, the cell's two hashes).
NoiseAxis AxisOf(float v) {
  NoiseAxis a;
  a.finite = std::isfinite(v);
  if (!a.finite) return a;
  Cell(v, a.cell, a.frac);
  a.fade = Fade(a.frac);
  a.hash0 = P(a.cell);
  a.hash1 = P(a.cell + 1);
  return a;
}

float Combine(const NoiseAxis& x, const NoiseAxis& y) {
  if (!x.finite || !y.finite) return 0.5f;
  const int yi = y.cell;
  const float xf = x.frac, yf = y.frac;
  const int aa = P(x.hash0 + yi);
  const int ab = P(x.hash0 + yi + 1);
  const int ba = P(x.hash1 + yi);
  const int bb = P(x.hash1 + yi + 1);

  const float n = Lerp(Lerp(Grad(aa, xf, yf), Grad(ba, xf - 1, yf), x.fade),
                       Lerp(Grad(ab, xf, yf - 1), Grad(bb, xf - 1, yf - 1), x.fade), y.fade);
  // The eight gradients keep n inside [-1, 1]; map to [0, 1].
  return std::clamp(0.5f * (n + 1.0f), 0.0f, 1.0f);
}

}  // namespace

float PerlinNoise(float x, float y) { return Combine(AxisOf(x), AxisOf(y)); }

PerlinNoiseGrid::PerlinNoiseGrid(std::span<const float> xs) {
  xs_.reserve(xs.size());
  for (const float x : xs) xs_.push_back(AxisOf(x));
}

void PerlinNoiseGrid::Row(float y, std::span<float> out) const {
  const NoiseAxis ay = AxisOf(y);
  const size_t n = std::min(out.size(), xs_.size());
  for (size_t i = 0; i < n; ++i) out[i] = Combine(xs_[i], ay);
}

}  // namespace ri
