/*
 * Feeds pointer positions and button edges to the event system one frame at a time and checks
 * which element reacts and how. A frame finds the topmost raycast target, and a press, release or
 * drag then goes to the button, slider or drag handler that the target belongs to. Tables of cases
 * build a fresh scene for each row, so a change made by one cannot leak into the next. Further
 * tests cover button states, drag thresholds, slider values, a press whose release was lost, and
 * two event systems in one world.
 */
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "UITestSupport.h"
#include "platform/components/UISystem.h"
#include "platform/input/Input.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

namespace ri {
namespace {

using namespace uitest;

// back: full screen; panel 400 x 400 at the centre with child 100 x 100 at its
// centre and child2 outside it on the right; top: a later sibling of panel,
// 200 x 200, right of the centre. Canvas at scale 1, centre (540, 960).
struct HitScene : UIScene {
  UIImage *back, *panel, *child, *child2, *top;
  // Creation order decides stacking, so top must be made after panel. In pixels panel covers x
  // 340..740, child 490..590, child2 790..890 and top 590..790, which makes (600, 960) lie on both
  // panel and top but not on child.
  HitScene() {
    back = Image("back", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    panel = Image("panel", nullptr, {0, 0}, {400, 400});
    child = Image("child", &panel->Object(), {0, 0}, {100, 100});
    child2 = Image("child2", &panel->Object(), {300, 0}, {100, 100});
    top = Image("top", nullptr, {150, 0}, {200, 200});
  }
};

// A null change leaves the scene as built, and an empty want means that nothing is hit.
struct HitCase {
  const char* name;
  std::function<void(HitScene&)> change;
  Vec2 point;
  const char* want;
};

TEST(UIEvents, HitTestsTopMostShownRaycastTarget) {
  const HitCase cases[] = {
      {"child over its parent", nullptr, {540, 960}, "child"},
      {"later sibling on top", nullptr, {600, 960}, "top"},
      {"parent where no child is", nullptr, {400, 800}, "panel"},
      {"full-screen back", nullptr, {5, 5}, "back"},
      {"transparent still catches", [](HitScene& s) { s.back->SetAlpha(0); }, {5, 5}, "back"},
      {"hidden sibling", [](HitScene& s) { s.top->Object().SetActive(false); }, {600, 960}, "panel"},
      {"not a raycast target", [](HitScene& s) { s.child->SetRaycastTarget(false); }, {540, 960}, "panel"},
      {"disabled image", [](HitScene& s) { s.child->SetEnabled(false); }, {540, 960}, "panel"},
      {"group not blocking",
       [](HitScene& s) { s.panel->Object().AddComponent<UIGroup>()->SetBlocksRaycasts(false); },
       {540, 960},
       "back"},
      {"child outside its parent", nullptr, {840, 960}, "child2"},
      {"clipped by its parent", [](HitScene& s) { UIRect::Of(&s.panel->Object())->SetClipsChildren(true); },
       {840, 960}, "back"},
      {"nothing outside the canvas", nullptr, {-5, 5}, ""},
      {"higher canvas on top",
       [](HitScene& s) {
         // Sort order outranks the tree: this image wins over the scene's own elements because its
         // whole canvas is above theirs.
         Canvas* c = CreateCanvas(s.world, "Overlay");
         c->SetSortOrder(5);
         CreateUIObject(s.world, "overlay", &c->Object())->AddComponent<UIImage>();
       },
       {540, 960},
       "overlay"},
      {"lower canvas underneath",
       [](HitScene& s) {
         // Same image at the same point, but on a canvas sorted below, so the scene's child still
         // wins.
         Canvas* c = CreateCanvas(s.world, "Under");
         c->SetSortOrder(-5);
         CreateUIObject(s.world, "under", &c->Object())->AddComponent<UIImage>();
       },
       {540, 960},
       "child"},
  };
  for (const HitCase& c : cases) {
    HitScene s;
    if (c.change) c.change(s);
    EXPECT_EQ(HitName(s, c.point), c.want) << c.name;
  }
}

TEST(UIEvents, HitTestFollowsRotation) {
  UIScene s;
  s.Image("diamond", nullptr, {0, 0}, {200, 200})->Object().SetLocalEuler({0, 0, 45});
  // Turned by 45 degrees, the square reaches 141.4 from its centre along the axes, so 120 to the
  // right is inside although the unturned half width is 100. A point is inside when |x| + |y| is
  // at most 141.4; the next one has 190.
  EXPECT_EQ(HitName(s, {540 + 120, 960}), "diamond");
  EXPECT_EQ(HitName(s, {540 + 95, 960 + 95}), "");  // inside the bounds, outside the turned square
}

TEST(UIEvents, PointerOverUI) {
  UIScene s;
  UIImage* panel = s.Image("panel", nullptr, {0, 0}, {400, 400});
  UIRect* label = s.Rect("label", nullptr, {0, 500}, {400, 100});
  label->Object().AddComponent<UIText>("Level 3");

  s.Hover({540, 960});
  EXPECT_TRUE(s.events->IsPointerOverUI(UIPointer::kMouse));
  // The pointer is the mouse here, so asking for finger 0 finds no match, even though the position
  // is over the panel.
  EXPECT_FALSE(s.events->IsPointerOverUI(0)) << "no such finger";
  s.Hover({100, 100});
  EXPECT_FALSE(s.events->IsPointerOverUI());
  s.Hover({540, 1460});
  EXPECT_FALSE(s.events->IsPointerOverUI()) << "labels do not catch the pointer";

  s.Frame({540, 960}, true, true, false, 3);
  EXPECT_TRUE(s.events->IsPointerOverUI(3));
  EXPECT_FALSE(s.events->IsPointerOverUI(UIPointer::kMouse));
  // The lifting frame still counts, so that code handling the release can tell it was over UI. One
  // frame later a finger is gone, while a mouse at the same place would still hover.
  s.Frame({540, 960}, false, false, true, 3);
  EXPECT_TRUE(s.events->IsPointerOverUI(3)) << "still over on the frame it lifts";
  s.Frame({540, 960}, false, false, false, 3);
  EXPECT_FALSE(s.events->IsPointerOverUI(3)) << "a finger that is not touching";

  s.Hover({540, 960});
  // No frame runs between these changes and the questions, so the answer must follow the present
  // state of the tree and not a result kept from the last frame.
  panel->SetRaycastTarget(false);
  EXPECT_FALSE(s.events->IsPointerOverUI());
  panel->SetRaycastTarget(true);
  panel->Object().SetActive(false);
  EXPECT_FALSE(s.events->IsPointerOverUI());
}

// A button 300 x 120 at the centre (390..690 x 900..1020) with a label that
// catches the pointer.
struct ButtonScene : UIScene {
  UIButton* button;
  UIImage* image;
  int clicks = 0;
  explicit ButtonScene(Vec2 screen = {1080, 1920}) : UIScene(screen) {
    image = Image("button", nullptr, {0, 0}, {300, 120});
    button = image->Object().AddComponent<UIButton>();
    // The listener keeps the address of this scene, so a ButtonScene must stay where it was built
    // and not be copied or moved.
    button->onClick.Add([this] { ++clicks; });
    UIRect* label = Rect("label", &image->Object(), {0, 0}, {200, 60});
    label->Object().AddComponent<UIText>("Retry")->SetRaycastTarget(true);
  }
};

// With sameFrame set, the press and the release share one frame at the first point and the rest of
// the path is ignored.
struct ClickCase {
  const char* name;
  std::vector<Vec2> path;  // down at the first point, held along the rest, up at the last
  bool sameFrame;
  std::function<void(ButtonScene&)> change;
  int want;
};

TEST(UIButton, ClickNeedsPressAndReleaseOnTheButton) {
  // The label covers y 930..990, so in and label land on it while in2 lands on the button's own
  // image. A click from in to in2 therefore starts and ends on different objects and must still
  // count, since both lead to the same button.
  const Vec2 in{540, 960}, in2{600, 1000}, label{560, 970}, out{540, 1300};
  const ClickCase cases[] = {
      {"down and up inside", {in, in2}, false, nullptr, 1},
      {"tap within one frame", {in}, true, nullptr, 1},
      {"pressed on its label", {label, label}, false, nullptr, 1},
      {"released outside", {in, out}, false, nullptr, 0},
      {"pressed outside, released inside", {out, in}, false, nullptr, 0},
      {"out and back in before release", {in, out, in2}, false, nullptr, 1},
      {"not interactable", {in, in}, false, [](ButtonScene& s) { s.button->SetInteractable(false); }, 0},
      {"group not interactable",
       {in, in},
       false,
       [](ButtonScene& s) { s.Root()->AddComponent<UIGroup>()->SetInteractable(false); },
       0},
      {"covered by a later sibling",
       {in, in},
       false,
       [](ButtonScene& s) { s.Image("cover", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1}); },
       0},
  };
  for (const ClickCase& c : cases) {
    ButtonScene s;
    if (c.change) c.change(s);
    if (c.sameFrame) {
      s.Frame(c.path[0], true, false, true);
    } else {
      s.Down(c.path.front());
      // Holds just the points between the first and the last; a path of two points has none.
      for (size_t i = 1; i + 1 < c.path.size(); ++i) s.Hold(c.path[i]);
      s.Up(c.path.back());
    }
    s.world.RunFrame(kDt);  // frames without new input do not repeat the release
    s.world.RunFrame(kDt);
    EXPECT_EQ(s.clicks, c.want) << c.name;
  }
}

TEST(UIButton, FullScreenButtonClicksEverywhere) {
  for (Vec2 screen : {Vec2(540, 960), Vec2(1280, 800)}) {
    UIScene s(screen);
    UIImage* img = s.Image("blocker", nullptr, {0, 0}, {0, 0}, {0, 0}, {1, 1});
    // Zero alpha hides the image but leaves it a raycast target, which is what an invisible
    // blocker needs.
    img->SetColor({0, 0, 0, 0});
    int clicks = 0;
    img->Object().AddComponent<UIButton>()->onClick.Add([&] { ++clicks; });
    // Position 0 and the last pixel, size minus 1, must both hit, so an edge that is off by one
    // would lose a click here.
    for (Vec2 p : {Vec2(0, 0), screen - Vec2(1), screen * 0.5f, Vec2(screen.x - 1, 0)}) s.Tap(p);
    EXPECT_EQ(clicks, 4) << screen.x;
  }
}

TEST(UIButton, TintsAndSpritesFollowTheState) {
  ButtonScene s;
  std::vector<UIButton::State> seen;
  s.button->onStateChanged.Add([&](UIButton::State st) { seen.push_back(st); });
  s.Hover({540, 960});
  EXPECT_EQ(s.image->StateTint(), s.button->tints.highlighted);
  s.Down({540, 960});
  EXPECT_EQ(s.image->StateTint(), s.button->tints.pressed);
  // Leaving while held shows normal. The release out there changes nothing further, which is why
  // the recorded list has a single normal between pressed and disabled.
  s.Hold({540, 1300});  // dragged off while held
  EXPECT_EQ(s.image->StateTint(), s.button->tints.normal);
  s.Up({540, 1300});
  s.button->SetInteractable(false);
  EXPECT_EQ(s.image->StateTint(), s.button->tints.disabled);
  using St = UIButton::State;
  EXPECT_EQ(seen, (std::vector<St>{St::highlighted, St::pressed, St::normal, St::disabled}));

  ButtonScene t;
  // Sprite swapping replaces the tint: the image shows texture 9 while pressed, its tint stays
  // white, and its own texture 7 is back after the release.
  t.button->transition = UIButton::Transition::spriteSwap;
  t.button->sprites.pressed = 9;
  t.image->SetTexture(7);
  t.Down({540, 960});
  EXPECT_EQ(t.image->Texture(), 9u);
  EXPECT_EQ(t.image->StateTint(), Vec4(1));
  t.Up({540, 960});
  EXPECT_EQ(t.image->Texture(), 7u);
}

// Records drag events as they come.
struct DragProbe : Component, UIDragHandler {
  // Values are copied out of the event so that they can be compared after the frame. In a scene at
  // scale 0.5 canvasDelta is twice delta.
  struct Ev {
    char kind;  // b(egin), d(rag), e(nd)
    Vec2 pos, delta, canvasDelta;
  };
  std::vector<Ev> evs;
  void OnBeginDrag(const UIPointerEvent& e) override { evs.push_back({'b', e.position, e.delta, e.canvasDelta}); }
  void OnDrag(const UIPointerEvent& e) override { evs.push_back({'d', e.position, e.delta, e.canvasDelta}); }
  void OnEndDrag(const UIPointerEvent& e) override { evs.push_back({'e', e.position, e.delta, e.canvasDelta}); }
};

TEST(UIEvents, DragStartsPastTheThresholdAndReportsDeltas) {
  UIScene s({540, 960});  // scale 0.5: a pixel is two canvas units
  UIImage* area = s.Image("area", nullptr, {0, 0}, {600, 600});
  auto* probe = area->Object().AddComponent<DragProbe>();
  s.Down({270, 480});
  s.Hold({275, 480});  // 5 px: not yet a drag
  EXPECT_TRUE(probe->evs.empty());
  // Now 15 pixels from the press, past the threshold. Begin and the first drag arrive in this one
  // frame, and the delta is counted from the previous position: 285 - 275 = 10, not 15.
  s.Hold({285, 480});
  s.Hold({295, 500});
  s.Hold({295, 500});  // no movement, no drag event
  // Movement on the releasing frame is not lost: a last drag of (5, 0) comes before the end event.
  s.Up({300, 500});
  ASSERT_EQ(probe->evs.size(), 5u);
  EXPECT_EQ(probe->evs[0].kind, 'b');
  EXPECT_EQ(probe->evs[1].kind, 'd');
  EXPECT_EQ(probe->evs[1].delta, Vec2(10, 0));
  EXPECT_EQ(probe->evs[1].canvasDelta, Vec2(20, 0));
  EXPECT_EQ(probe->evs[2].delta, Vec2(10, 20));
  EXPECT_EQ(probe->evs[3].kind, 'd');
  EXPECT_EQ(probe->evs[3].delta, Vec2(5, 0));
  EXPECT_EQ(probe->evs[4].kind, 'e');
  EXPECT_EQ(probe->evs[4].pos, Vec2(300, 500));

  // Hidden mid-drag: nothing more arrives.
  probe->evs.clear();
  s.Down({270, 480});
  s.Hold({300, 480});
  // Hiding the element cuts the drag off without an end event, so a handler cannot count on
  // OnEndDrag to clean up.
  area->Object().SetActive(false);
  s.Hold({320, 480});
  s.Up({320, 480});
  ASSERT_EQ(probe->evs.size(), 2u);
  EXPECT_EQ(probe->evs[1].kind, 'd');
}

TEST(UISlider, WholeNumbersRoundHalvesToEven) {
  // Halves go to the even neighbour, 3.5 to 4 but 2.5 to 2, and values outside 0..10 are clamped,
  // so 11 gives 10 and -1 gives 0.
  const std::pair<float, float> cases[] = {{3.5f, 4}, {2.5f, 2}, {7.49f, 7}, {11, 10}, {-1, 0}, {10, 10}};
  UIScene s;
  auto* slider = s.Rect("slider", nullptr, {0, 0}, {500, 40})->Object().AddComponent<UISlider>();
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  for (auto [in, want] : cases) {
    slider->SetValue(in);
    EXPECT_EQ(slider->Value(), want) << in;
  }
  slider->SetWholeNumbers(false);
  // Set before the listener is added, so this change is not among those recorded.
  slider->SetValue(3.5f);
  std::vector<float> changes;
  slider->onValueChanged.Add([&](float v) { changes.push_back(v); });
  slider->SetWholeNumbers(true);  // re-rounds: 3.5 -> 4
  slider->SetValue(4);            // no change
  slider->SetValue(std::numeric_limits<float>::quiet_NaN());
  // Silent, so 6 is missing from the list, yet it is the value that the lower maximum then cuts to
  // 5 with a notification.
  slider->SetValueWithoutNotify(6);
  slider->SetMaxValue(5);  // re-clamps: 6 -> 5
  EXPECT_EQ(changes, (std::vector<float>{4, 5}));
  EXPECT_EQ(slider->Value(), 5);
}

TEST(UISlider, PressAndDragSetTheValueAlongItsRect) {
  UIScene s;
  UIImage* track = s.Image("track", nullptr, {0, 0}, {500, 40});  // x 290..790
  auto* slider = track->Object().AddComponent<UISlider>();
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  UIRect* fill = s.Rect("fill", &track->Object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
  UIRect* handle = s.Rect("handle", &track->Object(), {0, 0}, {30, 0}, {0, 0}, {0, 1});
  slider->SetFillRect(fill);
  slider->SetHandleRect(handle);
  std::vector<float> changes;
  slider->onValueChanged.Add([&](float v) { changes.push_back(v); });

  // The value is the pointer's share of the track's width: 125 / 500 x 10 = 2.5, and the half goes
  // to the even 2. Pressing is enough to set it; no movement is needed.
  s.Down({290 + 125, 960});  // a quarter: 2.5, rounded to 2
  EXPECT_EQ(slider->Value(), 2);
  EXPECT_TRUE(slider->IsDragging());
  s.Hold({290 + 400, 975});
  EXPECT_EQ(slider->Value(), 8);
  // 110 pixels beyond the right end, so the value stops at 10. The release at the same place adds
  // no second change.
  s.Hold({900, 960});  // past the end
  s.Up({900, 960});
  EXPECT_EQ(slider->Value(), 10);
  EXPECT_FALSE(slider->IsDragging());
  EXPECT_EQ(changes, (std::vector<float>{2, 8, 10}));
  // At the maximum the fill ends at the track's right edge and the handle is centred on it, so
  // half the handle sticks out past the track.
  EXPECT_NEAR(fill->CanvasBox().max.x, 790, 1e-3f);
  EXPECT_NEAR(handle->CanvasBox().Center().x, 790, 1e-3f);

  slider->SetInteractable(false);
  // A tap at the left end would give 0 on a slider that accepts input.
  s.Tap({290, 960});
  EXPECT_EQ(slider->Value(), 10);
}

}  // namespace
}  // namespace ri

namespace ri {
namespace {

using namespace uitest;

TEST(UIButton, NewPressWithoutReleaseCancelsTheOldOne) {
  UIScene s;
  UIImage* a = s.Image("a", nullptr, {-300, 0}, {200, 200});
  UIImage* b = s.Image("b", nullptr, {300, 0}, {200, 200});
  int aClicks = 0, bClicks = 0;
  auto* ba = a->Object().AddComponent<UIButton>();
  ba->onClick.Add([&] { ++aClicks; });
  b->Object().AddComponent<UIButton>()->onClick.Add([&] {
    ++bClicks;
    // Hides the button's own parent in the middle of its click, so the event system has to finish
    // the frame with a target that is no longer shown.
    b->Object().Parent()->SetActive(false);  // a page closing itself
  });
  s.Frame({240, 960}, true, true, false, 0);
  EXPECT_EQ(ba->CurrentState(), UIButton::State::pressed);
  // The new press must reset the first button to normal at once; otherwise it would stay pressed
  // with no release to come.
  s.Frame({840, 960}, true, true, false, 1);  // another finger goes down, the first release was lost
  EXPECT_EQ(ba->CurrentState(), UIButton::State::normal);
  s.Frame({840, 960}, false, false, true, 1);
  s.world.RunFrame(kDt);
  EXPECT_EQ(aClicks, 0);
  EXPECT_EQ(bClicks, 1);
  EXPECT_FALSE(s.events->IsPointerOverUI(1));
}

// The host's pointer goes to one event system, so a second one in the world
// (a later scene's, a service page's) cannot deliver every click twice.
TEST(UISystemPointer, OnlyOneEventSystemDispatchesTheHostsPointer) {
  UIScene s;
  // Shares the world with the scene's own event system. If both were given the pointer, the single
  // click would be counted twice.
  s.world.CreateObject("SecondEventSystem")->AddComponent<UIEvents>();
  UIImage* img = s.Image("Button", nullptr, {0, 0}, {400, 200});
  int clicks = 0;
  img->Object().AddComponent<UIButton>()->onClick.Add([&] { ++clicks; });
  UISystem ui;
  InputState in;
  in.SetScreenSize(1080, 1920);
  // Press in one frame, release in the next. The button state is recorded before Feed passes it to
  // the world, and running the frame comes last so that the event system sees it.
  for (const bool down : {true, false}) {
    in.BeginFrame();
    in.MouseButton(down, {540, 960});
    ui.Feed(s.world, in, 1080, 1920);
    s.world.RunFrame(kDt);
  }
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace ri
