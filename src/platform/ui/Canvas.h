#pragma once
// The root of a UI tree. Its object's children with a UIRect are laid out in
// canvas units: the reference resolution (1080 x 1920 portrait) scaled to the
// screen. With match 0 the canvas is always the reference width wide and its
// height follows the screen's aspect; with match 1 it is always the reference
// height high; in between the scale blends the two in log space.
//
// The host sets the screen size (pixels) every frame. The canvas's own
// object transform is not used: the canvas fills the screen, its rect's pivot
// is its centre, and a canvas point (x, y) is the screen pixel
// (x, y) x ScaleFactor().
//
// Drawing and hit testing walk the tree depth-first: a parent before its
// children, earlier siblings before later ones; later ones are on top. Canvases
// with a higher sort order are on top of lower ones.
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/ui/ScreenProjector.h"
#include "platform/ui/UIDrawItem.h"
#include "platform/ui/UITypes.h"

namespace ri {

class GameObject;
class UIRect;
class World;

class Canvas : public Component {
 public:
  Canvas();
  ~Canvas() override;
  std::string_view TypeName() const override { return "Canvas"; }

  // ---- settings ----
  // Canvas units of the reference screen; both > 0 (bad values are logged and
  // ignored).
  Vec2 ReferenceResolution() const { return reference_; }
  void SetReferenceResolution(Vec2 r);
  // 0 keeps the width, 1 keeps the height; clamped to 0..1.
  float MatchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m);
  // Pixels. Sizes below one pixel (a minimised window) keep the last size.
  Vec2 ScreenSize() const { return screen_; }
  void SetScreenSize(Vec2 px);
  // Pixels, bottom-left origin; the whole screen unless set. Always within
  // the screen.
  UIBox SafeArea() const;
  void SetSafeArea(const UIBox& px);
  void ClearSafeArea() { hasSafeArea_ = false; }
  // Higher draws on top and is hit first.
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order);

  // ---- scale and conversions ----
  // Pixels per canvas unit.
  float ScaleFactor() const { return scale_; }
  // Canvas size in canvas units (screen / scale).
  Vec2 Size() const { return screen_ / scale_; }
  Vec2 ScreenToCanvas(Vec2 px) const { return px / scale_; }
  Vec2 CanvasToScreen(Vec2 c) const { return c * scale_; }
  UIBox SafeAreaInCanvas() const { return SafeArea().Scaled(1.0f / scale_); }
  // A world point as a UI position: (its screen point - half the screen) /
  // the scale factor; canvas units from the canvas centre, whichever side the
  // canvas matches.
  Vec2 WorldToUI(const IScreenProjector& camera, const Vec3& world) const;
  // The inverse towards the ground: the UI position back to a screen point,
  // then the camera's ray through it to the plane y = 0. None when the ray
  // misses the plane.
  std::optional<Vec3> UIToWorld(const IScreenProjector& camera, Vec2 ui) const;

  // ---- text ----
  // Pixel size of a text; the host sets the real font measure, the default
  // is EstimateTextSize. An empty function restores the default.
  void SetTextMeasure(TextMeasureFn fn) { measure_ = std::move(fn); }
  Vec2 MeasureText(std::string_view text, float pixelSize, std::string_view font = {}) const;

  // ---- the tree ----
  // The UIRect on the canvas's object (added when the canvas is created).
  UIRect* RootRect() const;
  // Brings every shown rect of the tree up to date and applies layout groups.
  void UpdateLayout();
  // Appends the draw items of every shown graphic, in draw order, after
  // updating the layout. Items of fully transparent graphics are left out.
  void CollectDrawItems(std::vector<UIDrawItem>& out);
  // The top-most shown, enabled raycast-target graphic's rect at a screen
  // point, or null (rects on the way are brought up to date).
  UIRect* HitTest(Vec2 screenPoint);

  // Increments when the canvas size changes.
  uint64_t LayoutVersion() const { return layoutVersion_; }
  // Increments whenever a canvas is created, destroyed or re-sorted
  // (anywhere), so lists of canvases know to rebuild.
  static uint64_t RegistryVersion();

 protected:
  void OnCreate() override;

 private:
  void UpdateScale();
  void Walk(UIRect& r, UIRect* parent, float alpha, std::vector<UIDrawItem>* out);
  UIRect* HitWalk(UIRect& r, UIRect* parent, Vec2 canvasPoint);

  Vec2 reference_{1080, 1920};
  float match_ = 0;
  Vec2 screen_{1080, 1920};
  float scale_ = 1;
  bool hasSafeArea_ = false;
  UIBox safeArea_;
  int sortOrder_ = 0;
  TextMeasureFn measure_;
  uint64_t layoutVersion_ = 1;
};

// Every canvas of the world (shown or not), lowest sort order first, ties in
// creation order: the draw order. Appends to out.
void CollectCanvases(World& w, std::vector<Canvas*>& out);

// Creates an object with a Canvas and its root UIRect.
Canvas* CreateCanvas(World& w, std::string name, GameObject* parent = nullptr);

}  // namespace ri
