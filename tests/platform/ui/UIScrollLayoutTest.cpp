/*
 * Drives a scroll view with a scripted pointer and checks the boxes that layout groups give their
 * children. The scroll tests run frames, because dragging, coasting and change reports happen
 * there; the layout tests set fields on a group and read the boxes straight away, so a read has to
 * return the settled arrangement. ScrollScene gathers clicks and position reports through
 * listeners, while LayoutScene::Build makes the same four children under whichever group type a
 * test needs.
 */
#include <vector>

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIScrollView.h"

namespace ri {
namespace {

using namespace uitest;

// A 400 x 400 viewport at the centre (340..740 x 760..1160) over content 400
// x 1000 anchored to its top: 600 units hidden. A button sits at the top of
// the content.
struct ScrollScene : UIScene {
  UIScrollView* scroll;
  UIRect* content;
  UIButton* button;
  std::vector<Vec2> changes;
  int clicks = 0;
  ScrollScene() {
    UIImage* view = Image("view", nullptr, {0, 0}, {400, 400});
    scroll = view->Object().AddComponent<UIScrollView>();
    // Stretched across the view, so a width delta of 0 gives 400; with the pivot on the top edge,
    // a height change moves only the bottom edge.
    content = Rect("content", &view->Object(), {0, 0}, {0, 1000}, {0, 1}, {1, 1}, {0.5f, 1});
    scroll->SetContent(content);
    scroll->onValueChanged.Add([this](Vec2 n) { changes.push_back(n); });
    UIImage* b = Image("button", &content->Object(), {0, -10}, {300, 100}, {0.5f, 1}, {0.5f, 1});
    // With the pivot on the top edge, the offset of -10 puts the button's top at 1160 - 10 = 1150;
    // a centred pivot would make it span 1100..1200 and stick out of the view.
    UIRect::Of(&b->Object())->SetPivot({0.5f, 1});
    button = b->Object().AddComponent<UIButton>();
    button->onClick.Add([this] { ++clicks; });
  }
};

TEST(UIScrollView, NormalisedPositionAndItsChangeEvent) {
  ScrollScene s;
  EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1);  // at the top
  s.world.RunFrame(kDt);
  EXPECT_TRUE(s.changes.empty()) << "the first frame only records the position";

  s.scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(s.content->CanvasBox().min.y, 760, 1e-3f);  // bottom shown
  EXPECT_TRUE(s.changes.empty()) << "reported after the frame updates";
  s.world.RunFrame(kDt);
  s.world.RunFrame(kDt);
  ASSERT_EQ(s.changes.size(), 1u);
  EXPECT_FLOAT_EQ(s.changes[0].y, 0);

  s.scroll->SetVerticalNormalizedPosition(0.25f);
  // At 0.25 a quarter of the 600 hidden units lies below the view, so the content's bottom is at
  // 760 - 150 = 610.
  EXPECT_NEAR(s.content->CanvasBox().min.y, 760 - 0.25f * 600, 1e-3f);
  s.scroll->SetVerticalNormalizedPosition(2);  // clamped
  s.world.RunFrame(kDt);
  // The 0.25 position gets no report of its own: it was replaced before a frame ran, and a frame
  // reports only the position it finds.
  ASSERT_EQ(s.changes.size(), 2u);
  EXPECT_FLOAT_EQ(s.changes[1].y, 1);

  // Content shorter than the view is held at the top.
  s.content->SetHeight(300);
  s.world.RunFrame(kDt);
  EXPECT_NEAR(s.content->CanvasBox().max.y, 1160, 1e-3f);
  EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1);
}

TEST(UIScrollView, DragScrollsAndCancelsTheButtonPress) {
  ScrollScene s;
  s.scroll->inertia = false;
  s.world.RunFrame(kDt);
  s.Down({540, 1060});  // on the button (1050..1150)
  for (int y = 1070; y <= 1150; y += 10) s.Hold({540, float(y)});
  // The drag starts at 1070 (the threshold), so the content moved 80 up.
  EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1 - 80.0f / 600, 1e-4f);
  // The content carried the button up to 1130..1230, so 1150 still hits it and only the drag can
  // be the reason that no click follows.
  EXPECT_EQ(HitName(s, {540, 1150}), "button") << "released over the button";
  s.Up({540, 1150});
  EXPECT_EQ(s.clicks, 0);
  // There are nine held frames, 1070 to 1150, but the one that starts the drag moves nothing,
  // which leaves eight.
  EXPECT_EQ(s.changes.size(), 8u) << "one report per frame that moved";
  s.world.RunFrame(kDt);
  EXPECT_NEAR(s.scroll->VerticalNormalizedPosition(), 1 - 80.0f / 600, 1e-4f) << "no coasting without inertia";

  // Dragging past the top end is held at the end.
  s.scroll->SetVerticalNormalizedPosition(1);
  s.Down({540, 1000});
  for (int y = 990; y >= 800; y -= 10) s.Hold({540, float(y)});
  EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 1);
  s.Up({540, 800});

  // A tap without movement still clicks the button.
  s.Tap({540, 1100});
  EXPECT_EQ(s.clicks, 1);
}

