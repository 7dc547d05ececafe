#pragma once
// A small UI scene for the UI tests: a world with one canvas of the default
// reference resolution and an event system, plus helpers to add elements and
// drive the pointer frame by frame.
#include <string>

#include <gtest/gtest.h>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIEvents.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri::uitest {

constexpr float kDt = 1.0f / 60.0f;

inline void ExpectVec(Vec2 got, Vec2 want, float tol, const std::string& what = {}) {
  EXPECT_NEAR(got.x, want.x, tol) << what;
  EXPECT_NEAR(got.y, want.y, tol) << what;
}

inline void ExpectBox(const UIBox& got, const UIBox& want, float tol, const std::string& what = {}) {
  ExpectVec(got.min, want.min, tol, what + " min");
  ExpectVec(got.max, want.max, tol, what + " max");
}

struct UIScene {
  World world;
  Canvas* canvas;
  UIEvents* events;

  explicit UIScene(Vec2 screen = {1080, 1920}) {
    canvas = CreateCanvas(world, "Canvas");
    canvas->SetScreenSize(screen);
    events = world.CreateObject("EventSystem")->AddComponent<UIEvents>();
  }

  GameObject* Root() { return &canvas->Object(); }

  // An element with a UIRect: anchors and pivot at the centre unless given.
  UIRect* Rect(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchorMin = Vec2(0.5f),
               Vec2 anchorMax = Vec2(0.5f), Vec2 pivot = Vec2(0.5f)) {
    GameObject* o = CreateUIObject(world, name, parent ? parent : Root());
    UIRect* r = UIRect::Of(o);
    r->SetAnchors(anchorMin, anchorMax);
    r->SetPivot(pivot);
    r->SetSizeDelta(size);
    r->SetAnchoredPosition(pos);
    return r;
  }

  // The same with an image (a raycast target).
  UIImage* Image(const std::string& name, GameObject* parent, Vec2 pos, Vec2 size, Vec2 anchorMin = Vec2(0.5f),
                 Vec2 anchorMax = Vec2(0.5f)) {
    UIRect* r = Rect(name, parent, pos, size, anchorMin, anchorMax);
    return r->Object().AddComponent<UIImage>();
  }

  // One frame with the pointer in the given state (pixels).
  void Frame(Vec2 pos, bool down, bool held, bool up, int finger = UIPointer::kMouse) {
    events->SetPointer({pos, down, held, up, finger});
    world.RunFrame(kDt);
  }
  void Hover(Vec2 pos) { Frame(pos, false, false, false); }
  void Down(Vec2 pos) { Frame(pos, true, true, false); }
  void Hold(Vec2 pos) { Frame(pos, false, true, false); }
  void Up(Vec2 pos) { Frame(pos, false, false, true); }
  void Tap(Vec2 pos) {
    Down(pos);
    Up(pos);
  }
};

// The name of the object under a screen point, or "" when nothing is hit.
inline std::string HitName(UIScene& s, Vec2 px) {
  UIRect* r = s.events->HitTest(px);
  return r ? r->Object().Name() : std::string();
}

}  // namespace ri::uitest
