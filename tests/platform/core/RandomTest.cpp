/*
 * Checks the generator first against known output and then by statistics over many draws. The
 * generators have fixed seeds, so counts and means repeat from run to run and a tolerance does not
 * fail by chance now and then. Int excludes its upper bound, while Float is allowed to return both
 * ends. The sphere, circle, rotation and shuffle helpers are checked for even spread as well as
 * for valid results.
 */
#include "platform/core/Random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <map>

#include "platform/core/MathUtil.h"

namespace ri {
namespace {

TEST(Random, MatchesThePcg32ReferenceSequence) {
  // The published PCG32 demo output for seed 42, stream 54: the generator
  // and its seeding are the standard ones, so sequences are the same on every
  // platform.
  Random r;
  r.Seed(42, 54);
  const uint32_t expected[] = {0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
  for (uint32_t e : expected) EXPECT_EQ(r.NextU32(), e);
}

TEST(Random, SeedRestartsTheSequence) {
  Random a(7), b(8);
  std::vector<int> first, again, other;
  for (int i = 0; i < 20; ++i) first.push_back(a.Int(0, 1000));
  // Reseeding has to forget the 20 draws already made, so the second list must equal the first
  // from its first element on.
  a.Seed(7);
  for (int i = 0; i < 20; ++i) again.push_back(a.Int(0, 1000));
  for (int i = 0; i < 20; ++i) other.push_back(b.Int(0, 1000));
  EXPECT_EQ(first, again);
  EXPECT_NE(first, other);
}

TEST(Random, IntStaysInItsHalfOpenRange) {
  struct Case {
    int a, b, lo, hi;  // every result must lie in [lo, hi]
  } const cases[] = {
      {0, 1, 0, 0},   {5, 5, 5, 5},   {7, 3, 7, 7},  // empty or reversed range gives a
      {-3, 3, -3, 2}, {0, 360, 0, 359},              // tornado spin start
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
  };
  Random r(1);
  for (const Case& c : cases) {
    int seenLo = INT_MAX, seenHi = INT_MIN;
    for (int i = 0; i < 5000; ++i) {
      const int v = r.Int(c.a, c.b);
      ASSERT_GE(v, c.lo) << c.a << ".." << c.b;
      ASSERT_LE(v, c.hi) << c.a << ".." << c.b;
      seenLo = std::min(seenLo, v);
      seenHi = std::max(seenHi, v);
    }
    // Both ends must turn up only in narrow ranges: 5000 draws cover 360 values well but would
    // hardly hit the two ends of the full int range. The int64_t cast is needed because INT_MAX -
    // 1 - INT_MIN does not fit in an int.
    if (int64_t(c.hi) - c.lo < 1000) {
      EXPECT_EQ(seenLo, c.lo) << c.a << ".." << c.b;
      EXPECT_EQ(seenHi, c.hi) << c.a << ".." << c.b;
    }
  }
}

TEST(Random, IntIsEvenlySpread) {
  // Range 6..8 of the big prize: three values, each about a third.
  Random r(3);
  std::map<int, int> counts;
  const int n = 30000;
  for (int i = 0; i < n; ++i) ++counts[r.Int(6, 9)];
  ASSERT_EQ(counts.size(), 3u);
  // 10000 draws are expected per value, and each count may be off by 500.
  for (const auto& [v, c] : counts) EXPECT_NEAR(c, n / 3, n / 3 * 0.05) << v;
}

TEST(Random, FloatAndValueStayInClosedRanges) {
  Random r(4);
  double sum = 0;
  for (int i = 0; i < 20000; ++i) {
    const float v = r.Value();
    ASSERT_GE(v, 0.0f);
    ASSERT_LE(v, 1.0f);
    sum += v;
    const float f = r.Float(0.1f, 0.3f);
    ASSERT_GE(f, 0.1f);
    ASSERT_LE(f, 0.3f);
    const float back = r.Float(5.0f, 2.0f);  // reversed bounds
    ASSERT_GE(back, 2.0f);
    ASSERT_LE(back, 5.0f);
  }
  EXPECT_NEAR(sum / 20000, 0.5, 0.01);
  EXPECT_EQ(r.Float(2.5f, 2.5f), 2.5f);
}

TEST(Random, InsideUnitSphereFillsTheVolumeEvenly) {
  Random r(5);
  const int n = 40000;
  int inner = 0;
  glm::dvec3 mean(0);
  for (int i = 0; i < n; ++i) {
    const glm::vec3 p = r.InsideUnitSphere();
    ASSERT_LE(glm::length(p), 1.0f + 1e-6f);
    // Tells an even volume from an evenly picked radius, which would put half of the points in
    // here.
    if (glm::length(p) < 0.5f) ++inner;
    mean += glm::dvec3(p);
  }
  // The inner ball of radius 1/2 holds 1/8 of the volume.
  EXPECT_NEAR(double(inner) / n, 0.125, 0.01);
  // A helper that favoured one side would pull the mean away from the centre.
  EXPECT_NEAR(glm::length(mean / double(n)), 0.0, 0.02);
}

TEST(Random, OnUnitCircleHasLengthOneAndEvenAngles) {
  Random r(6);
  std::array<int, 8> octants{};
  const int n = 40000;
  for (int i = 0; i < n; ++i) {
    const glm::vec2 p = r.OnUnitCircle();
    ASSERT_NEAR(glm::length(p), 1.0f, 1e-6f);
    const float a = std::atan2(p.y, p.x) + kPi;  // 0..2pi
    // An angle of exactly 2 pi would give index 8, past the end of the array, so it is held at 7.
    ++octants[size_t(std::min(7, int(a / (kPi / 4))))];
  }
  for (int c : octants) EXPECT_NEAR(c, n / 8, n / 8 * 0.06);
}

TEST(Random, RotationIsUniform) {
  Random r(7);
  const int n = 40000;
  int small = 0, up = 0;
  for (int i = 0; i < n; ++i) {
    const glm::quat q = r.Rotation();
    ASSERT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // q and -q are the same rotation, so the absolute value of w gives the smaller angle, from 0
    // to pi. The min is needed because rounding can leave w just above 1, where acos returns NaN.
    const float angle = 2.0f * std::acos(std::min(1.0f, std::abs(q.w)));
    if (angle < kPi / 2) ++small;
    if ((q * glm::vec3(0, 0, 1)).y > 0) ++up;
  }
  // For uniform rotations P(angle < t) = (t - sin t) / pi: 0.1817 at 90 degrees.
  EXPECT_NEAR(double(small) / n, (kPi / 2 - 1) / kPi, 0.01);
  // Uniform rotations send forward into the upper half as often as into the lower.
  EXPECT_NEAR(double(up) / n, 0.5, 0.01);
}

TEST(Random, ShuffleKeepsItemsAndMakesEveryOrderEquallyLikely) {
  Random r(8);
  std::map<std::vector<int>, int> orders;
  const int n = 60000;
  for (int i = 0; i < n; ++i) {
    std::vector<int> v = {1, 2, 3};
    r.Shuffle(v);
    ++orders[v];
  }
  // Three items have 3! = 6 orders, so 10000 of each are expected. Swapping every item with any of
  // the three would give 27 equally likely paths, which cannot split evenly over 6 orders.
  ASSERT_EQ(orders.size(), 6u);
  for (const auto& [order, c] : orders) EXPECT_NEAR(c, n / 6, n / 6 * 0.05);

  std::vector<int> big(100);
  for (int i = 0; i < 100; ++i) big[size_t(i)] = i;
  r.Shuffle(big);
  // Sorting a copy and comparing it with 0 to 99 shows that no item was lost or doubled.
  std::vector<int> sorted = big;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < 100; ++i) EXPECT_EQ(sorted[size_t(i)], i);
  std::vector<int> empty;
  r.Shuffle(empty);
  EXPECT_TRUE(empty.empty());
}

TEST(Random, GlobalIsOneSharedGenerator) { EXPECT_EQ(&Random::Global(), &Random::Global()); }

}  // namespace
}  // namespace ri