TEST(UIScrollView, InertiaCoastsAndStops) {
  ScrollScene s;
  s.world.RunFrame(kDt);
  s.Down({540, 900});
  // Ten units a frame is 600 units a second, and the release comes after 90 units of scrolling,
  // near 1 - 90/600 = 0.85.
  for (int y = 910; y <= 1000; y += 10) s.Hold({540, float(y)});
  s.Up({540, 1000});
  const float released = s.scroll->VerticalNormalizedPosition();
  float last = released;
  int moving = 0;
  for (int i = 0; i < 300; ++i) {
    s.world.RunFrame(kDt);
    const float n = s.scroll->VerticalNormalizedPosition();
    EXPECT_LE(n, last + 1e-6f);
    moving += n < last;
    last = n;
  }
  EXPECT_GT(moving, 20) << "coasts for a while";
  EXPECT_GT(last, 0.0f) << "a slow drag stops before the end";
  EXPECT_LT(last, released - 0.1f);
  // The comparison is exact, so the velocity has to reach zero itself instead of shrinking without
  // end.
  EXPECT_EQ(s.scroll->Velocity(), Vec2(0));

  // A fast flick runs into the end and stops there.
  s.Down({540, 800});
  for (int y = 850; y <= 1100; y += 50) s.Hold({540, float(y)});
  s.Up({540, 1100});
  for (int i = 0; i < 120; ++i) s.world.RunFrame(kDt);
  EXPECT_FLOAT_EQ(s.scroll->VerticalNormalizedPosition(), 0);
  EXPECT_EQ(s.scroll->Velocity(), Vec2(0));
  EXPECT_FLOAT_EQ(s.changes.back().y, 0);
}

// ---- layout groups ----

struct LayoutScene : UIScene {
  UIRect* group;
  UIRect *a, *b, *c, *d;
  // A 400 x 600 group at the centre: its top-left corner is (-200, 300) in its
  // own space. a 100 x 50, b 200 x 80, c hidden, d ignored by the layout.
  template <class G>
  G* Build(Vec2 size) {
    group = Rect("group", nullptr, {0, 0}, size);
    G* g = group->Object().AddComponent<G>();
    a = Rect("a", &group->Object(), {0, 0}, {100, 50});
    b = Rect("b", &group->Object(), {0, 0}, {200, 80}, {0, 0}, {0, 0}, {0, 0});  // pivot kept
    c = Rect("c", &group->Object(), {0, 0}, {50, 50});
    c->Object().SetActive(false);
    d = Rect("d", &group->Object(), {0, 0}, {60, 60});
    d->SetIgnoreLayout(true);
    return g;
  }
};

TEST(UILayout, VerticalStacksShownChildren) {
  LayoutScene s;
  auto* v = s.Build<UIVerticalLayout>({400, 600});
  // The boxes below show the order as left, right, top, bottom: the inner area runs from x -190 to
  // 180 and from y -260 to 270, so centred children share the middle x of -5.
  v->padding = {10, 20, 30, 40};
  v->spacing = 5;
  v->childAlignH = UIHAlign::center;
  ExpectBox(s.a->RectInParent(), {{-55, 220}, {45, 270}}, 1e-3f, "a");
  // a ends at 220, so b starts 5 lower at 215; c is hidden and takes neither height nor spacing.
  ExpectBox(s.b->RectInParent(), {{-105, 135}, {95, 215}}, 1e-3f, "b");
  ExpectBox(s.d->RectInParent(), {{-30, -30}, {30, 30}}, 1e-3f, "ignored");

  v->childAlignV = UIVAlign::bottom;
  ExpectBox(s.b->RectInParent(), {{-105, -260}, {95, -180}}, 1e-3f, "b at the bottom");
  v->childAlignV = UIVAlign::top;
  v->controlChildWidth = true;
  ExpectBox(s.a->RectInParent(), {{-190, 220}, {180, 270}}, 1e-3f, "a at the inner width");

  s.c->Object().SetActive(true);  // shown again: joins after b
  ExpectBox(s.c->RectInParent(), {{-190, 80}, {180, 130}}, 1e-3f, "c");
  v->fitHeight = true;
  // The fitted height is both paddings, the three shown children and the two gaps, 260 in all; d
  // adds nothing.
  EXPECT_NEAR(s.group->Height(), 30 + 40 + 50 + 5 + 80 + 5 + 50, 1e-3f);
}

