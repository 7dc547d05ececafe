#pragma once
// A rectangle of the UI, laid out against its parent's rectangle.
//
// Units are canvas units (the canvas's reference resolution, 1080 wide by
// default); screen values are pixels, origin bottom-left, y up.
//   anchors       0..1 of the parent rect; they fix an anchor rectangle
//   size          anchor rectangle's size + sizeDelta
//   pivot         0..1 of the own rect; the point the rect is placed, scaled
//                 and rotated about
//   anchoredPosition  the pivot's offset from the anchor reference point (the
//                 point of the anchor rectangle at the pivot's fractions)
// Scale and rotation are the object's local transform.
//
// The object's local position is kept equal to the pivot's position in the
// parent's rect space (parent pivot at the origin, z kept). Writing the
// object's local position (tweens do) moves the rect; the rect writes it back
// when the parent resizes. Inside a canvas whose object stays at the origin,
// an element's world position is therefore its position in canvas units from
// the canvas centre.
//
// Geometry is computed on demand and cached: a rect recomputes only when its
// fields, its transform or its parent's result changed, and every query
// brings the rects above it up to date first, so reads are always current.
// The parent rect is the direct parent object's UIRect. An object whose parent
// has none (and that carries no Canvas) is laid out against an empty rect at
// the origin and is never drawn or hit.
#include <string>

#include "platform/scene/Component.h"
#include "platform/ui/UITypes.h"

namespace ri {

class Canvas;
class GameObject;
class UIGraphic;
class UIGroup;
class UILayoutGroup;
class World;

class UIRect final : public Component {
 public:
  std::string_view TypeName() const override { return "UIRect"; }

  // The UIRect of an object, or null.
  static UIRect* Of(const GameObject* o);

  // ---- fields ----
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 SizeDelta() const { return sizeDelta_; }
  // Reflects writes to the object's local position.
  Vec2 AnchoredPosition();

  void SetAnchorMin(Vec2 a);
  void SetAnchorMax(Vec2 a);
  void SetAnchors(Vec2 min, Vec2 max);
  void SetPivot(Vec2 p);
  void SetAnchoredPosition(Vec2 p);
  void SetAnchoredX(float x);
  void SetAnchoredY(float y);
  void SetSizeDelta(Vec2 d);
  // Rect size with the current anchors (sets sizeDelta from the parent size).
  void SetSize(Vec2 s);
  void SetWidth(float w);
  void SetHeight(float h);
  // Anchors 0..1 on both axes, sizeDelta and anchoredPosition 0: fills the
  // parent.
  void SetStretchAll();
  // Anchored to the parent's left edge and stretched over its full height:
  // anchors (0, 0)-(0, 1), pivot (0, 0.5), sizeDelta.y 0. Then anchored x is
  // the distance from the left edge and the width is sizeDelta.x.
  void SetLeftStretch();

  // Descendants are drawn and hit only inside this rect.
  bool ClipsChildren() const { return clipsChildren_; }
  void SetClipsChildren(bool on);
  // Layout groups of the parent leave this rect alone.
  bool IgnoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool on);

  // ---- results (brought up to date first) ----
  Vec2 Size();
  float Width() { return Size().x; }
  float Height() { return Size().y; }
  // The rect in its own space: pivot at the origin, min = -size x pivot.
  UIBox LocalRect();
  // The rect in its parent's rect space (transform applied; axis-aligned
  // bounds when rotated).
  UIBox RectInParent();
  // Axis-aligned bounds in canvas units (origin canvas bottom-left) and in
  // screen pixels.
  UIBox CanvasBox();
  UIBox ScreenBox();
  // Corners bottom-left, bottom-right, top-right, top-left.
  void CanvasCorners(Vec2 out[4]);
  void ScreenCorners(Vec2 out[4]);
  // The pivot point in canvas units and in screen pixels.
  Vec2 CanvasPosition();
  Vec2 ScreenPosition();
  // Moves the rect so its pivot lands on the point (finger images).
  void SetCanvasPosition(Vec2 canvasPoint);
  void SetScreenPosition(Vec2 screenPoint);
  // A screen point in the own rect space; false when the rect is collapsed
  // (zero scale).
  bool ScreenToLocal(Vec2 screenPoint, Vec2& local);
  bool CanvasToLocal(Vec2 canvasPoint, Vec2& local);
  bool ContainsScreenPoint(Vec2 screenPoint);
  // Local (own space) to canvas units.
  const Mat4& CanvasMatrix();
  // The clip box in canvas units set by rects above; false when unclipped.
  bool ClipBox(UIBox& out);

  // The canvas this rect belongs to (null outside any canvas).
  Canvas* GetCanvas();
  UIRect* ParentRect() const;
  // Increments whenever the computed geometry changes.
  uint64_t GeometryVersion();

  // Brings this rect (and the ones above) up to date.
  void Refresh();

 private:
  friend class Canvas;
  friend class UILayoutGroup;
  friend class UIEvents;
  friend class UIGraphic;
  friend class UIGroup;
  friend class UIVerticalLayout;
  friend class UIHorizontalLayout;
  friend class UIGridLayout;

  // The UI components on this object, rescanned when its component list
  // changes.
  struct Parts {
    Canvas* canvas = nullptr;
    UIGraphic* graphic = nullptr;
    UIGroup* group = nullptr;
    UILayoutGroup* layout = nullptr;
  };
  const Parts& GetParts() const;
  static bool IsLivePart(const Component* c) { return c && c->Enabled() && !c->IsDestroying(); }

  // One step of a layout pass; the parent (may be null) is already current.
  void PrepareLayout(UIRect* parent);
  void RefreshSelf(UIRect* parent);
  void ArrangeChildren();
  // Written by layout groups: no sync with the transform, no refresh.
  void SetByLayout(Vec2 anchorMin, Vec2 anchorMax, Vec2 anchoredPos, Vec2 sizeDelta);
  // Adopts an outside write to the object's local position before a field
  // changes.
  void SyncFromTransform();
  void Touch() { ++fieldsVersion_; }
  Vec2 ParentSize();
  Vec2 AnchorReference(Vec2 parentSize, Vec2 parentPivot) const;
  // From the cached result, no refresh (used inside layout passes).
  bool CanvasPointInside(Vec2 canvasPoint) const;
  void CachedCanvasCorners(Vec2 out[4]) const;

  // fields
  Vec2 anchorMin_{0.5f};
  Vec2 anchorMax_{0.5f};
  Vec2 pivot_{0.5f};
  Vec2 anchoredPos_{0};
  Vec2 sizeDelta_{100, 100};
  bool clipsChildren_ = false;
  bool ignoreLayout_ = false;
  uint64_t fieldsVersion_ = 1;
  Vec3 syncedLocal_{0};  // the object's local position as last written/seen

  // inputs of the cached result
  bool valid_ = false;
  SlotId inParent_{};
  uint64_t inParentVersion_ = 0;
  uint64_t inFields_ = 0;
  Quat inRot_{1, 0, 0, 0};
  Vec3 inScale_{1};

  // cached result
  Vec2 size_{0};
  Mat4 matrix_{1};
  SlotId canvasId_{};
  bool hasClip_ = false;
  UIBox clip_;
  bool hasChildClip_ = false;
  UIBox childClip_;
  uint64_t outVersion_ = 0;

  // parts cache key: component count and id of the last component
  mutable Parts parts_;
  mutable size_t partsCount_ = size_t(-1);
  mutable SlotId partsLast_{};
};

// Creates an object with a UIRect under the parent (null: a root).
GameObject* CreateUIObject(World& w, std::string name, GameObject* parent);

}  // namespace ri
