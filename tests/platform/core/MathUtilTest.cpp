/*
 * Pins the conventions of the math helpers: rotation order, angle wrapping, rounding, clamping and
 * the results for degenerate input. Nearly all the tests run small tables of inputs through a
 * helper and compare with results worked out by hand, or check a property such as a round trip.
 * The tests share no state, only the vector comparison helper, so they can run in any order. Exact
 * comparison is kept for results that must land on a value precisely; the rest get a tolerance.
 */
#include "platform/core/MathUtil.h"

#include <cstring>

#include <gtest/gtest.h>

#include <limits>

namespace ri {
namespace {

void ExpectVecNear(const Vec3& a, const Vec3& b, float tol = 1e-5f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

TEST(MathUtil, EulerAppliesZThenXThenY) {
  struct Case {
    Vec3 euler, input, expected;
  } const cases[] = {
      {{0, 90, 0}, {0, 0, 1}, {1, 0, 0}},   // yaw 90 turns forward to +x
      {{0, -90, 0}, {0, 0, 1}, {-1, 0, 0}},
      {{90, 0, 0}, {0, 0, 1}, {0, -1, 0}},  // pitch 90 tips forward down
      // x before y: pitched down first, the yaw then leaves it pointing down
      // (y first would give +x).
      {{90, 90, 0}, {0, 0, 1}, {0, -1, 0}},
      // z before x: +x rolls to +y, then the pitch carries it to +z (x first
      // would leave +x alone and the roll would give +y).
      {{90, 0, 90}, {1, 0, 0}, {0, 0, 1}},
  };
  for (const Case& c : cases) {
    // A failure in the shared helper reports the helper's own line, so the trace is what tells
    // which row failed.
    SCOPED_TRACE(testing::Message() << c.euler.x << "," << c.euler.y << "," << c.euler.z);
    ExpectVecNear(EulerToQuat(c.euler) * c.input, c.expected);
  }
  ExpectVecNear(Forward(EulerToQuat({0, 90, 0})), {1, 0, 0});
}

TEST(MathUtil, QuatToEulerRoundTrips) {
  const Vec3 cases[] = {{0, 0, 0},   {10, 20, 30},  {60, 0, 0},     {-30, 45, 10}, {0, 270, 0},
                        {80, 190, 5}, {-89, 10, 20}, {90, 30, 0},    {-90, 0, 0},   {359, 359, 359}};
  const Vec3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (const Vec3& e : cases) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z);
    const Quat q = EulerToQuat(e);
    const Vec3 back = QuatToEuler(q);
    for (float a : {back.x, back.y, back.z}) {
      // Angles come back in [0, 360), so an input pitch of -30 returns as 330; that is why the
      // comparisons below go through DeltaAngle.
      EXPECT_GE(a, 0.0f);
      EXPECT_LT(a, 360.0f);
    }
    // The same rotation (near gimbal lock the angles may be split differently).
    for (const Vec3& p : probes) ExpectVecNear(EulerToQuat(back) * p, q * p, 2e-4f);
    // Close to a pitch of 90 or -90, yaw and roll turn about nearly the same axis and only their
    // combination is fixed, so steep rows are held to the same rotation, not the same angles.
    if (std::abs(e.x) < 80) {
      EXPECT_NEAR(DeltaAngle(back.x, e.x), 0, 1e-3);
      EXPECT_NEAR(DeltaAngle(back.y, e.y), 0, 1e-3);
      EXPECT_NEAR(DeltaAngle(back.z, e.z), 0, 1e-3);
    }
  }
}

TEST(MathUtil, LookRotationFacesForwardAndKeepsUp) {
  const Vec3 dirs[] = {{1, 0, 0}, {0, 0, -1}, {1, -1, 2}, {0, -1, 0.001f}, {0, 1, 0}};
  for (const Vec3& d : dirs) {
    const Quat q = LookRotation(d);
    ExpectVecNear(Forward(q), glm::normalize(d), 1e-4f);
    EXPECT_NEAR(glm::length(q), 1.0f, 1e-5f);
    // Only directions less than 30 degrees from level are checked: {1, -1, 2} has length 2.45, and
    // 1 is under 1.22. A nearly vertical one leaves up close to horizontal.
    if (std::abs(d.y) < 0.5f * glm::length(d)) {
      EXPECT_GT(Up(q).y, 0.0f);
    }
  }
  EXPECT_EQ(LookRotation({0, 0, 0}), Quat(1, 0, 0, 0));
}

TEST(MathUtil, RoundHalfEven) {
  const std::pair<float, int> cases[] = {{2.5f, 2}, {3.5f, 4}, {-0.5f, 0}, {-1.5f, -2}, {0.49f, 0}, {2.51f, 3}};
  for (auto [v, r] : cases) EXPECT_EQ(RoundHalfEven(v), r) << v;
}

// The byte of a 0..1 value matches lround(v * 255) everywhere, the halfway
// products and their float neighbours included; out-of-range values clamp.
TEST(MathUtil, UnitToByteRoundsAsLround) {
  auto expectSame = [](float v) { EXPECT_EQ(UnitToByte(v), uint8_t(std::lround(v * 255.0f))) << v; };
  // Each tie between two neighbouring bytes, from 0.5 / 255 to 254.5 / 255, where float error in
  // the product can tip the rounding either way.
  for (int k = 0; k < 255; ++k) {
    const float half = (float(k) + 0.5f) / 255.0f;
    expectSame(half);
    expectSame(std::nextafter(half, 0.0f));
    expectSame(std::nextafter(half, 1.0f));
  }
  // 0x3f800000 is the bit pattern of 1.0f, and non-negative floats sort like their bits, so this
  // strides through 0..1 at every magnitude, tiny values included.
  for (uint32_t bits = 0; bits <= 0x3f800000u; bits += 4099) {
    float v;
    std::memcpy(&v, &bits, sizeof v);
    expectSame(v);
  }
  EXPECT_EQ(UnitToByte(-0.3f), 0);
  EXPECT_EQ(UnitToByte(1.7f), 255);
}

// The tolerance grows with the values: 0.5 apart passes at a million, while 0.00001 apart fails at
// 1.
TEST(MathUtil, Approximately) {
  struct Case {
    float a, b;
    bool near;
  } const cases[] = {
      {1, 1, true},         {1, 1 + 1e-7f, true},    {1, 1.00001f, false}, {0, 0, true},
      {0, 1e-40f, false},   {1e6f, 1e6f + 0.5f, true}, {1e6f, 1e6f + 2, false}, {-3, 3, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Approximately(c.a, c.b), c.near) << c.a << " vs " << c.b;
}

TEST(MathUtil, MoveTowardsLandsExactlyAndNeverOvershoots) {
  struct Case {
    float from, to, step, expected;
  } const cases[] = {
      {0, 10, 3, 3}, {0, 10, 30, 10}, {5, -5, 2, 3}, {1, 1, 5, 1}, {0, 10, 0, 0},
  };
  for (const Case& c : cases) EXPECT_FLOAT_EQ(MoveTowards(c.from, c.to, c.step), c.expected);
  // The distance is 5, so a step of 1 covers a fifth of each component.
  ExpectVecNear(MoveTowards(Vec3(0), Vec3(3, 0, 4), 1), {0.6f, 0, 0.8f});
  EXPECT_EQ(MoveTowards(Vec3(0), Vec3(3, 0, 4), 5), Vec3(3, 0, 4));
  // No distance and no step: dividing by the length here would give NaN, which fails the
  // comparison.
  EXPECT_EQ(MoveTowards(Vec3(1, 2, 3), Vec3(1, 2, 3), 0), Vec3(1, 2, 3));
}

TEST(MathUtil, AnglesGoTheShortWayRound) {
  // d is b - a wrapped into (-180, 180]: 190 becomes -170, and a half turn is +180 in either
  // direction.
  struct Delta {
    float a, b, d;
  } const deltas[] = {{0, 190, -170}, {10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, -180, 180}, {720, 0, 0},
                      {-90, 90, 180}};
  for (const Delta& c : deltas) EXPECT_NEAR(DeltaAngle(c.a, c.b), c.d, 1e-4) << c.a << " -> " << c.b;

  // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
  EXPECT_NEAR(LerpAngle(350, 10, 0.5f), 360, 1e-4);
  EXPECT_NEAR(LerpAngle(10, 350, 0.5f), 0, 1e-4);
  EXPECT_NEAR(LerpAngle(0, 90, 2), 90, 1e-4);  // t clamped
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 5), 355, 1e-4);
  // The step exceeds the remaining 20 degrees, so the target comes back as given, 10 and not 370.
  EXPECT_NEAR(MoveTowardsAngle(350, 10, 30), 10, 1e-4);
  EXPECT_NEAR(MoveTowardsAngle(10, 350, 5), 5, 1e-4);
}

