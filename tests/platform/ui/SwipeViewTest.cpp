/*
 * Drives a four-page SwipeView by direct drag calls, by taps on its arrows and by pointer input,
 * and checks the page it lands on, the signals it raises and where the content rests. SwipeScene
 * builds the view, records both signals in lists and runs one frame so that the layout is measured
 * before a test begins. Time moves only through RunFrame, so the number of frames a drag lasts
 * sets its speed. The last tests cover the dots and the follower, which read their position from
 * the same view.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/SwipeView.h"
#include "platform/ui/UIButton.h"

namespace ri {
namespace {

using namespace uitest;

constexpr float kW = 400;  // page width

// A 400 x 400 viewport at the centre of the canvas over a strip of four
// pages anchored to its left edge.
struct SwipeScene : UIScene {
  SwipeView* view;
  UIRect* viewport;
  UIRect* content;
  std::vector<int> changes;
  std::vector<float> positions;
  explicit SwipeScene(float width = kW) {
    UIImage* v = Image("view", nullptr, {0, 0}, {width, 400});
    viewport = UIRect::Of(&v->Object());
    // With anchor and pivot both at the left edge, the anchored x is the offset of the strip from
    // the viewport's left side: 0 shows page 0, -400 page 1 and -1200 page 3.
    content = Rect("content", &v->Object(), {0, 0}, {4 * width, 400}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
    view = v->Object().AddComponent<SwipeView>();
    view->SetContent(content);
    view->pageCount = 4;
    view->swipeMinMagnitude = 60;
    view->swipeSpeed = 10;
    view->endDragThreshold = 12;
    view->velocityThreshold = 900;
    view->onPageChange.Add([this](int p) { changes.push_back(p); });
    view->onSwipe.Add([this](float f) { positions.push_back(f); });
    world.RunFrame(kDt);
  }
  // The lists the signals fill die before the world (a base member) tears
  // the view down, and a view hidden mid-swipe still reports where it lands.
  ~SwipeScene() {
    view->onSwipe.Clear();
    view->onPageChange.Clear();
  }
  // The signal handlers hold `this`, so a copied scene would leave them writing to the lists of
  // the first one.
  SwipeScene(const SwipeScene&) = delete;
  SwipeScene& operator=(const SwipeScene&) = delete;
  double Time() { return world.GetClock().unscaledTime; }
  void Settle() {
    // The limit of 240 frames, four seconds, keeps a swipe that never stops from hanging the test;
    // a check of the state afterwards then fails instead.
    for (int i = 0; i < 240 && view->state != SwipeView::State::stop; ++i) world.RunFrame(kDt);
  }
  // A drag of `pointer` units in `steps` frames, then the release.
  void DragBy(float pointer, int steps) {
    float p = 0;
    view->BeginDrag(p, Time());
    const float step = pointer / float(steps);
    for (int i = 0; i < steps; ++i) {
      world.RunFrame(kDt);
      p += step;
      view->Drag(step);
    }
    // BeginDrag got position 0, so p is the whole pointer travel. Both times come from the clock
    // that RunFrame advances: 60 steps make a drag of one second.
    view->EndDrag(p, step, Time());
    Settle();
  }
};

TEST(SwipeView, DragsAndArrowsLandOnWholePages) {
  struct Case {
    const char* what;
    int start;
    float pointer;  // pointer travel (the content follows at half of it)
    int steps;      // frames the drag lasts
    int page;
    std::vector<int> changes;
  };
  // Slow drags are decided by position: 1.5 pages of pointer move the content 0.75 page, past the
  // half, while 0.5 moves it 0.25 and it returns. The short flick moves the content only 0.1 page,
  // but 80 units in 4 frames is 1200 a second, above the velocityThreshold of 900. Flicks past
  // either end stay on their page and signal nothing.
  const Case cases[] = {
      {"slow quarter page left returns", 2, -0.5f * kW, 60, 2, {}},
      {"slow three quarters left pages on", 2, -1.5f * kW, 120, 3, {3}},
      {"slow three quarters right pages back", 2, 1.5f * kW, 120, 1, {1}},
      {"fast flick right on page 0 stays", 0, 0.75f * kW, 6, 0, {}},
      {"fast short flick left pages on", 1, -0.2f * kW, 4, 2, {2}},
      {"flick left on the last page stays", 3, -0.5f * kW, 4, 3, {}},
  };
  for (const Case& c : cases) {
    SwipeScene s;
    // SetPage must not raise onPageChange: the first case starts on page 2 and expects an empty
    // list.
    s.view->SetPage(c.start);
    s.DragBy(c.pointer, c.steps);
    EXPECT_EQ(s.view->currPage, c.page) << c.what;
    EXPECT_EQ(s.changes, c.changes) << c.what;
    EXPECT_NEAR(s.content->AnchoredPosition().x, -kW * float(c.page), 1e-3f) << c.what;
    EXPECT_EQ(s.view->state, SwipeView::State::stop) << c.what;
  }
}

TEST(SwipeView, ArrowPagesOnAndADragFinishesARunningSwipeFirst) {
  SwipeScene s;
  UIButton* left = s.Image("left", nullptr, {-300, 0}, {80, 80})->Object().AddComponent<UIButton>();
  UIButton* right = s.Image("right", nullptr, {300, 0}, {80, 80})->Object().AddComponent<UIButton>();
  s.view->SetArrows(left, right);
  s.view->SetPage(1);
  s.world.RunFrame(kDt);
  EXPECT_TRUE(left->Object().ActiveSelf());
  EXPECT_TRUE(right->Object().ActiveSelf());

  // The arrow sits 300 units right of the canvas centre at 540, hence x = 840 on a screen where
  // pixels and units agree.
  s.Tap({840, 960});  // the right arrow
  // The page change is signalled when the swipe starts, not when it lands: the state below is
  // still swipe.
  EXPECT_EQ(s.changes, std::vector<int>{2});
  EXPECT_EQ(s.view->state, SwipeView::State::swipe);
  s.world.RunFrame(kDt);
  EXPECT_FALSE(left->Object().ActiveSelf()) << "arrows hide while the view moves";
  EXPECT_FALSE(right->Object().ActiveSelf());
  const float mid = s.content->AnchoredPosition().x;
  EXPECT_LT(mid, -kW);
  EXPECT_GT(mid, -2 * kW);

  s.view->BeginDrag(0, s.Time());
  EXPECT_EQ(s.view->currPage, 2) << "the running swipe took its page";
  EXPECT_NEAR(s.content->AnchoredPosition().x, -2 * kW, 1e-3f) << "no half pages";
  EXPECT_EQ(s.view->state, SwipeView::State::drag);
  // No travel over a whole second gives no reason to turn the page, so the view stays on 2 and the
  // next tap leads to 3.
  s.view->EndDrag(0, 0, s.Time() + 1);
  s.Settle();
  s.Tap({840, 960});
  s.Settle();
  EXPECT_EQ(s.view->currPage, 3);
  s.world.RunFrame(kDt);
  EXPECT_TRUE(left->Object().ActiveSelf());
  EXPECT_FALSE(right->Object().ActiveSelf()) << "no right arrow on the last page";
}

TEST(SwipeView, PointerDragThroughTheEventSystem) {
  SwipeScene s;
  // Screen and canvas units agree at 1080 x 1920. Drag 500 px left slowly.
  s.Down({700, 960});
  for (int x = 690; x >= 200; x -= 10) s.Hold({float(x), 960});
  EXPECT_EQ(s.view->state, SwipeView::State::drag);
  // The pointer travels 500 px, but the drag only begins with the first hold at 690, so 490 count.
  // The content moves 245 of 400 units, past half a page. At 10 px a frame the speed is 600 a
  // second, under the threshold, so position decides.
  EXPECT_NEAR(s.content->AnchoredPosition().x, -0.5f * 490, 1e-3f) << "the content follows at half the pointer";
  s.Up({200, 960});
  s.Settle();
  EXPECT_EQ(s.view->currPage, 1);
  EXPECT_EQ(s.changes, std::vector<int>{1});
}

TEST(SwipeView, NoWidthNoDurationAndNoSpeedStayFinite) {
  // Not laid out yet: the position reads 0, never NaN.
  SwipeScene s(0);
  EXPECT_EQ(s.view->pageWidth, 0);
  EXPECT_EQ(s.view->Position(), 0);
  // Turning an offset into a page position would divide by the page width, which is still 0 here.
  s.view->Swipe(1);
  s.world.RunFrame(kDt);
  for (float f : s.positions) EXPECT_TRUE(std::isfinite(f));

  // The viewport gets its size: the width follows and the content snaps.
  s.viewport->SetWidth(300);
  s.content->SetWidth(1200);
  s.world.RunFrame(kDt);
  EXPECT_EQ(s.view->pageWidth, 300);
  EXPECT_NEAR(s.content->AnchoredPosition().x, -300.0f * float(s.view->currPage), 1e-3f);

  // A drag that begins and ends at one instant has speed 0: position decides.
  SwipeScene t;
  t.view->SetPage(1);
  t.view->BeginDrag(0, 5.0);
  t.view->Drag(-0.4f * kW);  // content -0.2 page
  // 0 means stay and 1 means the next page. The content has moved 80 units of 400 here; after the
  // second drag it has moved 240, and the answer changes.
  EXPECT_EQ(t.view->EndDirection(-0.4f * kW, 0, 5.0), 0);
  t.view->Drag(-0.8f * kW);  // content -0.6 page in all
  EXPECT_EQ(t.view->EndDirection(-1.2f * kW, 0, 5.0), 1);

  // A swipe speed of 0 would never arrive: it snaps at once.
  SwipeScene u;
  u.view->swipeSpeed = 0;
  u.view->Swipe(1);
  u.world.RunFrame(kDt);
  EXPECT_EQ(u.view->state, SwipeView::State::stop);
  EXPECT_EQ(u.view->currPage, 1);
}

TEST(SwipeView, LayoutChangeKeepsThePage) {
  SwipeScene s;
  s.view->SetPage(2);
  s.viewport->SetWidth(500);
  s.content->SetWidth(2000);
  s.world.RunFrame(kDt);
  EXPECT_EQ(s.view->pageWidth, 500);
  // Page 2 of the wider layout rests at -2 * 500. An offset kept from the old width, -800, would
  // show part of page 1.
  EXPECT_NEAR(s.content->AnchoredPosition().x, -1000, 1e-3f);
  EXPECT_FLOAT_EQ(s.view->Position(), 2);
}

TEST(SwipeDots, ColoursFollowThePosition) {
  const Vec4 on{1, 0, 0, 1}, off{0, 0, 1, 1};
  struct Case {
    float f;
    std::vector<float> redShare;  // per dot: 1 active .. 0 inactive
  };
  // With red 1 for active and 0 for inactive, the red channel is the active share itself. The
  // blend is not linear over the whole step: at 0.1 and 1.1 the nearest dot is still fully active,
  // and only at the half do two dots share.
  const Case cases[] = {
      {0, {1, 0, 0, 0}},   {0.1f, {1, 0, 0, 0}},     {0.5f, {0.5f, 0.5f, 0, 0}},
      {1.1f, {0, 1, 0, 0}}, {1.5f, {0, 0.5f, 0.5f, 0}}, {3, {0, 0, 0, 1}},
  };
  for (const Case& c : cases)
    for (int i = 0; i < 4; ++i)
      EXPECT_NEAR(SwipeDots::DotColor(i, c.f, on, off).r, c.redShare[size_t(i)], 1e-5f) << "f " << c.f << " dot " << i;
}

TEST(SwipeDots, MakesOneDotPerPageAndFollowersCopyTheContent) {
  SwipeScene s;
  GameObject* row = &s.Rect("dots", nullptr, {0, -300}, {200, 40})->Object();
  UIImage* first = s.Image("dot", row, {0, 0}, {30, 30});
  auto* dots = row->AddComponent<SwipeDots>();
  dots->swipView = s.view;
  dots->dotTemplate = first;
  dots->activeColor = {1, 1, 1, 1};
  dots->inactiveColor = {1, 1, 1, 0};
  // One dot exists already as the template, so the view's four pages need three copies from here.
  dots->copyDot = [&] { return s.Image("dot", row, {0, 0}, {30, 30}); };
  UIRect* layer = s.Rect("layer", nullptr, {0, 0}, {1600, 100}, {0, 0.5f}, {0, 0.5f}, {0, 0.5f});
  auto* follow = layer->Object().AddComponent<SwipeViewFollower>();
  follow->swipeView = s.view;
  follow->content = layer;
  s.world.RunFrame(kDt);
  ASSERT_EQ(dots->dots.size(), 4u);
  EXPECT_FLOAT_EQ(dots->dots[0]->Color().a, 1);
  EXPECT_FLOAT_EQ(dots->dots[1]->Color().a, 0);

  s.view->Swipe(1);
  s.world.RunFrame(kDt);
  // Compared in the middle of a swipe, where a follower that ran before the view's step would lag
  // by one frame's movement.
  EXPECT_FLOAT_EQ(layer->AnchoredPosition().x, s.content->AnchoredPosition().x) << "after the swipe step";
  s.Settle();
  s.world.RunFrame(kDt);
  EXPECT_FLOAT_EQ(dots->dots[1]->Color().a, 1);
  EXPECT_FLOAT_EQ(dots->dots[0]->Color().a, 0);
  EXPECT_FLOAT_EQ(layer->AnchoredPosition().x, -kW);
}

}  // namespace
}  // namespace ri
