/*
 * Collects a canvas's draw items and checks their order, pixel rectangles, colours, clipping and
 * text sizes against hand-computed values. Tests build a small tree, call CollectDrawItems and
 * look items up by object name; the list is cleared before it is collected again. Text measuring
 * is checked with the built-in estimate and with a callback. The last test runs a busy scene and
 * uses an allocation counter to require that frames stop allocating once buffers have grown.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AllocCounter.h"
#include "UITestSupport.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UILayout.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

using namespace uitest;

// Keeps list order, so comparing the result checks draw order and missing or extra items at once.
std::vector<std::string> Names(const std::vector<UIDrawItem>& items) {
  std::vector<std::string> n;
  for (const UIDrawItem& i : items) n.push_back(i.source->Object().Name());
  return n;
}

// Returns the first item with that name, or null. The pointer refers into the vector, so it is
// stale once the list is cleared and collected again; look the item up anew after that.
const UIDrawItem* Find(const std::vector<UIDrawItem>& items, const std::string& name) {
  for (const UIDrawItem& i : items)
    if (i.source->Object().Name() == name) return &i;
  return nullptr;
}

TEST(UIDraw, ItemsInDrawOrderWithAlphaDownTheTree) {
  UIScene s({540, 960});
  s.Image("bg", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  UIImage* panel = s.Image("panel", nullptr, {0, 0}, {400, 400});
  // Group alpha multiplies down the tree along with an image's own alpha: icon gets 0.5 x 0.8 =
  // 0.4, and badge gets 0.5 x 0.5 = 0.25 from two nested groups.
  panel->Object().AddComponent<UIGroup>()->SetAlpha(0.5f);
  s.Image("icon", &panel->Object(), {0, 0}, {50, 50})->SetAlpha(0.8f);
  UIRect* sub = s.Rect("sub", &panel->Object(), {0, 0}, {50, 50});
  sub->Object().AddComponent<UIGroup>()->SetAlpha(0.5f);
  s.Image("badge", &sub->Object(), {0, 0}, {20, 20});
  s.Rect("label", &panel->Object(), {0, 0}, {200, 50})->Object().AddComponent<UIText>("Level 3")->SetFontSize(40);
  s.Image("hidden", nullptr, {0, 0}, {10, 10})->Object().SetActive(false);
  s.Image("disabled", nullptr, {0, 0}, {10, 10})->SetEnabled(false);
  UIRect* clear = s.Rect("clear", nullptr, {0, 0}, {10, 10});
  clear->Object().AddComponent<UIGroup>()->SetAlpha(0);
  // The image itself is opaque, but its parent's group alpha of 0 brings the product to 0 and it
  // is left out of the list.
  s.Image("ghost", &clear->Object(), {0, 0}, {10, 10});
  UIImage* top = s.Image("top", nullptr, {0, 0}, {10, 10});
  top->SetColor({1, 0, 0, 1});
  // The state tint multiplies the colour per channel: (1, 0, 0, 1) becomes (0.5, 0, 0, 1).
  top->SetStateTint({0.5f, 0.5f, 0.5f, 1});
  // Under a plain object: outside any canvas, never drawn.
  GameObject* loose = s.world.CreateObject("loose", s.Root());
  CreateUIObject(s.world, "stray", loose)->AddComponent<UIImage>();

  std::vector<UIDrawItem> items;
  s.canvas->CollectDrawItems(items);
  // Parents come before their children and siblings follow creation order, so badge, inside the
  // earlier sub, precedes label. The bare rects sub and clear have nothing to draw and yield no
  // item.
  EXPECT_EQ(Names(items), (std::vector<std::string>{"bg", "panel", "icon", "badge", "label", "top"}));
  ExpectBox(Find(items, "bg")->rect, {{0, 0}, {540, 960}}, 1e-3f, "full screen in pixels");
  EXPECT_FLOAT_EQ(Find(items, "panel")->color.a, 0.5f);
  EXPECT_FLOAT_EQ(Find(items, "icon")->color.a, 0.4f);
  EXPECT_FLOAT_EQ(Find(items, "badge")->color.a, 0.25f);
  EXPECT_EQ(Find(items, "top")->color, Vec4(0.5f, 0, 0, 1));
  const UIDrawItem* label = Find(items, "label");
  EXPECT_EQ(label->kind, UIDrawItem::Kind::text);
  EXPECT_EQ(label->text, "Level 3");
  EXPECT_FLOAT_EQ(label->fontPx, 20) << "40 canvas units at half scale";
  ExpectBox(label->rect, {{270 - 50, 480 - 12.5f}, {270 + 50, 480 + 12.5f}}, 1e-3f);

  EXPECT_EQ(Find(items, "top")->rotation, 0.0f);

  // Turned elements: bounds, centre, size and angle.
  s.Image("turned", nullptr, {100, 0}, {200, 100})->Object().SetLocalEuler({0, 0, 90});
  items.clear();
  s.canvas->CollectDrawItems(items);
  const UIDrawItem* turned = Find(items, "turned");
  EXPECT_NEAR(turned->rotation, 90, 1e-3f);
  ExpectVec(turned->center, {270 + 50, 480}, 1e-3f);
  ExpectVec(turned->size, {100, 50}, 1e-3f);
  ExpectBox(turned->rect, {{320 - 25, 480 - 50}, {320 + 25, 480 + 50}}, 1e-3f);
  // Takes the element out of the later lists, whose names are compared in full.
  turned->source->Object().SetActive(false);

  // Scale on a parent enlarges rects and fonts; hiding a parent hides all.
  panel->Object().SetLocalScale(2);
  items.clear();
  s.canvas->CollectDrawItems(items);
  // Canvas scale and object scale multiply: 40 x 0.5 x 2 = 40 for the font, and 400 x 0.5 x 2 =
  // 400 for the panel.
  EXPECT_FLOAT_EQ(Find(items, "label")->fontPx, 40);
  ExpectVec(Find(items, "panel")->rect.Size(), {400, 400}, 1e-3f);
  panel->Object().SetActive(false);
  items.clear();
  s.canvas->CollectDrawItems(items);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"bg", "top"}));
  s.canvas->Object().SetActive(false);
  items.clear();
  s.canvas->CollectDrawItems(items);
  EXPECT_TRUE(items.empty());
}

TEST(UIDraw, FillAmountAndClipping) {
  UIScene s;
  UIImage* bar = s.Image("bar", nullptr, {0, -500}, {600, 40});
  bar->SetFillMethod(UIImage::Fill::horizontal);
  bar->SetFillAmount(0.3f);
  UIImage* view = s.Image("view", nullptr, {0, 0}, {400, 400});  // 340..740 x 760..1160
  UIRect::Of(&view->Object())->SetClipsChildren(true);
  s.Image("inside", &view->Object(), {0, 150}, {100, 200});  // crosses the top edge
  // Spans y 510..610, wholly under the view's lower edge at 760, so it is dropped. The image above
  // spans 1010..1210 and is kept, with the clip box to cut it at 1160.
  s.Image("below", &view->Object(), {0, -400}, {100, 100});

  std::vector<UIDrawItem> items;
  s.canvas->CollectDrawItems(items);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"bar", "view", "inside"}));
  EXPECT_FLOAT_EQ(items[0].fill, 0.3f);
  // Clipping applies to the children of the element that asks for it, not to that element.
  EXPECT_FALSE(items[1].clipped);
  EXPECT_TRUE(items[2].clipped);
  ExpectBox(items[2].clip, {{340, 760}, {740, 1160}}, 1e-3f);

  bar->SetFillAmount(-2);  // nothing to show
  items.clear();
  s.canvas->CollectDrawItems(items);
  EXPECT_EQ(Names(items), (std::vector<std::string>{"view", "inside"}));
}

TEST(UIText, RenderedWidthFromTheCanvasMeasure) {
  UIScene s({540, 960});
  UIText* t = s.Rect("t", nullptr, {0, 0}, {400, 100})->Object().AddComponent<UIText>("Level 12");
  t->SetFontSize(40);
  // Without a callback a character counts as 0.55 of the font size: 0.55 x 40 x 8 = 176.
  EXPECT_NEAR(t->RenderedWidth(), 0.55f * 40 * 8, 1e-3f) << "canvas units at any screen scale";
  t->SetText("A\xC3\xB1");  // two characters, three bytes
  EXPECT_NEAR(t->RenderedWidth(), 0.55f * 40 * 2, 1e-3f);
  t->SetText("ab\ncdef");
  // Width is that of the longest line, four characters, and height is two lines of 40.
  ExpectVec(t->PreferredSize(), {0.55f * 40 * 4, 80}, 1e-3f);

  std::vector<float> sizes;
  // The callback works in pixels: it is asked at 40 x 0.5 = 20 and answers 60 for three
  // characters, which becomes 120 canvas units. It holds a reference to sizes, so it must be
  // removed before that vector goes away.
  s.canvas->SetTextMeasure([&](std::string_view text, float px, std::string_view) {
    sizes.push_back(px);
    return Vec2(px * float(text.size()), px);
  });
  t->SetText("abc");
  EXPECT_NEAR(t->RenderedWidth(), 120, 1e-3f);
  EXPECT_EQ(sizes, (std::vector<float>{20}));
  s.canvas->SetTextMeasure(nullptr);
  EXPECT_NEAR(t->RenderedWidth(), 0.55f * 40 * 3, 1e-3f);
}

TEST(UIDraw, SteadyFramesDoNotAllocate) {
  UIScene s({540, 960});
  s.Image("bg", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
  UIImage* view = s.Image("view", nullptr, {0, 0}, {800, 1000});
  auto* scroll = view->Object().AddComponent<UIScrollView>();
  UIRect* content = s.Rect("content", &view->Object(), {0, 0}, {0, 100}, {0, 1}, {1, 1}, {0.5f, 1});
  auto* grid = content->Object().AddComponent<UIGridLayout>();
  // Four cells and their gaps fit the 800 wide view (4 x 180 + 3 x 10 = 750), so 40 slots would
  // take ten rows, about 1890 units, well over the view's height of 1000.
  grid->cellSize = {180, 180};
  grid->spacing = {10, 10};
  grid->fitHeight = true;
  scroll->SetContent(content);
  int clicks = 0, scrolls = 0;
  scroll->onValueChanged.Add([&scrolls](Vec2) { ++scrolls; });
  for (int i = 0; i < 40; ++i) {
    UIImage* slot = s.Image("slot" + std::to_string(i), &content->Object(), {0, 0}, {10, 10});
    slot->Object().AddComponent<UIButton>()->onClick.Add([&clicks] { ++clicks; });
    s.Rect("n", &slot->Object(), {0, 0}, {160, 60})->Object().AddComponent<UIText>("Level " + std::to_string(i));
  }
  auto* slider = s.Image("slider", nullptr, {0, -800}, {600, 40})->Object().AddComponent<UISlider>();
  slider->onValueChanged.Add([](float) {});

  std::vector<UIDrawItem> items;
  // Room up front, so that growth of the test's own list is not counted as an allocation by the
  // UI.
  items.reserve(256);
  auto frame = [&](int i) {
    // Press, then drag the scroll view up a little every frame, hovering
    // over changing slots.
    s.events->SetPointer({{270, 300.0f + float(i)}, i == 0, true, false, UIPointer::kMouse});
    s.world.RunFrame(kDt);
    items.clear();
    s.canvas->CollectDrawItems(items);
    slider->SetValue(float(i % 10) / 10);
  };
  for (int i = 0; i < 30; ++i) frame(i);
  // Thirty frames of warm-up let buffers reach their size. Without a running drag the measured
  // frames would skip the scrolling path and prove little.
  ASSERT_TRUE(s.events->IsDragging());
  long allocations;
  {
    // The count is read inside the scope and checked after it, so that work done by the assertion
    // is not included.
    test::AllocCounter count;
    for (int i = 30; i < 90; ++i) frame(i);
    allocations = count.Count();
  }
  EXPECT_EQ(allocations, 0);
  // Hovering across the slots: enter and exit events, button states.
  s.Up({270, 390});
  // Proves that the sweep below changes targets: cells repeat every 95 pixels (190 x 0.5) and the
  // sweep covers 295.
  EXPECT_NE(HitName(s, {80, 700}), HitName(s, {80 + 5 * 59, 700}));
  EXPECT_EQ(HitName(s, {80, 700}).substr(0, 4), "slot");
  for (int i = 0; i < 5; ++i) s.Hover({float(80 + i), 700});
  {
    test::AllocCounter count;
    for (int i = 0; i < 60; ++i) {
      s.Hover({80 + 5.0f * float(i), 700});
      items.clear();
      s.canvas->CollectDrawItems(items);
    }
    allocations = count.Count();
  }
  EXPECT_EQ(allocations, 0);
  {
    test::AllocCounter count;  // the counter itself works
    // 200 characters do not fit a string's inline buffer, so this must allocate. It rules out that
    // the zeros above came from a counter that counts nothing.
    std::string grown(200, 'x');
    EXPECT_EQ(grown.size(), 200u);
    EXPECT_GT(count.Count(), 0);
  }
  EXPECT_GT(scrolls, 50);
  EXPECT_GT(items.size(), 20u) << "slots and their labels are drawn";
  // The press turned into a drag, so letting go over a slot is not a click.
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace ri