TEST(MathUtil, AngleBetweenVectors) {
  struct Case {
    Vec3 a, b;
    float deg;
  } const cases[] = {
      {{1, 0, 0}, {0, 1, 0}, 90},  {{2, 0, 0}, {0, 0, 5}, 90}, {{1, 0, 0}, {3, 0, 0}, 0},
      {{1, 0, 0}, {-1, 0, 0}, 180}, {{1, 1, 0}, {1, 0, 0}, 45}, {{0, 0, 0}, {1, 0, 0}, 0},
  };
  for (const Case& c : cases) EXPECT_NEAR(AngleBetween(c.a, c.b), c.deg, 1e-3);
}

TEST(MathUtil, RepeatPingPongInverseLerpClamp01) {
  // PingPong has a period of twice the length: 4.5 folds back to 6 - 4.5 = 1.5, and -1 mirrors to
  // 1 where Repeat wraps it to 2. A zero length gives 0 for both.
  struct Case {
    float t, len, repeat, pingPong;
  } const cases[] = {
      {0, 3, 0, 0}, {7, 3, 1, 1}, {-1, 3, 2, 1}, {3, 3, 0, 3}, {4.5f, 3, 1.5f, 1.5f}, {6, 3, 0, 0}, {5, 0, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(Repeat(c.t, c.len), c.repeat, 1e-5) << c.t << " % " << c.len;
    EXPECT_NEAR(PingPong(c.t, c.len), c.pingPong, 1e-5) << c.t << " ~ " << c.len;
  }
  EXPECT_FLOAT_EQ(InverseLerp(2, 4, 3), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(4, 2, 3), 0.5f);
  EXPECT_FLOAT_EQ(InverseLerp(0, 1, 2), 1.0f);
  // Equal ends leave no range to divide by; the answer is 0.
  EXPECT_FLOAT_EQ(InverseLerp(2, 2, 5), 0.0f);
  EXPECT_FLOAT_EQ(Clamp01(-1), 0.0f);
  EXPECT_FLOAT_EQ(Clamp01(0.25f), 0.25f);
  EXPECT_FLOAT_EQ(Lerp(2, 4, 1.5f), 4.0f);
}

TEST(MathUtil, RayAgainstHorizontalPlane) {
  Vec3 hit(-1);
  // Camera 38 up and 22 back looking down onto the ground.
  ASSERT_TRUE(RayPlaneY({0, 38, -22}, {0, -38, 22}, 0, hit));
  ExpectVecNear(hit, {0, 0, 0});
  // From y = 5 down to 1 at 2 per unit takes t = 2, which moves z from 1 to 3.
  ASSERT_TRUE(RayPlaneY({1, 5, 1}, {0, -2, 1}, 1, hit));
  ExpectVecNear(hit, {1, 1, 3});
  ASSERT_TRUE(RayPlaneY({1, 0, 1}, {0, -1, 0}, 0, hit));  // starting on the plane
  ExpectVecNear(hit, {1, 0, 1});

  // A marker value, to show that a missed ray leaves the output untouched.
  hit = Vec3(7);
  EXPECT_FALSE(RayPlaneY({0, 5, 0}, {1, 0, 0}, 0, hit));   // parallel
  EXPECT_FALSE(RayPlaneY({0, 5, 0}, {0, 1, 0}, 0, hit));   // pointing away
  EXPECT_FALSE(RayPlaneY({0, 5, 0}, {0, 0, 0}, 0, hit));   // no direction
  EXPECT_EQ(hit, Vec3(7));
}

TEST(MathUtil, QuaternionBlendsTakeTheShorterArc) {
  const Quat a = EulerToQuat({0, 0, 0});
  const Quat b = EulerToQuat({0, 90, 0});
  for (auto blend : {QuatLerp, QuatSlerp}) {
    ExpectVecNear(Forward(blend(a, b, 0)), {0, 0, 1});
    ExpectVecNear(Forward(blend(a, b, 1)), {1, 0, 0});
    ExpectVecNear(Forward(blend(a, b, 2)), {1, 0, 0});  // clamped
    // Without flipping the sign, the blend would go the long way and face (-1, 0, -1) at its
    // middle.
    const Vec3 mid = Forward(blend(a, -b, 0.5f));       // -b is the same rotation
    ExpectVecNear(mid, glm::normalize(Vec3(1, 0, 1)));
  }
  EXPECT_NEAR(QuatAngle(a, b), 90, 1e-3);
  EXPECT_NEAR(QuatAngle(b, -b), 0, 1e-3);
  ExpectVecNear(Forward(RotateTowards(a, b, 30)), {0.5f, 0, std::sqrt(3.0f) / 2});
  ExpectVecNear(Forward(RotateTowards(a, b, 120)), {1, 0, 0});
}

// Rounding to one decimal comes before the trim, so 1.96 gives "2", and -0.04 must lose its minus
// sign too.
TEST(MathUtil, FormatTrimmedDropsAWholeNumbersDecimal) {
  struct Case {
    float v;
    const char* text;
  } const cases[] = {
      {0, "0"},      {3, "3"},       {999, "999"},   {2.5f, "2.5"},  {0.04f, "0"}, {-0.04f, "0"},
      {-2.5f, "-2.5"}, {1.96f, "2"}, {12.34f, "12.3"}, {0.1f, "0.1"},
  };
  for (const Case& c : cases) EXPECT_EQ(FormatTrimmed(c.v), c.text) << c.v;
  EXPECT_EQ(FormatTrimmed(std::numeric_limits<float>::quiet_NaN()), "NaN");
}

}  // namespace
}  // namespace ri
