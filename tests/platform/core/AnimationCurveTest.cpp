#include "platform/core/AnimationCurve.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace ri {
namespace {

TEST(AnimationCurve, ArcThroughThreePoints) {
  // The rock and jump arc (0,0)(0.5,1)(1,0): up, a flat top, down, symmetric.
  const AnimationCurve c{{0, 0}, {0.5f, 1}, {1, 0}};
  EXPECT_FLOAT_EQ(c.Evaluate(0), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 1);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 0);
  EXPECT_FLOAT_EQ(c.Evaluate(0.25f), 0.5f);  // flat ends and flat top: a smooth step each side
  float prev = -1;
  for (float t = 0; t <= 0.5f; t += 0.01f) {
    const float v = c.Evaluate(t);
    EXPECT_GE(v, prev) << t;  // rising all the way to the top, never above it
    EXPECT_LE(v, 1.0f + 1e-6f) << t;
    EXPECT_NEAR(v, c.Evaluate(1 - t), 1e-5) << t;
    prev = v;
  }
  for (const CurveKey& k : c.Keys()) {
    EXPECT_EQ(k.inTangent, 0);
    EXPECT_EQ(k.outTangent, 0);
  }
}

TEST(AnimationCurve, HoldsTheEndValuesOutsideTheKeys) {
  const AnimationCurve swim{{0, 0.4f}, {0.5f, 0}, {1, 0.4f}};
  const AnimationCurve jump{{0, 0}, {0.5f, 1}, {1.5f, 0}};
  EXPECT_FLOAT_EQ(swim.Evaluate(-3), 0.4f);
  EXPECT_FLOAT_EQ(swim.Evaluate(7), 0.4f);
  EXPECT_FLOAT_EQ(jump.Evaluate(2), 0);
  EXPECT_FLOAT_EQ(jump.EndTime(), 1.5f);
  EXPECT_FLOAT_EQ(swim.Evaluate(std::numeric_limits<float>::quiet_NaN()), 0.4f);
}

TEST(AnimationCurve, AutoTangentsAreSmoothWithoutOvershoot) {
  // A rising run of uneven steps: the middle keys get a slope (not flat) and
  // the curve never leaves the range of each segment's two values.
  const AnimationCurve c{{0, 0}, {1, 1}, {1.5f, 3}, {3, 3.5f}};
  EXPECT_GT(c.Keys()[1].outTangent, 0);
  EXPECT_GT(c.Keys()[2].outTangent, 0);
  EXPECT_EQ(c.Keys()[1].inTangent, c.Keys()[1].outTangent);
  float prev = -1;
  for (float t = 0; t <= 3; t += 0.005f) {
    const float v = c.Evaluate(t);
    EXPECT_GE(v, prev - 1e-6f) << t;
    prev = v;
  }
  EXPECT_LE(c.Evaluate(1.25f), 3.0f);
  EXPECT_GE(c.Evaluate(1.25f), 1.0f);
  // Continuous slope through a key: left and right differences agree.
  const float h = 1e-3f;
  EXPECT_NEAR((c.Evaluate(1) - c.Evaluate(1 - h)) / h, (c.Evaluate(1 + h) - c.Evaluate(1)) / h, 0.02f);
}

TEST(AnimationCurve, HermiteWithGivenTangents) {
  // A straight line written as two keys with slope 2: exact in between.
  const AnimationCurve line(std::vector<CurveKey>{{0, 1, 2, 2}, {2, 5, 2, 2}});
  for (float t = 0; t <= 2; t += 0.25f) EXPECT_NEAR(line.Evaluate(t), 1 + 2 * t, 1e-5) << t;
  // Keys may come in any order.
  const AnimationCurve shuffled(std::vector<CurveKey>{{2, 5, 2, 2}, {0, 1, 2, 2}});
  EXPECT_NEAR(shuffled.Evaluate(0.5f), 2, 1e-5);
  // An infinite tangent is a step holding the earlier value.
  const float inf = std::numeric_limits<float>::infinity();
  const AnimationCurve step(std::vector<CurveKey>{{0, 1, 0, inf}, {1, 4, inf, 0}});
  EXPECT_FLOAT_EQ(step.Evaluate(0.99f), 1);
  EXPECT_FLOAT_EQ(step.Evaluate(1), 4);
}

TEST(AnimationCurve, DegenerateCurves) {
  EXPECT_EQ(AnimationCurve().Evaluate(0.3f), 0);
  const AnimationCurve one{{0.5f, 7}};
  EXPECT_EQ(one.Evaluate(0), 7);
  EXPECT_EQ(one.Evaluate(9), 7);
  // Two keys at the same time: a jump there, no division by zero.
  const AnimationCurve jump{{0, 0}, {1, 0}, {1, 5}, {2, 5}};
  for (float t : {0.5f, 0.999f, 1.0f, 1.5f}) EXPECT_TRUE(std::isfinite(jump.Evaluate(t))) << t;
  EXPECT_FLOAT_EQ(jump.Evaluate(1.5f), 5);
  // A key without a real time is dropped.
  const AnimationCurve bad(std::vector<CurveKey>{{std::nanf(""), 9, 0, 0}, {0, 1, 0, 0}, {1, 2, 0, 0}});
  EXPECT_EQ(bad.Keys().size(), 2u);
  EXPECT_FLOAT_EQ(bad.Evaluate(1), 2);
}

}  // namespace
}  // namespace ri
