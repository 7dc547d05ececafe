#include <gtest/gtest.h>

#include "UITestSupport.h"

namespace ri {
namespace {

using namespace uitest;

struct AnchorCase {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, pos, sizeDelta;
  UIBox want;  // in the parent's rect space (parent 400 x 300, pivot centre)
};

TEST(UIRect, AnchorAndPivotMaths) {
  const AnchorCase cases[] = {
      {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {10, 20}, {100, 50}, {{-40, -5}, {60, 45}}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -10}, {{-190, -145}, {190, 145}}},
      {"top-left corner", {0, 1}, {0, 1}, {0, 1}, {5, -5}, {50, 40}, {{-195, 105}, {-145, 145}}},
      {"bottom-right corner", {1, 0}, {1, 0}, {1, 0}, {-10, 10}, {60, 30}, {{130, -140}, {190, -110}}},
      {"left-stretched bar", {0, 0}, {0, 1}, {0, 0.5f}, {30, 0}, {60, 0}, {{-170, -150}, {-110, 150}}},
      {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {-40, 80}, {{-180, 60}, {180, 140}}},
      {"pivot at a corner", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {100, 50}, {{0, 0}, {100, 50}}},
      {"partly stretched", {0.25f, 0.5f}, {0.75f, 1}, {0, 0}, {0, 0}, {0, 0}, {{-100, 0}, {100, 150}}},
  };
  UIScene s;
  UIRect* parent = s.Rect("parent", nullptr, {0, 0}, {400, 300});
  for (const AnchorCase& c : cases) {
    UIRect* r = s.Rect(c.name, &parent->Object(), c.pos, c.sizeDelta, c.anchorMin, c.anchorMax, c.pivot);
    ExpectBox(r->RectInParent(), c.want, 1e-3f, c.name);
    ExpectVec(r->Size(), c.want.Size(), 1e-3f, c.name);
    // The parent sits at the canvas centre (540, 960) at scale 1.
    ExpectBox(r->CanvasBox(), {c.want.min + Vec2(540, 960), c.want.max + Vec2(540, 960)}, 1e-3f, c.name);
    ExpectBox(r->ScreenBox(), r->CanvasBox(), 1e-3f, c.name);
    // The local rect puts the pivot at the origin.
    ExpectVec(r->LocalRect().min, -r->Size() * c.pivot, 1e-3f, c.name);
  }
}

TEST(UIRect, SizeSettersKeepAnchors) {
  UIScene s;
  UIRect* parent = s.Rect("parent", nullptr, {0, 0}, {400, 300});
  UIRect* fill = s.Rect("fill", &parent->Object(), {0, 0}, {0, 0}, {0, 0}, {1, 1});
  fill->SetWidth(100);
  ExpectVec(fill->Size(), {100, 300}, 1e-4f);
  EXPECT_EQ(fill->SizeDelta(), Vec2(-300, 0));
  fill->SetSize({50, 60});
  ExpectVec(fill->Size(), {50, 60}, 1e-4f);

  // A timing bar: from the left edge, over the full height.
  UIRect* bar = s.Rect("bar", &parent->Object(), {0, 0}, {10, 10});
  bar->SetLeftStretch();
  bar->SetAnchoredX(400 * 0.25f);
  bar->SetWidth(400 * 0.5f);
  ExpectBox(bar->RectInParent(), {{-100, -150}, {100, 150}}, 1e-3f);
  parent->SetHeight(200);  // the bar follows the container's height
  ExpectBox(bar->RectInParent(), {{-100, -100}, {100, 100}}, 1e-3f);
}

TEST(UIRect, ObjectPositionFollowsAndDrivesTheRect) {
  UIScene s;
  // Anchored to the top edge of the canvas, 100 units below it.
  UIRect* r = s.Rect("top", nullptr, {0, -100}, {200, 100}, {0.5f, 1}, {0.5f, 1}, {0.5f, 1});
  EXPECT_NEAR(r->CanvasBox().max.y, 1820, 1e-3f);
  EXPECT_NEAR(r->Object().LocalPosition().y, 860, 1e-3f);  // from the canvas centre

  // A taller screen: the canvas grows to 1080 x 2400 and the rect keeps its
  // distance from the top; the object's local position is rewritten.
  s.canvas->SetScreenSize({540, 1200});
  EXPECT_NEAR(r->CanvasBox().max.y, 2300, 1e-3f);
  EXPECT_NEAR(r->Object().LocalPosition().y, 1100, 1e-3f);
  EXPECT_EQ(r->AnchoredPosition(), Vec2(0, -100));

  // Writing the object's local position moves the rect (z is kept).
  r->Object().SetLocalPosition({50, 800, 3});
  ExpectVec(r->AnchoredPosition(), {50, -400}, 1e-3f);
  EXPECT_NEAR(r->CanvasBox().max.y, 2000, 1e-3f);
  EXPECT_EQ(r->Object().LocalPosition().z, 3.0f);
  // A field set after such a write starts from it.
  r->SetAnchoredX(0);
  ExpectVec(r->AnchoredPosition(), {0, -400}, 1e-3f);

  // Tweens of the local position drive the rect.
  s.world.Tweens().MoveLocalY(&r->Object(), 500, 0.1f);
  for (int i = 0; i < 10; ++i) s.world.RunFrame(kDt);
  ExpectVec(r->AnchoredPosition(), {0, -700}, 1e-3f);
}

TEST(UIRect, ScaleAndRotationComeFromTheTransform) {
  UIScene s;
  UIRect* parent = s.Rect("parent", nullptr, {0, 0}, {400, 300});
  UIRect* child = s.Rect("child", &parent->Object(), {10, 20}, {100, 50});
  parent->Object().SetLocalScale(2);
  ExpectBox(child->CanvasBox(), {{540 - 80, 960 - 10}, {540 + 120, 960 + 90}}, 1e-3f);

  parent->Object().SetLocalScale(1);
  child->Object().SetLocalEuler({0, 0, 90});
  // 100 x 50 turned a quarter about its centre (the pivot).
  ExpectBox(child->RectInParent(), {{-15, -30}, {35, 70}}, 1e-3f);
  Vec2 c[4];
  child->CanvasCorners(c);
  ExpectVec(c[0], {540 + 10 + 25, 960 + 20 - 50}, 1e-3f, "bottom-left corner turned");
}

TEST(UIRect, ResultIsCachedUntilAnInputChanges) {
  UIScene s;
  UIRect* parent = s.Rect("parent", nullptr, {0, 0}, {400, 300});
  UIRect* child = s.Rect("child", &parent->Object(), {10, 20}, {100, 50});
  const uint64_t v = child->GeometryVersion();
  s.canvas->UpdateLayout();
  child->SetSizeDelta({100, 50});  // same value
  EXPECT_EQ(child->GeometryVersion(), v);

  parent->SetSizeDelta({500, 300});
  const uint64_t v2 = child->GeometryVersion();
  EXPECT_GT(v2, v);
  child->Object().SetLocalScale(0.5f);
  EXPECT_GT(child->GeometryVersion(), v2);
  ExpectVec(child->CanvasBox().Size(), {50, 25}, 1e-4f);
}

TEST(UIRect, PlacesItsPivotOnAScreenPoint) {
  UIScene s({540, 960});
  UIRect* parent = s.Rect("parent", nullptr, {100, -200}, {400, 300});
  parent->Object().SetLocalEuler({0, 0, 30});
  parent->Object().SetLocalScale(1.5f);
  UIRect* finger = s.Rect("finger", &parent->Object(), {0, 0}, {80, 80}, {1, 1}, {1, 1});
  finger->SetScreenPosition({123, 456});
  ExpectVec(finger->ScreenPosition(), {123, 456}, 1e-3f);
  EXPECT_TRUE(finger->ContainsScreenPoint({123, 456}));
}

TEST(UIRect, RectOutsideACanvasHasNoCanvas) {
  UIScene s;
  GameObject* loose = s.world.CreateObject("loose");
  UIRect* r = UIRect::Of(CreateUIObject(s.world, "r", loose));
  EXPECT_EQ(r->ParentRect(), nullptr);
  EXPECT_EQ(r->GetCanvas(), nullptr);
  ExpectVec(r->Size(), {100, 100}, 0);
  UIRect* in = s.Rect("in", nullptr, {0, 0}, {10, 10});
  EXPECT_EQ(in->GetCanvas(), s.canvas);
}

}  // namespace
}  // namespace ri