TEST(UILayout, HorizontalRowsAndAlignment) {
  LayoutScene s;
  auto* h = s.Build<UIHorizontalLayout>({600, 200});
  h->spacing = 10;
  h->childAlignV = UIVAlign::middle;
  ExpectBox(s.a->RectInParent(), {{-300, -25}, {-200, 25}}, 1e-3f, "a");
  ExpectBox(s.b->RectInParent(), {{-190, -40}, {10, 40}}, 1e-3f, "b");
  // The row is 100 + 10 + 200 = 310 wide, so aligned right it starts at 300 - 310 = -10.
  h->childAlignH = UIHAlign::right;
  ExpectBox(s.b->RectInParent(), {{100, -40}, {300, 40}}, 1e-3f, "b on the right");
  h->controlChildHeight = true;
  ExpectBox(s.a->RectInParent(), {{-10, -100}, {90, 100}}, 1e-3f, "a at the inner height");
}

TEST(UILayout, GridCellsAndFittedHeight) {
  struct Case {
    UIGridLayout::Constraint constraint;
    int count;
    float width;
    float wantHeight;
    Vec2 wantFifthTopLeft;  // from the grid's top-left, y down
  };
  using C = UIGridLayout::Constraint;
  // There are six cells each time. Four columns need 4 x 100 + 3 x 10 = 430, so a width of 429
  // leaves room for three. Two rows are 210 high and three rows 320.
  const Case cases[] = {
      {C::flexible, 0, 430, 210, {0, 110}},       // four columns fit exactly
      {C::flexible, 0, 429, 210, {110, 110}},     // three
      {C::fixedColumnCount, 2, 430, 320, {0, 220}},
      {C::fixedRowCount, 2, 430, 210, {110, 110}},  // three columns
  };
  for (const Case& c : cases) {
    UIScene s;
    UIRect* grid = s.Rect("grid", nullptr, {0, 0}, {c.width, 50});
    auto* g = grid->Object().AddComponent<UIGridLayout>();
    g->cellSize = {100, 100};
    g->spacing = {10, 10};
    g->constraint = c.constraint;
    g->constraintCount = c.count;
    g->fitHeight = true;
    std::vector<UIRect*> cells;
    for (int i = 0; i < 6; ++i) cells.push_back(s.Rect("cell", &grid->Object(), {0, 0}, {30, 30}));
    const std::string what = std::to_string(int(c.constraint)) + " " + std::to_string(c.width);
    EXPECT_NEAR(grid->Height(), c.wantHeight, 1e-3f) << what;
    const UIBox fifth = cells[4]->RectInParent();
    const Vec2 topLeft{-c.width / 2, c.wantHeight / 2};
    // Flips y, since the rects count upwards and the table counts down from the top edge.
    ExpectVec({fifth.min.x - topLeft.x, topLeft.y - fifth.max.y}, c.wantFifthTopLeft, 1e-3f, what);
    ExpectVec(fifth.Size(), {100, 100}, 1e-3f, what);
  }
}

TEST(UILayout, NestedFittingGroupsSettleInOnePass) {
  UIScene s;
  UIRect* outer = s.Rect("outer", nullptr, {0, 0}, {300, 10});
  auto* vo = outer->Object().AddComponent<UIVerticalLayout>();
  vo->fitHeight = true;
  UIRect* inner = s.Rect("inner", &outer->Object(), {0, 0}, {300, 10});
  auto* vi = inner->Object().AddComponent<UIVerticalLayout>();
  vi->fitHeight = true;
  vi->spacing = 5;
  s.Rect("x", &inner->Object(), {0, 0}, {100, 50});
  s.Rect("y", &inner->Object(), {0, 0}, {100, 50});
  UIRect* leaf = s.Rect("leaf", &outer->Object(), {0, 0}, {100, 30});
  std::vector<UIDrawItem> items;
  // One call has to settle both groups, the inner one first: it becomes 50 + 5 + 50 = 105 high,
  // and the outer 105 + 30 = 135. With the inner group's old height of 10 the outer would come out
  // at 40.
  s.canvas->CollectDrawItems(items);
  EXPECT_NEAR(inner->Height(), 105, 1e-3f);
  EXPECT_NEAR(outer->Height(), 135, 1e-3f);
  EXPECT_NEAR(leaf->RectInParent().max.y, 135.0f / 2 - 105, 1e-3f);
}

}  // namespace
}  // namespace ri
