/*
 * Checks Perlin noise at single points and by grid rows. The point function is tested for range,
 * mean, smoothness, its period of 256 and its answers to odd input. PerlinNoiseGrid takes the x
 * values up front and fills one row per y, with the point function as its reference.
 */
#include "platform/core/Noise.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <vector>

namespace ri {
namespace {

TEST(PerlinNoise, IsHalfAtWholeCoordinates) {
  // Gradient noise is zero at lattice points, which maps to 0.5. The loops run from -3 past 256,
  // so negative and wrapped coordinates are covered.
  for (int x = -3; x <= 300; x += 7)
    for (int y = -3; y <= 300; y += 11) EXPECT_FLOAT_EQ(PerlinNoise(float(x), float(y)), 0.5f) << x << "," << y;
}

TEST(PerlinNoise, StaysInRangeVariesAndIsCentred) {
  double sum = 0;
  float lo = 1, hi = 0;
  int n = 0;
  for (float x = 0.05f; x < 40; x += 0.37f)
    for (float y = 0.05f; y < 40; y += 0.41f) {
      const float v = PerlinNoise(x, y);
      ASSERT_GE(v, 0.0f);
      ASSERT_LE(v, 1.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      sum += v;
      ++n;
    }
  EXPECT_NEAR(sum / n, 0.5, 0.03);
  // Without these two bounds a function that returned 0.5 everywhere would pass.
  EXPECT_LT(lo, 0.25f);
  EXPECT_GT(hi, 0.75f);
}

TEST(PerlinNoise, IsContinuous) {
  // A step of 0.001 changes the value by far less than the full range.
  for (float x = 0.0f; x < 10; x += 0.13f)
    for (float y = 0.0f; y < 10; y += 0.17f)
      EXPECT_LT(std::abs(PerlinNoise(x + 0.001f, y) - PerlinNoise(x, y)), 0.01f) << x << "," << y;
}

TEST(PerlinNoise, RepeatsEvery256AndIsDeterministic) {
  for (float x = 0.3f; x < 5; x += 0.9f) {
    EXPECT_NEAR(PerlinNoise(x, 1.7f), PerlinNoise(x + 256, 1.7f), 1e-4f);
    // Catches a cell index for negative x that is cut towards zero instead of rounded down.
    EXPECT_NEAR(PerlinNoise(-x, 1.7f), PerlinNoise(256 - x, 1.7f), 1e-4f);
    EXPECT_EQ(PerlinNoise(x, 2.2f), PerlinNoise(x, 2.2f));
  }
  EXPECT_NE(PerlinNoise(0.5f, 0.5f), PerlinNoise(1.5f, 0.5f));
}

TEST(PerlinNoise, OddInputGivesAValueInRange) {
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(PerlinNoise(nan, 0), 0.5f);
  EXPECT_EQ(PerlinNoise(0, inf), 0.5f);
  // A float of 1e9 has no fraction bits left, and 3e38 does not fit in a 64-bit integer.
  for (float big : {1e9f, -1e9f, 3e38f, -3e38f}) {
    const float v = PerlinNoise(big, 0.5f);
    EXPECT_GE(v, 0.0f);
    EXPECT_LE(v, 1.0f);
  }
}

TEST(PerlinNoise, GridRowsMatchThePointNoiseBitForBit) {
  // Textures filled by rows must look exactly as point by point did.
  const float inf = std::numeric_limits<float>::infinity();
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<float> xs{0.0f, 0.37f, -3.71f, 255.9f, 256.2f, 1e9f, -3e38f, nan, inf, 17.015625f};
  const PerlinNoiseGrid grid(xs);
  std::vector<float> row(xs.size());
  for (float y : {0.0f, 0.5f, -12.25f, 300.7f, 1e9f, nan, -inf}) {
    grid.Row(y, row);
    // Comparing bits is stricter than comparing floats, which takes 0.0 and -0.0 as equal.
    for (size_t i = 0; i < xs.size(); ++i)
      EXPECT_EQ(std::bit_cast<uint32_t>(row[i]), std::bit_cast<uint32_t>(PerlinNoise(xs[i], y)))
          << "x " << xs[i] << " y " << y;
  }
  // A shorter row fills only what it has.
  std::vector<float> two(2, -1.0f);
  grid.Row(0.5f, two);
  EXPECT_EQ(two[1], PerlinNoise(xs[1], 0.5f));
}

}  // namespace
}  // namespace ri
