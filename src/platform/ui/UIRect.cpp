/*
 * Resolves anchors, pivot and offsets into a size, a canvas-space matrix and clip boxes, and
 * answers geometry queries from them. Refresh brings the parent chain up to date from the root
 * down, lets each parent's layout group place its children, then recomputes this rect only if an
 * input changed. Setters call Touch to mark a change, and a recompute raises outVersion_, which
 * children compare with the parent version they last used. CachedCanvasCorners and
 * CanvasPointInside skip the refresh, so they need a layout that is already current.
 */
#include "platform/ui/UIRect.h"

#include <cmath>
#include <typeinfo>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UILayout.h"

namespace ri {

namespace {

// Columns 0 and 1 are the x and y axes and column 3 the origin; p is taken to lie at z = 0.
Vec2 Apply(const Mat4& m, Vec2 p) { return Vec2(m[0]) * p.x + Vec2(m[1]) * p.y + Vec2(m[3]); }

// Inverse of the xy part of an affine matrix applied to p; false when it
// collapses the plane.
bool ApplyInverse(const Mat4& m, Vec2 p, Vec2& out) {
  const Vec2 a(m[0]), b(m[1]), t(m[3]);
  const float det = a.x * b.y - b.x * a.y;
  // A zero scale on either axis makes the determinant 0. The negated test rejects NaN too.
  if (!(std::abs(det) > 1e-12f)) return false;
  const Vec2 d = p - t;
  out = {(d.x * b.y - b.x * d.y) / det, (a.x * d.y - d.x * a.y) / det};
  return true;
}

// Rotation can make any corner the extreme one, so all four are compared.
UIBox Bounds(const Vec2 c[4]) {
  UIBox b{c[0], c[0]};
  for (int i = 1; i < 4; ++i) {
    b.min = glm::min(b.min, c[i]);
    b.max = glm::max(b.max, c[i]);
  }
  return b;
}

}  // namespace

UIRect* UIRect::Of(const GameObject* o) {
  if (!o) return nullptr;
  // UI objects carry their rect first (CreateUIObject): an exact type check
  // avoids the component search, which walks the layout every frame.
  const auto& comps = o->Components();
  if (!comps.empty()) {
    Component* c = comps.front().get();
    if (typeid(*c) == typeid(UIRect) && !c->IsDestroying()) return static_cast<UIRect*>(c);
  }
  return o->GetComponent<UIRect>();
}

GameObject* CreateUIObject(World& w, std::string name, GameObject* parent) {
  GameObject* o = w.CreateObject(std::move(name), parent);
  o->AddComponent<UIRect>();
  return o;
}

// ---- parts ----

const UIRect::Parts& UIRect::GetParts() const {
  const auto& comps = Object().Components();
  // The count and the last id together act as a cheap fingerprint of the component list, so the
  // casts below run only after it changes.
  const SlotId last = comps.empty() ? SlotId{} : comps.back()->Id();
  // A removed component leaves the list at the end of its frame, which
  // changes the count or the last id; until then it is still alive (callers
  // skip destroying parts).
  if (comps.size() != partsCount_ || !(last == partsLast_)) {
    parts_ = {};
    for (const auto& up : comps) {
      Component* c = up.get();
      if (c->IsDestroying()) continue;
      // The first component of each kind wins; later ones of the same kind are ignored.
      if (!parts_.canvas) parts_.canvas = dynamic_cast<Canvas*>(c);
      if (!parts_.graphic) parts_.graphic = dynamic_cast<UIGraphic*>(c);
      if (!parts_.group) parts_.group = dynamic_cast<UIGroup*>(c);
      if (!parts_.layout) parts_.layout = dynamic_cast<UILayoutGroup*>(c);
    }
    partsCount_ = comps.size();
    partsLast_ = last;
  }
  return parts_;
}

UIRect* UIRect::ParentRect() const {
  // A canvas is a root even under another rect.
  if (GetParts().canvas) return nullptr;
  // A parent object without a UIRect ends the chain, and this rect is then laid out as a root of
  // size zero.
  return Of(Object().Parent());
}

// ---- the layout steps ----

Vec2 UIRect::AnchorReference(Vec2 parentSize, Vec2 parentPivot) const {
  // The parent's local origin is its pivot, so its lower-left corner is at -size * pivot. On one
  // axis, a parent of 200 with pivot 0.5 and anchors 0.5 to 1 gives lo 0 and hi 100; a pivot of
  // 0.5 here puts the reference at 50.
  const Vec2 parentMin = -parentSize * parentPivot;
  const Vec2 lo = parentMin + parentSize * anchorMin_;
  const Vec2 hi = parentMin + parentSize * anchorMax_;
  return lo + (hi - lo) * pivot_;
}

void UIRect::PrepareLayout(UIRect* parent) {
  const Parts& parts = GetParts();
  UILayoutGroup* g = parts.layout;
  if (!IsLivePart(g)) return;
  // The canvas dictates the size of its root, so a group there may re-anchor children but not fit
  // the rect.
  if (parts.canvas)
    g->Prepare(*this, parts.canvas->Size(), false);
  else
    g->Prepare(*this, parent ? parent->size_ : Vec2(0), true);
}

// Needs a current size_, so it must follow RefreshSelf. It only changes the children's fields;
// their matrices follow in their own RefreshSelf.
void UIRect::ArrangeChildren() {
  UILayoutGroup* g = GetParts().layout;
  if (IsLivePart(g)) g->Arrange(*this);
}

// Recomputes this rect alone. The parent must already be refreshed, because its size, pivot,
// matrix and clip are read as they stand.
void UIRect::RefreshSelf(UIRect* parent) {
  GameObject& o = Object();
  Canvas* canvas = GetParts().canvas;
  SlotId pid{};
  uint64_t pver = 0;
  Vec2 ps(0), ppivot(0.5f);
  if (canvas) {
    pid = canvas->Id();
    pver = canvas->LayoutVersion();
  } else if (parent) {
    pid = parent->Id();
    pver = parent->outVersion_;
    ps = parent->size_;
    ppivot = parent->pivot_;
  }

  if (!canvas) {
    const Vec3& lp = o.LocalPosition();
    if (lp != syncedLocal_) {  // moved from outside (a tween, game code): adopt
      // Solves local = reference + anchoredPos_ for the new offset, so the object stays where it
      // was put. Without this the write further down would move it back.
      anchoredPos_ = Vec2(lp) - AnchorReference(ps, ppivot);
      syncedLocal_ = lp;
      Touch();
    }
  }
  const Quat& rot = o.LocalRotation();
  const Vec3& scl = o.LocalScale();
  // The parent's id is compared as well as its version, since a new parent after a reparent may
  // happen to have the same version number.
  if (valid_ && pid == inParent_ && pver == inParentVersion_ && fieldsVersion_ == inFields_ && rot == inRot_ &&
      scl == inScale_)
    return;

  if (canvas) {
    size_ = canvas->Size();
    pivot_ = Vec2(0.5f);
    // Local coordinates start at the centre pivot, so moving by half the size puts the canvas's
    // lower-left corner at (0, 0).
    matrix_ = glm::translate(Mat4(1), Vec3(size_ * 0.5f, 0));
    canvasId_ = canvas->Id();
    hasClip_ = false;
  } else {
    size_ = (anchorMax_ - anchorMin_) * ps + sizeDelta_;
    const Vec2 local = AnchorReference(ps, ppivot) + anchoredPos_;
    const Vec3 want(local, o.LocalPosition().z);
    if (want != o.LocalPosition()) o.SetLocalPosition(want);
    // Remembers the position written here, so the next pass does not mistake it for a move from
    // outside.
    syncedLocal_ = want;
    // The depth goes to the object's position but not into this matrix, which keeps the UI maths
    // in the plane.
    const Mat4 lm = glm::translate(Mat4(1), Vec3(local, 0)) * glm::mat4_cast(rot) * glm::scale(Mat4(1), scl);
    matrix_ = parent ? parent->matrix_ * lm : lm;
    canvasId_ = parent ? parent->canvasId_ : SlotId{};
    // A rect is clipped by what it inherits, never by its own box; clipsChildren_ affects only the
    // levels below.
    hasClip_ = parent && parent->hasChildClip_;
    if (hasClip_) clip_ = parent->childClip_;
  }
  if (clipsChildren_) {
    Vec2 c[4];
    // The size, pivot and matrix are final by now, so the corners belong to this pass. A rotated
    // rect clips to the box around its corners, not to its true outline.
    CachedCanvasCorners(c);
    const UIBox own = Bounds(c);
    childClip_ = hasClip_ ? clip_.Intersect(own) : own;
    hasChildClip_ = true;
  } else {
    hasChildClip_ = hasClip_;
    childClip_ = clip_;
  }

  valid_ = true;
  inParent_ = pid;
  inParentVersion_ = pver;
  inFields_ = fieldsVersion_;
  inRot_ = rot;
  inScale_ = scl;
  // Raised on every recompute, which makes each child see a new parent version and recompute as
  // well.
  ++outVersion_;
}

// The order matters: the parent's group may rewrite this rect's anchors and size, and this rect's
// own group may then change its sizeDelta_, both before RefreshSelf reads them.
void UIRect::Refresh() {
  UIRect* p = ParentRect();
  if (p) {
    p->Refresh();
    p->ArrangeChildren();
  }
  PrepareLayout(p);
  RefreshSelf(p);
}

void UIRect::SetByLayout(Vec2 aMin, Vec2 aMax, Vec2 pos, Vec2 delta) {
  // The layout owns the position: an outside write to it is dropped.
  syncedLocal_ = Object().LocalPosition();
  if (anchorMin_ == aMin && anchorMax_ == aMax && anchoredPos_ == pos && sizeDelta_ == delta) return;
  anchorMin_ = aMin;
  anchorMax_ = aMax;
  anchoredPos_ = pos;
  sizeDelta_ = delta;
  Touch();
}

// Takes in a pending move from outside before a field changes. Otherwise the next RefreshSelf
// would adopt the old transform over a position just set, or measure it against the new anchors.
void UIRect::SyncFromTransform() {
  if (Object().LocalPosition() != syncedLocal_ && !GetParts().canvas) Refresh();
}

Vec2 UIRect::ParentSize() {
  if (Canvas* c = GetParts().canvas) return c->Size();
  UIRect* p = ParentRect();
  return p ? p->Size() : Vec2(0);
}

// ---- fields ----

Vec2 UIRect::AnchoredPosition() {
  SyncFromTransform();
  return anchoredPos_;
}

void UIRect::SetAnchorMin(Vec2 a) { SetAnchors(a, anchorMax_); }
void UIRect::SetAnchorMax(Vec2 a) { SetAnchors(anchorMin_, a); }

void UIRect::SetAnchors(Vec2 min, Vec2 max) {
  SyncFromTransform();
  if (anchorMin_ == min && anchorMax_ == max) return;
  anchorMin_ = min;
  anchorMax_ = max;
  Touch();
}

void UIRect::SetPivot(Vec2 p) {
  SyncFromTransform();
  if (pivot_ == p) return;
  pivot_ = p;
  Touch();
}

void UIRect::SetAnchoredPosition(Vec2 p) {
  SyncFromTransform();
  if (anchoredPos_ == p) return;
  anchoredPos_ = p;
  Touch();
}

void UIRect::SetAnchoredX(float x) {
  // Must come first, because the argument below reads the other coordinate, which an outside move
  // may have changed.
  SyncFromTransform();
  SetAnchoredPosition({x, anchoredPos_.y});
}

void UIRect::SetAnchoredY(float y) {
  SyncFromTransform();
  SetAnchoredPosition({anchoredPos_.x, y});
}

void UIRect::SetSizeDelta(Vec2 d) {
  if (sizeDelta_ == d) return;
  sizeDelta_ = d;
  Touch();
}

// Inverts the size formula: a width of 300 with anchors 0 to 1 in a 400 wide parent stores -100.
void UIRect::SetSize(Vec2 s) { SetSizeDelta(s - (anchorMax_ - anchorMin_) * ParentSize()); }

void UIRect::SetWidth(float w) {
  const Vec2 ps = ParentSize();
  SetSizeDelta({w - (anchorMax_.x - anchorMin_.x) * ps.x, sizeDelta_.y});
}

void UIRect::SetHeight(float h) {
  const Vec2 ps = ParentSize();
  SetSizeDelta({sizeDelta_.x, h - (anchorMax_.y - anchorMin_.y) * ps.y});
}

void UIRect::SetStretchAll() {
  SetAnchors(Vec2(0), Vec2(1));
  SetSizeDelta(Vec2(0));
  SetAnchoredPosition(Vec2(0));
}

void UIRect::SetLeftStretch() {
  SetAnchors({0, 0}, {0, 1});
  SetPivot({0, 0.5f});
  // The x anchors coincide, so sizeDelta_.x is now the full width, while a zero y takes the
  // parent's height.
  SetSizeDelta({sizeDelta_.x, 0});
}

void UIRect::SetClipsChildren(bool on) {
  if (clipsChildren_ == on) return;
  clipsChildren_ = on;
  Touch();
}

void UIRect::SetIgnoreLayout(bool on) {
  if (ignoreLayout_ == on) return;
  ignoreLayout_ = on;
  Touch();
}

// ---- results ----

Vec2 UIRect::Size() {
  Refresh();
  return size_;
}

UIBox UIRect::LocalRect() {
  Refresh();
  const Vec2 a = -size_ * pivot_;
  const Vec2 b = a + size_;
  // An inset larger than the anchor span makes the size negative, so the corners are sorted to
  // keep min below max.
  return {glm::min(a, b), glm::max(a, b)};
}

UIBox UIRect::RectInParent() {
  const UIBox r = LocalRect();
  const GameObject& o = Object();
  const Mat4 lm = glm::translate(Mat4(1), Vec3(Vec2(syncedLocal_), 0)) * glm::mat4_cast(o.LocalRotation()) *
                  glm::scale(Mat4(1), o.LocalScale());
  const Vec2 c[4] = {Apply(lm, r.min), Apply(lm, {r.max.x, r.min.y}), Apply(lm, r.max), Apply(lm, {r.min.x, r.max.y})};
  return Bounds(c);
}

void UIRect::CanvasCorners(Vec2 out[4]) {
  Refresh();
  CachedCanvasCorners(out);
}

void UIRect::ScreenCorners(Vec2 out[4]) {
  CanvasCorners(out);
  const Canvas* c = GetCanvas();
  // Without a canvas, canvas units count as pixels.
  const float s = c ? c->ScaleFactor() : 1.0f;
  for (int i = 0; i < 4; ++i) out[i] *= s;
}

UIBox UIRect::CanvasBox() {
  Vec2 c[4];
  CanvasCorners(c);
  return Bounds(c);
}

UIBox UIRect::ScreenBox() {
  Vec2 c[4];
  ScreenCorners(c);
  return Bounds(c);
}

Vec2 UIRect::CanvasPosition() {
  Refresh();
  // The translation column is where the local origin lands, which is the pivot and not the centre.
  return Vec2(matrix_[3]);
}

Vec2 UIRect::ScreenPosition() {
  const Vec2 p = CanvasPosition();
  const Canvas* c = GetCanvas();
  return c ? c->CanvasToScreen(p) : p;
}

void UIRect::SetCanvasPosition(Vec2 canvasPoint) {
  if (GetParts().canvas) return;  // the canvas root does not move
  Refresh();
  UIRect* p = ParentRect();
  Vec2 inParent = canvasPoint;
  Vec2 ps(0), ppivot(0.5f);
  if (p) {
    // A parent collapsed by a zero scale has no inverse, so the rect stays where it is.
    if (!p->CanvasToLocal(canvasPoint, inParent)) return;
    ps = p->size_;
    ppivot = p->pivot_;
  }
  SetAnchoredPosition(inParent - AnchorReference(ps, ppivot));
}

void UIRect::SetScreenPosition(Vec2 screenPoint) {
  const Canvas* c = GetCanvas();
  SetCanvasPosition(c ? c->ScreenToCanvas(screenPoint) : screenPoint);
}

bool UIRect::CanvasToLocal(Vec2 canvasPoint, Vec2& local) {
  Refresh();
  return ApplyInverse(matrix_, canvasPoint, local);
}

bool UIRect::ScreenToLocal(Vec2 screenPoint, Vec2& local) {
  const Canvas* c = GetCanvas();
  return CanvasToLocal(c ? c->ScreenToCanvas(screenPoint) : screenPoint, local);
}

bool UIRect::ContainsScreenPoint(Vec2 screenPoint) {
  Vec2 local;
  // A rect collapsed to a line or point contains nothing, as the conversion to local space fails.
  return ScreenToLocal(screenPoint, local) && LocalRect().Contains(local);
}

// The order is lower-left, lower-right, upper-right, upper-left for a positive size.
// UIGraphic::FillItem takes the x axis from corners 0 and 1 and the y axis from 0 and 3, so it
// must not change.
void UIRect::CachedCanvasCorners(Vec2 out[4]) const {
  const Vec2 a = -size_ * pivot_;
  const Vec2 b = a + size_;
  out[0] = Apply(matrix_, a);
  out[1] = Apply(matrix_, {b.x, a.y});
  out[2] = Apply(matrix_, b);
  out[3] = Apply(matrix_, {a.x, b.y});
}

// Testing in local space follows the rect's rotation exactly, which a test against its bounding
// box would not.
bool UIRect::CanvasPointInside(Vec2 canvasPoint) const {
  Vec2 local;
  if (!ApplyInverse(matrix_, canvasPoint, local)) return false;
  const Vec2 a = -size_ * pivot_;
  const Vec2 b = a + size_;
  return UIBox{glm::min(a, b), glm::max(a, b)}.Contains(local);
}

const Mat4& UIRect::CanvasMatrix() {
  Refresh();
  return matrix_;
}

bool UIRect::ClipBox(UIBox& out) {
  Refresh();
  // The output is left untouched when nothing clips this rect, so callers must check the result.
  if (hasClip_) out = clip_;
  return hasClip_;
}

Canvas* UIRect::GetCanvas() {
  Refresh();
  // The cast holds because canvasId_ is only ever empty, a Canvas's id, or a copy of the parent's.
  return static_cast<Canvas*>(GetWorld().ResolveComponent(canvasId_));
}

uint64_t UIRect::GeometryVersion() {
  // Suited to caching: an unchanged number means no recompute, though a new one does not prove
  // that the geometry differs.
  Refresh();
  return outVersion_;
}

}  // namespace ri
