#include <gtest/gtest.h>

#include "core/CoreTestSupport.h"
#include "services/SceneSwiftUI.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIImage.h"

namespace ri {
namespace {

using test::kDt;

struct FaderTest : test::CoreTest {
  World w;
  SceneSwiftUI* fader = nullptr;
  UIImage* img = nullptr;
  void SetUp() override {
    test::CoreTest::SetUp();
    w.BeginBatch();
    Canvas* canvas = CreateCanvas(w, "UICanvas");
    fader = BuildSceneFader(w, &canvas->Object());
    w.EndBatch();
    img = fader->background.Get();
    w.RunFrame(kDt);
  }
  struct Frame {
    float alpha;
    bool catches;
  };
  // Starts the fade after a frame (its first step runs at once with that
  // frame's time, as when a component starts it during its update) and
  // records the state after the start and after each following frame, until
  // it is transparent and lets touches through again.
  std::vector<Frame> Run(float outTime, float inTime, int maxFrames = 400) {
    std::vector<Frame> frames;
    fader->FadeOutFadeIn(outTime, inTime);
    frames.push_back({img->Alpha(), img->RaycastTarget()});
    for (int i = 0; i < maxFrames && (frames.back().alpha != 0 || frames.back().catches); ++i) {
      w.RunFrame(kDt);
      frames.push_back({img->Alpha(), img->RaycastTarget()});
    }
    return frames;
  }
};

TEST_F(FaderTest, CreatedTransparentAndNotCatchingTouches) {
  EXPECT_EQ(img->Color(), Vec4(0, 0, 0, 0));
  EXPECT_FALSE(img->RaycastTarget());
}

TEST_F(FaderTest, FadeOutReachesHalfDarkOnItsLastFrameThenFadesBackIn) {
  const auto frames = Run(0.8f, 0.4f);
  // The fade's first frame is the one that starts it; 0.8 s at 60 frames per
  // second is 48 frames.
  ASSERT_GE(frames.size(), 48u + 24u);
  EXPECT_NEAR(frames[0].alpha, 0.5f / 48, 1e-6f);
  for (int i = 0; i < 47; ++i) {
    EXPECT_LT(frames[size_t(i)].alpha, 0.5f) << i;
    EXPECT_TRUE(frames[size_t(i)].catches) << i;
  }
  EXPECT_EQ(frames[47].alpha, 0.5f);  // exactly, on the 48th frame
  EXPECT_TRUE(frames[47].catches);
  // Then 0.4 s in: 24 frames, ending at exactly 0 and letting touches through.
  for (int i = 48; i < 48 + 23; ++i) {
    EXPECT_GT(frames[size_t(i)].alpha, 0) << i;
    EXPECT_LT(frames[size_t(i)].alpha, frames[size_t(i - 1)].alpha) << i;
    EXPECT_TRUE(frames[size_t(i)].catches) << i;
  }
  EXPECT_EQ(frames[48 + 23].alpha, 0);
  EXPECT_FALSE(frames[48 + 23].catches);
  EXPECT_EQ(frames.size(), 72u);
}

TEST_F(FaderTest, NonPositiveTimesSetTheEndValueAtOnce) {
  struct Case {
    float out, in;
    int darkFrames;  // frames recorded at exactly 0.5
    size_t total;    // frames until transparent and not catching
  };
  const Case cases[] = {
      {0, 0, 1, 2},      // dark at once, clear at once on the next frame
      {-1, -2, 1, 2},
      {0, 0.4f, 1, 25},  // dark at once, then a normal 0.4 s (24-frame) fade-in
      {0.1f, 0, 1, 7},   // 6 frames out (the 6th at 0.5), then clear at once
  };
  for (const Case& c : cases) {
    const auto frames = Run(c.out, c.in);
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.size(), c.total) << c.out << " " << c.in;
    EXPECT_EQ(frames.back().alpha, 0) << c.out << " " << c.in;
    EXPECT_FALSE(frames.back().catches) << c.out << " " << c.in;
    for (const Frame& f : frames) EXPECT_TRUE(std::isfinite(f.alpha));
    int dark = 0;
    for (const Frame& f : frames) dark += f.alpha == 0.5f ? 1 : 0;
    EXPECT_EQ(dark, c.darkFrames) << c.out << " " << c.in;
  }
}

TEST_F(FaderTest, StopClearsAtOnceAndEndsTheFade) {
  fader->FadeOutFadeIn(0.8f, 0.4f);
  for (int i = 0; i < 10; ++i) w.RunFrame(kDt);
  EXPECT_GT(img->Alpha(), 0);
  EXPECT_TRUE(img->RaycastTarget());
  fader->Stop();
  EXPECT_EQ(img->Alpha(), 0);
  EXPECT_FALSE(img->RaycastTarget());
  for (int i = 0; i < 100; ++i) {
    w.RunFrame(kDt);
    EXPECT_EQ(img->Alpha(), 0);
  }
}

}  // namespace
}  // namespace ri
