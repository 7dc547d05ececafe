/*
 * Fits a UI tree to the screen and walks it depth-first, either to lay out and draw or to find
 * what lies under a point. Both walks refresh a rect before they go down to its children, and both
 * stop at nested canvases. The setters for screen, reference and match end in UpdateScale, which
 * also raises the layout version. A separate counter shared by all canvases tells holders of
 * canvas lists when to rebuild.
 */
#include "platform/ui/Canvas.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/UIGraphic.h"
#include "platform/ui/UIGroup.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {
uint64_t gRegistryVersion = 1;

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
}  // namespace

Canvas::Canvas() {
  ++gRegistryVersion;
  UpdateScale();
}

Canvas::~Canvas() { ++gRegistryVersion; }

uint64_t Canvas::RegistryVersion() { return gRegistryVersion; }

void Canvas::OnCreate() {
  if (!UIRect::Of(&Object())) Object().AddComponent<UIRect>();
}

// ---- settings ----

void Canvas::SetReferenceResolution(Vec2 r) {
  if (!Finite(r) || !(r.x > 0) || !(r.y > 0)) {
    log::ErrorF("UI reference resolution must be positive, got {} x {}; keeping {} x {}", r.x, r.y, reference_.x,
                reference_.y);
    return;
  }
  if (r == reference_) return;
  reference_ = r;
  UpdateScale();
}

void Canvas::SetMatchWidthOrHeight(float m) {
  // NaN passes through std::clamp unchanged, so it is turned into 0 first.
  m = std::isnan(m) ? 0.0f : std::clamp(m, 0.0f, 1.0f);
  if (m == match_) return;
  match_ = m;
  UpdateScale();
}

void Canvas::SetScreenSize(Vec2 px) {
  // A minimised window reports zero; keep laying out for the last real size.
  if (!Finite(px) || !(px.x >= 1) || !(px.y >= 1)) return;
  if (px == screen_) return;
  screen_ = px;
  UpdateScale();
}

// The blend in log space is a weighted geometric mean. A 1080 x 2400 screen on a 1080 x 1920
// reference gives w = 1 and h = 1.25, and match 0.5 gives about 1.118. The version rises even when
// the scale stays the same, because the canvas height may still have changed.
void Canvas::UpdateScale() {
  const float w = screen_.x / reference_.x;
  const float h = screen_.y / reference_.y;
  if (match_ <= 0)
    scale_ = w;
  else if (match_ >= 1)
    scale_ = h;
  else
    scale_ = std::exp2(std::log2(w) + (std::log2(h) - std::log2(w)) * match_);
  ++layoutVersion_;
}

UIBox Canvas::SafeArea() const {
  const UIBox screen{Vec2(0), screen_};
  // Cut to the screen on reading, not on setting, so an area set before a resize still ends within
  // the new screen.
  return hasSafeArea_ ? safeArea_.Intersect(screen) : screen;
}

void Canvas::SetSafeArea(const UIBox& px) {
  if (!Finite(px.min) || !Finite(px.max)) {
    log::Error("UI safe area is not a finite rectangle; using the whole screen");
    hasSafeArea_ = false;
    return;
  }
  safeArea_ = {glm::min(px.min, px.max), glm::max(px.min, px.max)};
  hasSafeArea_ = true;
}

void Canvas::SetSortOrder(int order) {
  if (order == sortOrder_) return;
  sortOrder_ = order;
  ++gRegistryVersion;
}

// ---- conversions ----

Vec2 Canvas::WorldToUI(const IScreenProjector& camera, const Vec3& world) const {
  const Vec2 s = camera.WorldToScreen(world);
  // On a 540 x 960 screen at scale 0.5, screen point (405, 480) is 135 pixels right of the centre
  // and becomes (270, 0).
  return (s - screen_ * 0.5f) / scale_;
}

std::optional<Vec3> Canvas::UIToWorld(const IScreenProjector& camera, Vec2 ui) const {
  const Vec2 s = ui * scale_ + screen_ * 0.5f;
  Vec3 origin(0), dir(0);
  camera.ScreenRay(s, origin, dir);
  return RayToGround(origin, dir, 0);
}

Vec2 Canvas::MeasureText(std::string_view text, float pixelSize, std::string_view font) const {
  return measure_ ? measure_(text, pixelSize, font) : EstimateTextSize(text, pixelSize);
}

