/*
 * Exercises a path of cubic bezier segments through anchors: how it is measured, looped, edited
 * and saved. Most checks sample points by distance along the path and compare them with positions
 * known from simple shapes, such as straight lines and a near circle. Edits are checked by
 * building a fresh path from the final anchors and expecting the same handles and length, which
 * shows that nothing stale is kept. The JSON tests go both ways: good data must restore the path
 * exactly, and bad data must leave the target as it was.
 */
#include "platform/core/Bezier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/core/MathUtil.h"

namespace ri {
namespace {

// The tolerance applies to each axis on its own, not to the distance between the points.
void ExpectVecNear(const glm::vec3& a, const glm::vec3& b, float tol = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

// Four anchors on a circle of radius 5 about (1, 0, 2), as a loop.
BezierPath Circle() { return BezierPath({{6, 0, 2}, {1, 0, 7}, {-4, 0, 2}, {1, 0, -3}}, true); }

TEST(BezierPath, DefaultPathIsTwoAnchorsAroundTheCentre) {
  const BezierPath p = BezierPath::Default({1, 0, 3});
  EXPECT_EQ(p.AnchorCount(), 2);
  EXPECT_FALSE(p.IsClosed());
  EXPECT_EQ(p.ControlMode(), BezierControlMode::automatic);
  EXPECT_NEAR(p.Length(), 4, 1e-4);
  ExpectVecNear(p.PointAtDistance(2), {1, 0, 3});
  EXPECT_EQ(BezierPath().AnchorCount(), 2);
}

TEST(BezierPath, OpenPathGoesBackAndForth) {
  const BezierPath p = BezierPath::Default({0, 0, 0});  // (-2,0,0) .. (2,0,0), length 4
  // Distances repeat every 8 units, out and back. So 5 is one unit back from the far end (x = 1),
  // 403 = 50 * 8 + 3 lands at x = -2 + 3 = 1, and -1 mirrors to the same point as 1.
  struct Case {
    float d, x;
  } const cases[] = {{0, -2}, {1, -1}, {4, 2}, {5, 1}, {8, -2}, {9, -1}, {-1, -1}, {403, 1}};
  for (const Case& c : cases) ExpectVecNear(p.PointAtDistance(c.d), {c.x, 0, 0}, 1e-3f);
}

TEST(BezierPath, DistanceIsArcLengthNotCurveParameter) {
  // Uneven anchor spacing makes the bezier parameter run at uneven speed
  // along the line; distances must still be true lengths.
  const BezierPath p({{0, 0, 0}, {1, 0, 0}, {4, 0, 0}}, false);
  EXPECT_NEAR(p.Length(), 4, 1e-3);
  // The line starts at x = 0 and runs along x, so the point at distance d must have x = d.
  for (float d = 0; d <= 4; d += 0.25f) ExpectVecNear(p.PointAtDistance(d), {d, 0, 0}, 2e-3f);
}

TEST(BezierPath, ClosedPathLoopsThroughItsAnchors) {
  const BezierPath p = Circle();
  ASSERT_EQ(p.SegmentCount(), 4);
  const float len = p.Length();
  // Four bezier segments only approximate the circle, so the length may differ from its
  // circumference of about 31.4 by 5 percent.
  EXPECT_NEAR(len, 2 * kPi * 5, 0.05f * 2 * kPi * 5);
  for (int s = 0; s < 4; ++s) {
    ExpectVecNear(p.PointOnSegment(s, 0), p.Anchor(s));
    // The last segment ends at anchor 0, hence the wrap by 4.
    ExpectVecNear(p.PointOnSegment(s, 1), p.Anchor((s + 1) % 4));
  }
  for (float d = 0; d < len; d += len / 37) {
    ExpectVecNear(p.PointAtDistance(d + len), p.PointAtDistance(d), 1e-3f);
    // Negative distances wrap too, even several rounds back.
    ExpectVecNear(p.PointAtDistance(d - 3 * len), p.PointAtDistance(d), 2e-3f);
    EXPECT_NEAR(glm::length(p.PointAtDistance(d) - glm::vec3(1, 0, 2)), 5, 0.4f) << d;
  }
  // Just past the end comes round to the start, not back along the path.
  ExpectVecNear(p.PointAtDistance(len + 0.01f), p.PointAtDistance(0.01f), 1e-3f);
}

TEST(BezierPath, AutomaticHandlesAreSmoothAtEveryAnchor) {
  // At each anchor (interior ones of an open path, all of a loop) the two
  // handles line up through the anchor, so the path has no corner there.
  const BezierPath paths[] = {Circle(), BezierPath({{0, 0, 0}, {3, 0, 1}, {4, 0, 5}, {0, 0, 6}}, false)};
  for (const BezierPath& p : paths) {
    const int segs = p.SegmentCount();
    for (int i = 0; i < p.AnchorCount(); ++i) {
      if (!p.IsClosed() && (i == 0 || i == p.AnchorCount() - 1)) continue;
      // Each segment stores two handles: index 2s leaves its start anchor and 2s + 1 arrives at
      // its end. The incoming handle of anchor i therefore belongs to the segment before it; for
      // anchor 0 of a four-segment loop that is segment 3, index 7.
      const glm::vec3 in = p.Controls()[size_t(2 * ((i - 1 + segs) % segs) + 1)];
      const glm::vec3 out = p.Controls()[size_t(2 * i)];
      const glm::vec3 a = p.Anchor(i);
      EXPECT_NEAR(glm::length(glm::cross(glm::normalize(a - in), glm::normalize(out - a))), 0, 1e-4) << i;
      // A zero cross product also fits handles that fold back on each other. The positive dot
      // product rules that out.
      EXPECT_GT(glm::dot(a - in, out - a), 0) << i;
    }
  }
}

TEST(BezierPath, KeepsHeightAndOpensATwoAnchorLoop) {
  const BezierPath high({{0, 1.5f, 0}, {4, 1.5f, 0}, {4, 1.5f, 4}}, false);
  for (float d = 0; d < high.Length(); d += 0.3f) EXPECT_NEAR(high.PointAtDistance(d).y, 1.5f, 1e-5);
  // Two anchors as a loop would double back on itself; it opens into an oval.
  const BezierPath loop({{-2, 0, 0}, {2, 0, 0}}, true);
  EXPECT_EQ(loop.SegmentCount(), 2);
  EXPECT_GT(std::abs(loop.PointAtDistance(loop.Length() * 0.25f).z), 0.5f);
  // A negative product means that the quarter points lie on opposite sides of the x axis.
  EXPECT_LT(loop.PointAtDistance(loop.Length() * 0.25f).z * loop.PointAtDistance(loop.Length() * 0.75f).z, 0);
}

TEST(BezierPath, FreeHandlesStayUntilSwitchedBackToAutomatic) {
  BezierPath p({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false);
  const std::vector<glm::vec3> autoControls = p.Controls();
  EXPECT_FALSE(p.SetControl(0, 0, {0, 0, 3}));  // automatic handles are not set by hand
  p.SetControlMode(BezierControlMode::free);
  EXPECT_EQ(p.Controls(), autoControls);  // switching to free keeps them
  ASSERT_TRUE(p.SetControl(0, 0, {0, 0, 3}));
  EXPECT_EQ(p.Controls()[0], glm::vec3(0, 0, 3));
  // An open path with three anchors has only segments 0 and 1.
  EXPECT_FALSE(p.SetControl(2, 0, {0, 0, 0}));
  // A free anchor carries its handles along.
  p.SetAnchor(0, {1, 0, 0});
  EXPECT_EQ(p.Controls()[0], glm::vec3(1, 0, 3));
  p.SetControlMode(BezierControlMode::automatic);
  const BezierPath fresh({{1, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false);
  // Going back to automatic drops the handle set by hand and derives all of them from the anchors,
  // including the moved one.
  EXPECT_EQ(p.Controls(), fresh.Controls());
  EXPECT_FLOAT_EQ(p.Length(), fresh.Length());
}

TEST(BezierPath, MovingAnAutomaticAnchorReshapesAndRelengths) {
  BezierPath p({{0, 0, 0}, {4, 0, 0}, {8, 0, 0}}, false);
  EXPECT_NEAR(p.Length(), 8, 1e-3);
  p.SetAnchor(2, {4, 0, 4});
  const BezierPath fresh({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false);
  // Moving one anchor must give the same handles as building the path anew, also for the
  // neighbouring segment.
  EXPECT_EQ(p.Controls(), fresh.Controls());
  EXPECT_FLOAT_EQ(p.Length(), fresh.Length());
  ExpectVecNear(p.PointAtDistance(p.Length()), {4, 0, 4});
  // The valid indices are 0 to 2.
  p.SetAnchor(7, {9, 9, 9});  // ignored
  EXPECT_EQ(p.AnchorCount(), 3);
}

TEST(BezierPath, ClosingAndOpening) {
  for (BezierControlMode mode : {BezierControlMode::automatic, BezierControlMode::free}) {
    BezierPath p({{0, 0, 0}, {4, 0, 0}, {4, 0, 4}}, false, mode);
    const float open = p.Length();
    p.SetClosed(true);
    EXPECT_EQ(p.SegmentCount(), 3);
    // Closing adds a third segment, from the last anchor back to the first, so there are 3 * 2
    // handles. Opening again leaves 2 * 2.
    EXPECT_EQ(p.Controls().size(), 6u);
    // The closing segment spans (4,0,4) to (0,0,0), about 5.66 in a straight line, so the length
    // must grow by more than 4.
    EXPECT_GT(p.Length(), open + 4);
    p.SetClosed(false);
    EXPECT_EQ(p.Controls().size(), 4u);
    // Automatic handles must return to the same length. In free mode a difference of up to one
    // unit is accepted.
    EXPECT_NEAR(p.Length(), open, mode == BezierControlMode::automatic ? 1e-4f : 1.0f);
  }
}

TEST(BezierPath, TooFewAnchors) {
  const BezierPath none({}, false);
  EXPECT_EQ(none.AnchorCount(), 0);
  EXPECT_EQ(none.Length(), 0);
  // With no anchors there is no point to return, so the origin stands in. With one anchor, every
  // distance gives that anchor.
  EXPECT_EQ(none.PointAtDistance(3), glm::vec3(0));
  for (bool closed : {false, true}) {
    const BezierPath one({{2, 0, 5}}, closed);
    EXPECT_EQ(one.SegmentCount(), 0);
    EXPECT_EQ(one.PointAtDistance(3), glm::vec3(2, 0, 5));
  }
  const BezierPath p = Circle();
  // A distance that is not finite cannot be wrapped into the path's length and falls back to the
  // first anchor.
  EXPECT_EQ(p.PointAtDistance(std::numeric_limits<float>::quiet_NaN()), p.Anchor(0));
  EXPECT_EQ(p.PointAtDistance(std::numeric_limits<float>::infinity()), p.Anchor(0));
}

TEST(BezierPath, JsonRebuildsTheSamePath) {
  BezierPath free({{0, 0, 0}, {4, 0, 0.1f}, {4, 0, 4}}, false);
  free.SetControlMode(BezierControlMode::free);
  // A handle moved by hand, so that this case fails if loading recomputes the handles instead of
  // reading them.
  free.SetControl(1, 1, {6, 0, 3.3f});
  const BezierPath cases[] = {Circle(), BezierPath::Default({0.12f, 0, -3}), free,
                              BezierPath({{1, 0, 1}, {2, 0, 2}, {3, 0, 1}}, true, BezierControlMode::free)};
  for (const BezierPath& p : cases) {
    const Json j = p.ToJson();
    BezierPath back;
    std::string error;
    ASSERT_TRUE(BezierPath::FromJson(j, back, &error)) << error;
    EXPECT_EQ(back.Anchors(), p.Anchors());
    // Exact comparison on purpose: floats must survive saving and loading bit for bit, not just
    // closely.
    EXPECT_EQ(back.Controls(), p.Controls());
    EXPECT_EQ(back.IsClosed(), p.IsClosed());
    EXPECT_EQ(back.ControlMode(), p.ControlMode());
    EXPECT_EQ(back.Length(), p.Length());
    EXPECT_EQ(back.PointAtDistance(2.7f), p.PointAtDistance(2.7f));
    // Also through text, the way it is saved inside a level.
    Json reread;
    ASSERT_TRUE(ParseJson(WriteJson(j), reread));
    BezierPath fromText;
    ASSERT_TRUE(BezierPath::FromJson(reread, fromText, &error)) << error;
    EXPECT_EQ(fromText.Controls(), p.Controls());
    EXPECT_EQ(WriteJson(fromText.ToJson()), WriteJson(j));
  }
  const std::string text = WriteJson(BezierPath::Default({0.12f, 0, 0}).ToJson());
  // The first default anchor lies 2 units left of the centre: 0.12 - 2 = -1.88.
  EXPECT_NE(text.find("\"x\":-1.88"), std::string::npos) << text;  // floats in their short form
  EXPECT_NE(text.find("\"controlMode\":\"automatic\""), std::string::npos) << text;
}

TEST(BezierPath, JsonWithOptionalFieldsLeftOut) {
  Json j;
  ASSERT_TRUE(ParseJson(R"({"anchors":[{"x":0,"y":0,"z":0},{"x":3,"y":0,"z":0}]})", j));
  // Starts as a closed path with four anchors, so the checks show that fields left out take their
  // defaults rather than the target's old values.
  BezierPath p = Circle();
  ASSERT_TRUE(BezierPath::FromJson(j, p));
  EXPECT_EQ(p.AnchorCount(), 2);
  EXPECT_FALSE(p.IsClosed());
  EXPECT_EQ(p.ControlMode(), BezierControlMode::automatic);
  EXPECT_NEAR(p.Length(), 3, 1e-4);
}

TEST(BezierPath, MalformedJsonIsRefusedAndLeavesThePath) {
  // Each text is valid JSON, so the refusal has to come from FromJson and not from the parser. The
  // number 1e300 fits a double but is beyond the range of a float.
  const char* const cases[] = {
      R"([1,2,3])",
      R"({})",
      R"({"anchors":{"x":0}})",
      R"({"anchors":[{"x":0,"y":0}]})",
      R"({"anchors":[{"x":"0","y":0,"z":0}]})",
      R"({"anchors":[[0,0,0]]})",
      R"({"anchors":[{"x":1e300,"y":0,"z":0}]})",
      R"({"anchors":[], "closed":"yes"})",
      R"({"anchors":[], "controlMode":"manual"})",
      R"({"anchors":[], "controlMode":1})",
      // Free handles must be there, two per segment.
      R"({"anchors":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0}], "controlMode":"free"})",
      R"({"anchors":[{"x":0,"y":0,"z":0},{"x":1,"y":0,"z":0}], "controlMode":"free",
          "controls":[{"x":0,"y":0,"z":0}]})",
  };
  const BezierPath original = Circle();
  for (const char* text : cases) {
    Json j;
    ASSERT_TRUE(ParseJson(text, j)) << text;
    BezierPath p = original;
    std::string error;
    EXPECT_FALSE(BezierPath::FromJson(j, p, &error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // The target is a copy of a valid path, which exposes a load that writes some fields before it
    // finds the error.
    EXPECT_EQ(p.Anchors(), original.Anchors()) << text;
  }
  Json huge;
  huge["anchors"] = Json::array();
  // The <= makes one anchor more than the limit, the smallest count that must be refused.
  for (int i = 0; i <= BezierPath::kMaxAnchors; ++i) huge["anchors"].push_back({{"x", i}, {"y", 0}, {"z", 0}});
  BezierPath p = original;
  EXPECT_FALSE(BezierPath::FromJson(huge, p));
  EXPECT_EQ(p.AnchorCount(), 4);
}

}  // namespace
}  // namespace ri
