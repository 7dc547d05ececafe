/*
 * Turns the samples of one pointer into hover, press, drag and click calls on components.
 * SetPointer stores a sample; Process finds the top-most rect under it, updates the hover, then
 * handles press, move and release in that order. Targets are held as SlotIds and resolved again
 * before they are called, because a handler may disable or destroy objects in between. The canvas
 * list is rebuilt only when the canvas registry version has changed.
 */
#include "platform/ui/UIEvents.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {

bool Contains(const std::vector<SlotId>& v, SlotId id) { return std::find(v.begin(), v.end(), id) != v.end(); }

template <class Fn>
void ForEachPointerHandler(GameObject& o, Fn&& fn) {
  // By index: a handler may add components.
  for (size_t i = 0; i < o.Components().size(); ++i) {
    Component* c = o.Components()[i].get();
    if (!c->IsActiveAndEnabled()) continue;
    if (auto* h = dynamic_cast<UIPointerHandler*>(c)) fn(*h);
  }
}

}  // namespace

namespace {
uint64_t gEventsRegistryVersion = 1;
}  // namespace

UIEvents::UIEvents() { ++gEventsRegistryVersion; }
UIEvents::~UIEvents() { ++gEventsRegistryVersion; }
uint64_t UIEvents::RegistryVersion() { return gEventsRegistryVersion; }

void UIEvents::OnCreate() {
  canvases_.reserve(8);
  hover_.reserve(16);
  hoverNext_.reserve(16);
}

void UIEvents::OnDisable() {
  // The press ends before the hover, so a pressed handler gets OnPointerUp before OnPointerExit.
  CancelPress();
  UpdateHover(nullptr);
}

void UIEvents::SetPointer(const UIPointer& p) {
  pointer_ = p;
  edgesUsed_ = false;
}

// ---- hit testing ----

void UIEvents::RefreshCanvases() {
  if (canvasesVersion_ == Canvas::RegistryVersion()) return;
  canvases_.clear();
  CollectCanvases(GetWorld(), canvases_);
  std::reverse(canvases_.begin(), canvases_.end());  // top first
  canvasesVersion_ = Canvas::RegistryVersion();
}

UIRect* UIEvents::HitTopMost(Vec2 screenPoint) {
  RefreshCanvases();
  for (Canvas* c : canvases_) {
    if (!c->IsActiveAndEnabled()) continue;
    if (UIRect* r = c->HitTest(screenPoint)) {
      // Kept for MakeEvent's canvasDelta. When nothing is hit the old value stays, so a drag that
      // leaves the UI goes on with the last canvas's scale.
      canvasScale_ = c->ScaleFactor();
      return r;
    }
  }
  return nullptr;
}

UIRect* UIEvents::HitTest(Vec2 screenPoint) { return HitTopMost(screenPoint); }

bool UIEvents::IsPointerOverUI(int fingerId) {
  const UIPointer& p = pointer_;
  if (fingerId != p.fingerId) return false;
  // The mouse always has a position, but a finger counts only while it touches or in the sample
  // where it lifts.
  if (fingerId != UIPointer::kMouse && !(p.down || p.held || p.up)) return false;
  return HitTopMost(p.pos) != nullptr;
}

// ---- dispatch ----

Component* UIEvents::Resolve(SlotId id) const {
  if (id.IsNone()) return nullptr;
  Component* c = GetWorld().ResolveComponent(id);
  return c && c->IsActiveAndEnabled() ? c : nullptr;
}

template <class H>
SlotId UIEvents::FindHandler(GameObject* from) const {
  // The nearest handler wins, starting with the object itself, so a press on a label inside a
  // button reaches the button. Within one object the first enabled match in component order is
  // taken.
  for (GameObject* o = from; o; o = o->Parent())
    for (const auto& up : o->Components())
      if (up->IsActiveAndEnabled() && dynamic_cast<H*>(up.get())) return up->Id();
  return {};
}

UIPointerEvent UIEvents::MakeEvent(GameObject* hit) const {
  UIPointerEvent e;
  e.position = pointer_.pos;
  e.delta = moveDelta_;
  e.pressPosition = pressPos_;
  // A move of 30 pixels at scale 1.5 is 20 canvas units.
  e.canvasDelta = moveDelta_ / canvasScale_;
  e.fingerId = pointer_.fingerId;
  e.hit = hit;
  return e;
}

void UIEvents::Process() {
  // The down and up edges act once per sample: a second Process without a new SetPointer does not
  // press again.
  const bool edges = !edgesUsed_;
  edgesUsed_ = true;
  const UIPointer& p = pointer_;
  const bool touching = p.down || p.held || p.up;
  const bool present = p.fingerId == UIPointer::kMouse || touching;
  UIRect* hitRect = present ? HitTopMost(p.pos) : nullptr;
  GameObject* hit = hitRect ? &hitRect->Object() : nullptr;
  moveDelta_ = tracking_ ? p.pos - lastPos_ : Vec2(0);

  // Hover comes first so that a finger landing on a button enters it before pressing it; UIButton
  // needs both flags to show pressed.
  UpdateHover(hit);
  if (edges && p.down) Press(hit);
  // A press without `held` still holds for its frame.
  const bool held = p.held || (edges && p.down && !p.up);
  // A sample that is neither held nor up also ends the press, so a lost up edge cannot leave it
  // stuck. Down and up in one sample run Press, Move and Release in this one call, which can still
  // click.
  const bool release = tracking_ && ((edges && p.up) || !held);
  if (tracking_) Move(hit);
  if (release) Release(hit);
  lastPos_ = p.pos;
  // A lifted finger hovers nothing.
  if (p.fingerId != UIPointer::kMouse && !held) UpdateHover(nullptr);
}

