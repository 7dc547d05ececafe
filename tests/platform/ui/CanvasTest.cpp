/*
 * Checks how a Canvas turns a screen size, a reference resolution and a match value into a scale,
 * and how that scale carries points between screen, canvas and world. The tests build a UIScene,
 * change the canvas through its setters and read the derived values straight back, without running
 * a frame. Two small projectors supply the world side: a flat one whose results can be worked out
 * by hand, and a perspective one for round trips. Bad input has to leave finite, usable values
 * behind.
 */
#include <cmath>
#include <limits>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/core/Log.h"

namespace ri {
namespace {

using namespace uitest;

struct ScaleCase {
  Vec2 screen;
  float match;
  float scale;
  Vec2 size;
};

TEST(Canvas, ScalesTheReferenceResolutionToTheScreen) {
  // Match 0 takes the width ratio, 1 the height ratio, and 0.5 their geometric mean. For 1280 x
  // 800 the ratios are about 1.185 and 0.417, whose mean is about 0.703, so the canvas is 1280 /
  // 0.703, or about 1821 units wide.
  const ScaleCase cases[] = {
      {{540, 960}, 0, 0.5f, {1080, 1920}},
      {{1080, 1920}, 0, 1, {1080, 1920}},
      {{1280, 800}, 0, 1280.0f / 1080, {1080, 675}},
      {{1280, 800}, 1, 800.0f / 1920, {3072, 1920}},
      {{1280, 800}, 0.5f, std::sqrt(1280.0f / 1080 * 800.0f / 1920), {1821.47f, 1138.42f}},
  };
  for (const ScaleCase& c : cases) {
    UIScene s(c.screen);
    s.canvas->SetMatchWidthOrHeight(c.match);
    const std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " match " +
                             std::to_string(c.match);
    EXPECT_NEAR(s.canvas->ScaleFactor(), c.scale, 1e-5f) << what;
    ExpectVec(s.canvas->Size(), c.size, 0.05f, what);
    // A full-screen element covers exactly the screen.
    UIRect* full = s.Rect("full", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    ExpectBox(full->ScreenBox(), {{0, 0}, c.screen}, 1e-2f, what);
    ExpectVec(s.canvas->ScreenToCanvas(c.screen * 0.5f), c.size * 0.5f, 0.05f, what);
  }
}

TEST(Canvas, SafeAreaDefaultsToTheScreenAndStaysInsideIt) {
  UIScene s({540, 960});
  ExpectBox(s.canvas->SafeArea(), {{0, 0}, {540, 960}}, 0);
  s.canvas->SetSafeArea({{0, 40}, {540, 900}});
  // At scale 0.5 a pixel is two canvas units, so the 40 px bottom inset becomes 80 and the top
  // edge at 900 becomes 1800.
  ExpectBox(s.canvas->SafeAreaInCanvas(), {{0, 80}, {1080, 1800}}, 1e-3f);
  // The edges are clamped one by one: -10 becomes 0, 600 becomes 540 and 1000 becomes 960, while
  // the 40 already inside the screen stays.
  s.canvas->SetSafeArea({{-10, 40}, {600, 1000}});
  ExpectBox(s.canvas->SafeArea(), {{0, 40}, {540, 960}}, 0);
  // A smaller screen must also cut the area that was set earlier, without a new SetSafeArea call.
  s.canvas->SetScreenSize({500, 900});
  ExpectBox(s.canvas->SafeArea(), {{0, 40}, {500, 900}}, 0);

  log::Capture cap;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  s.canvas->SetSafeArea({{0, nan}, {540, 900}});
  EXPECT_TRUE(cap.HasError("UI safe area is not a finite rectangle; using the whole screen"));
  ExpectBox(s.canvas->SafeArea(), {{0, 0}, {500, 900}}, 0);
}

TEST(Canvas, BadSizesKeepTheLastGoodOnes) {
  UIScene s({540, 960});
  log::Capture cap;
  s.canvas->SetReferenceResolution({0, 1920});
  EXPECT_TRUE(cap.HasError("UI reference resolution must be positive, got 0 x 1920; keeping 1080 x 1920"));
  EXPECT_EQ(s.canvas->ReferenceResolution(), Vec2(1080, 1920));
  // A minimised window reports 0 x 0: layout carries on at the last size.
  s.canvas->SetScreenSize({0, 0});
  EXPECT_EQ(s.canvas->ScreenSize(), Vec2(540, 960));
  // Still 540 / 1080: neither refused size has touched the scale.
  EXPECT_EQ(s.canvas->ScaleFactor(), 0.5f);
  s.canvas->SetMatchWidthOrHeight(std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(s.canvas->MatchWidthOrHeight(), 0.0f);
}

// A screen that shows the world's x and z as pixels.
struct FlatCamera : IScreenProjector {
  Vec2 WorldToScreen(const Vec3& w) const override { return {w.x, w.z}; }
  void ScreenRay(Vec2 s, Vec3& origin, Vec3& dir) const override {
    // From height 10 the ray reaches the ground at y = 0 only if it points down; `up` turns it
    // away.
    origin = {s.x, 10, s.y};
    dir = {0, up ? 1.0f : -1.0f, 0};
  }
  bool up = false;
};

// A perspective camera over the island, looking down at the origin.
struct PerspectiveCamera : IScreenProjector {
  explicit PerspectiveCamera(Vec2 screen) : screen(screen) {
    const Mat4 view = glm::lookAt(Vec3(0, 38, -22), Vec3(0), Vec3(0, 1, 0));
    const Mat4 proj = glm::perspective(glm::radians(45.0f), screen.x / screen.y, 0.3f, 1000.0f);
    viewProj = proj * view;
    inverse = glm::inverse(viewProj);
  }
  Vec2 WorldToScreen(const Vec3& w) const override {
    // Dividing by w gives -1 to 1 across the screen, which is shifted to 0 to 1 and scaled to
    // pixels. The look-at point gives 0 and so lands on half the screen.
    const Vec4 c = viewProj * Vec4(w, 1);
    return (Vec2(c) / c.w * 0.5f + 0.5f) * screen;
  }
  void ScreenRay(Vec2 s, Vec3& origin, Vec3& dir) const override {
    const Vec2 ndc = s / screen * 2.0f - 1.0f;
    // ScreenRay undoes WorldToScreen at two depths. Both unprojected points need their own
    // division by w before they can be subtracted to give the direction.
    const Vec4 n = inverse * Vec4(ndc, -1, 1);
    const Vec4 f = inverse * Vec4(ndc, 1, 1);
    origin = Vec3(n) / n.w;
    dir = glm::normalize(Vec3(f) / f.w - origin);
  }
  Vec2 screen;
  Mat4 viewProj, inverse;
};

TEST(Canvas, WorldToUIIsFromTheScreenCentreInCanvasUnits) {
  // Whichever side the canvas matches, the screen's top right corner is half
  // the canvas from its centre, so a mark placed there sits on the point.
  const struct {
    Vec2 screen;
    float match;
  } cases[] = {{{540, 960}, 0}, {{1280, 800}, 1}, {{1280, 800}, 0.5f}, {{480, 480}, 1}};
  for (const auto& c : cases) {
    UIScene s(c.screen);
    s.canvas->SetMatchWidthOrHeight(c.match);
    const std::string what = std::to_string(int(c.screen.x)) + "x" + std::to_string(int(c.screen.y)) + " match " +
                             std::to_string(c.match);
    FlatCamera cam;
    // FlatCamera reads x and z as pixels, so this world point is the top right corner. For 480 x
    // 480 at match 1 the scale is 0.25 and the expected offset is (960, 960).
    ExpectVec(s.canvas->WorldToUI(cam, {c.screen.x, 0, c.screen.y}), s.canvas->Size() * 0.5f, 1e-2f, what);
    ExpectVec(s.canvas->WorldToUI(cam, {c.screen.x * 0.5f, 5, c.screen.y * 0.5f}), {0, 0}, 1e-4f, what);
    const auto w = s.canvas->UIToWorld(cam, s.canvas->Size() * 0.5f);
    ASSERT_TRUE(w.has_value()) << what;
    ExpectVec({w->x, w->z}, c.screen, 1e-2f, what);
    EXPECT_NEAR(w->y, 0, 1e-5f) << what;
    cam.up = true;  // the ray never meets the ground
    EXPECT_FALSE(s.canvas->UIToWorld(cam, {0, 0}).has_value()) << what;
  }
}

TEST(Canvas, WorldAndUIRoundTrip) {
  for (Vec2 screen : {Vec2(540, 960), Vec2(1080, 1920), Vec2(1280, 800)}) {
    UIScene s(screen);
    s.canvas->SetMatchWidthOrHeight(screen.x > screen.y ? 1.0f : 0.0f);
    PerspectiveCamera cam(screen);
    ExpectVec(s.canvas->WorldToUI(cam, Vec3(0)), {0, 0}, 1e-3f, "the look-at point is the centre");
    for (Vec3 p : {Vec3(3, 0, 5), Vec3(-4, 0, -2), Vec3(6.5f, 0, 11)}) {
      // The points have y = 0 because UIToWorld answers with a point on the ground; a raised point
      // would not come back as itself.
      const auto back = s.canvas->UIToWorld(cam, s.canvas->WorldToUI(cam, p));
      ASSERT_TRUE(back.has_value());
      EXPECT_NEAR(glm::distance(*back, p), 0, 2e-3f) << screen.x << "x" << screen.y;
    }
  }
}

}  // namespace
}  // namespace ri