// ---- the tree ----

UIRect* Canvas::RootRect() const { return UIRect::Of(&Object()); }

// Alpha is passed by value, so a group's factor reaches its own subtree and not its siblings: a
// 0.5 group inside another 0.5 group draws at 0.25. At alpha 0 the graphics are skipped, but the
// children are still walked to keep their layout current.
void Canvas::Walk(UIRect& r, UIRect* parent, float alpha, std::vector<UIDrawItem>* out) {
  r.PrepareLayout(parent);
  r.RefreshSelf(parent);
  r.ArrangeChildren();
  if (out) {
    const UIRect::Parts& parts = r.GetParts();
    if (UIRect::IsLivePart(parts.group)) alpha *= parts.group->Alpha();
    if (alpha > 0 && UIRect::IsLivePart(parts.graphic))
      parts.graphic->AppendDrawItems(r, *this, alpha, *out);
  }
  for (GameObject* c : r.Object().Children()) {
    if (!c->ActiveSelf() || c->IsDestroying()) continue;
    UIRect* cr = UIRect::Of(c);
    if (!cr || cr->GetParts().canvas) continue;  // a nested canvas is a tree of its own
    Walk(*cr, &r, alpha, out);
  }
}

void Canvas::UpdateLayout() {
  if (UIRect* root = RootRect()) Walk(*root, nullptr, 1, nullptr);
}

void Canvas::CollectDrawItems(std::vector<UIDrawItem>& out) {
  UIRect* root = RootRect();
  if (!root) return;
  // A disabled canvas still gets its layout pass but adds no items.
  Walk(*root, nullptr, 1, IsActiveAndEnabled() ? &out : nullptr);
}

UIRect* Canvas::HitWalk(UIRect& r, UIRect* parent, Vec2 p) {
  // Brings each rect it passes up to date, so no separate layout pass is
  // needed; rects it never reaches cannot be hit.
  r.PrepareLayout(parent);
  r.RefreshSelf(parent);
  r.ArrangeChildren();
  const UIRect::Parts& parts = r.GetParts();
  // A group that does not block raycasts takes its whole subtree out of the test, not just its own
  // graphic.
  if (UIRect::IsLivePart(parts.group) && !parts.group->BlocksRaycasts()) return nullptr;
  if (r.hasClip_ && !r.clip_.Contains(p)) return nullptr;  // descendants are clipped too
  const auto& children = r.Object().Children();
  // Runs against the draw order, so the sibling drawn last is tried first. The rect's own graphic
  // is tested after all its children because it is drawn beneath them.
  for (auto it = children.rbegin(); it != children.rend(); ++it) {
    GameObject* c = *it;
    if (!c->ActiveSelf() || c->IsDestroying()) continue;
    UIRect* cr = UIRect::Of(c);
    if (!cr || cr->GetParts().canvas) continue;
    if (UIRect* hit = HitWalk(*cr, &r, p)) return hit;
  }
  UIGraphic* g = parts.graphic;
  if (UIRect::IsLivePart(g) && g->RaycastTarget() && r.CanvasPointInside(p)) return &r;
  return nullptr;
}

UIRect* Canvas::HitTest(Vec2 screenPoint) {
  UIRect* root = RootRect();
  if (!root || !IsActiveAndEnabled()) return nullptr;
  return HitWalk(*root, nullptr, ScreenToCanvas(screenPoint));
}

void CollectCanvases(World& w, std::vector<Canvas*>& out) {
  // Only the canvases appended here are sorted; earlier entries of out keep their places. The
  // strict comparison below leaves ties in the order found, so sort orders 2, 0, 2, 1 become 0, 1,
  // 2, 2 with the two 2s unswapped.
  const size_t first = out.size();
  w.FindComponents<Canvas>(out, true);
  // Insertion sort: stable, no allocation, few canvases.
  for (size_t i = first + 1; i < out.size(); ++i) {
    Canvas* c = out[i];
    size_t j = i;
    while (j > first && out[j - 1]->SortOrder() > c->SortOrder()) {
      out[j] = out[j - 1];
      --j;
    }
    out[j] = c;
  }
}

Canvas* CreateCanvas(World& w, std::string name, GameObject* parent) {
  GameObject* o = CreateUIObject(w, std::move(name), parent);
  return o->AddComponent<Canvas>();
}

}  // namespace ri