void UIEvents::UpdateHover(GameObject* hit) {
  hoverNext_.clear();
  // The hovered set is the hit object and all its ancestors. Moving between two children of a
  // button keeps the button in both chains, so it gets neither exit nor enter.
  for (GameObject* o = hit; o; o = o->Parent()) hoverNext_.push_back(o->Id());
  if (hoverNext_ == hover_) return;
  const UIPointerEvent e = MakeEvent(hit);
  World& w = GetWorld();
  for (SlotId id : hover_)  // innermost first
    if (!Contains(hoverNext_, id))
      if (GameObject* o = w.Resolve(id)) ForEachPointerHandler(*o, [&](UIPointerHandler& h) { h.OnPointerExit(e); });
  for (size_t i = hoverNext_.size(); i-- > 0;)  // outermost first
    if (!Contains(hover_, hoverNext_[i]))
      if (GameObject* o = w.Resolve(hoverNext_[i]))
        ForEachPointerHandler(*o, [&](UIPointerHandler& h) { h.OnPointerEnter(e); });
  hover_.swap(hoverNext_);
}

void UIEvents::Press(GameObject* hit) {
  if (tracking_) CancelPress();  // a release went missing
  tracking_ = true;
  dragging_ = false;
  pressPos_ = pointer_.pos;
  lastPos_ = pointer_.pos;
  // Drops the distance from the previous position, so Move sends no OnDrag in the call that starts
  // the press.
  moveDelta_ = Vec2(0);
  // The two targets are looked up separately: a button inside a scroll view takes the press while
  // the scroll view waits for a drag.
  press_ = FindHandler<UIPointerHandler>(hit);
  drag_ = FindHandler<UIDragHandler>(hit);
  const UIPointerEvent e = MakeEvent(hit);
  if (auto* h = dynamic_cast<UIPointerHandler*>(Resolve(press_))) h->OnPointerDown(e);
  if (auto* d = dynamic_cast<UIDragHandler*>(Resolve(drag_))) d->OnInitializeDrag(e);
}

void UIEvents::Move(GameObject* hit) {
  Component* dc = Resolve(drag_);
  if (!dragging_) {
    // Measured straight from the press point, not along the path: with a threshold of 10, an
    // offset of (6, 8) is just enough to start.
    if (!dc || glm::length(pointer_.pos - pressPos_) < dragThreshold) return;
    dragging_ = true;
    // Dragging something other than what was pressed cancels the press.
    Component* pc = Resolve(press_);
    if (pc && &pc->Object() != &dc->Object()) {
      // Emptied before the call, so Release later finds no press and sends neither a second
      // OnPointerUp nor a click.
      press_ = {};
      dynamic_cast<UIPointerHandler*>(pc)->OnPointerUp(MakeEvent(hit));
    }
    if (auto* d = dynamic_cast<UIDragHandler*>(Resolve(drag_))) d->OnBeginDrag(MakeEvent(hit));
  }
  if (moveDelta_ != Vec2(0))
    if (auto* d = dynamic_cast<UIDragHandler*>(Resolve(drag_))) d->OnDrag(MakeEvent(hit));
}

void UIEvents::Release(GameObject* hit) {
  // Copied out and cleared before any handler runs. If a handler disables this component,
  // CancelPress then finds nothing tracked and does not end the same press twice.
  const SlotId press = press_, drag = drag_;
  const bool wasDragging = dragging_;
  tracking_ = dragging_ = false;
  press_ = drag_ = {};
  const UIPointerEvent e = MakeEvent(hit);
  if (auto* h = dynamic_cast<UIPointerHandler*>(Resolve(press))) {
    h->OnPointerUp(e);
    // A click needs the release to lead to the same handler as the press; another child of the
    // same button will do. The handler is resolved again because its OnPointerUp may have disabled
    // it.
    if (FindHandler<UIPointerHandler>(hit) == press)
      if (auto* again = dynamic_cast<UIPointerHandler*>(Resolve(press))) again->OnPointerClick(e);
  }
  if (wasDragging)
    if (auto* d = dynamic_cast<UIDragHandler*>(Resolve(drag))) d->OnEndDrag(e);
}

void UIEvents::CancelPress() {
  if (!tracking_) return;
  const SlotId press = press_, drag = drag_;
  const bool wasDragging = dragging_;
  tracking_ = dragging_ = false;
  press_ = drag_ = {};
  // Cancelling sends OnPointerUp without a click, and a drag under way still gets its OnEndDrag.
  const UIPointerEvent e = MakeEvent(nullptr);
  if (auto* h = dynamic_cast<UIPointerHandler*>(Resolve(press))) h->OnPointerUp(e);
  if (wasDragging)
    if (auto* d = dynamic_cast<UIDragHandler*>(Resolve(drag))) d->OnEndDrag(e);
}

}  // namespace ri
