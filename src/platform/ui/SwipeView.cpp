/*
 * Slides a strip of equally sized pages along one axis, by drag, arrow or direct page choice, and
 * reports the fractional position to listeners. A drag or an arrow click leads to the swipe state,
 * which OnFrame advances until FinishSwipe lands on a page and returns to stop. Until then
 * currPage remains the page being left, and swipeDir (-1, 0 or 1) leads to the target. The dots
 * colour themselves from the reported position, while the follower copies the content's position
 * to another rect.
 */
#include "platform/ui/SwipeView.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/World.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIRect.h"

namespace ri {

namespace {
constexpr float kDragFollow = 0.5f;
constexpr float kDragFollowBeyondEnds = 0.3f;
constexpr float kDotSnap = 0.2f;

void SetShown(const ObjRef& r, bool on) {
  if (GameObject* o = r.Get(); o && o->ActiveSelf() != on) o->SetActive(on);
}
}  // namespace

// ---------------------------------------------------------------- SwipeView

void SwipeView::OnCreate() {
  state = State::stop;
  RefreshWidth();
}

void SwipeView::OnDisable() {
  // A drag or swipe cut short by hiding lands on a page, never between two.
  if (state != State::stop) FinishSwipe();
}

void SwipeView::SetContent(UIRect* content) { content_ = content ? content->Id() : SlotId{}; }

UIRect* SwipeView::Content() const {
  return content_.IsNone() ? nullptr : static_cast<UIRect*>(GetWorld().ResolveComponent(content_));
}

void SwipeView::SetViewport(UIRect* viewport) { viewport_ = viewport ? viewport->Id() : SlotId{}; }

UIRect* SwipeView::Viewport() const {
  if (viewport_.IsNone()) return UIRect::Of(&Object());
  return static_cast<UIRect*>(GetWorld().ResolveComponent(viewport_));
}

void SwipeView::SetArrows(UIButton* left, UIButton* right) {
  left_ = left;
  right_ = right;
  if (left) {
    left->onClick.Add([this] { Swipe(-1); });
    hideObjsWhenSwipe.emplace_back(&left->Object());
  }
  if (right) {
    right->onClick.Add([this] { Swipe(1); });
    hideObjsWhenSwipe.emplace_back(&right->Object());
  }
  arrowsApplied_ = false;
}

// The inner max keeps the upper bound at 0 when there are no pages; std::clamp needs its bounds in
// order.
int SwipeView::Clamped(int page) const { return std::clamp(page, 0, std::max(0, pageCount - 1)); }

double SwipeView::Now() const { return GetWorld().GetClock().unscaledTime; }

float SwipeView::ContentPos() {
  UIRect* c = Content();
  return c ? c->AnchoredPosition()[Axis()] : 0.0f;
}

void SwipeView::SetContentPos(float v) {
  UIRect* c = Content();
  if (!c) return;
  if (Axis() == 0) c->SetAnchoredX(v);
  else c->SetAnchoredY(v);
}

// Page n rests at -n x pageWidth, so page 2 at width 1080 puts the content at -2160. A new width
// makes the old offset meaningless, so movement under way ends on its target page. The result
// tells OnFrame to notify listeners.
bool SwipeView::RefreshWidth() {
  UIRect* v = Viewport();
  const float w = v ? v->Size()[Axis()] : 0.0f;
  const float width = std::isfinite(w) && w > 0 ? w : 0.0f;
  if (width == pageWidth) return false;
  pageWidth = width;
  // Pages laid out anew: land on the current page at the new width.
  if (state != State::stop) {
    currPage = Clamped(currPage + swipeDir);
    swipeDir = 0;
    state = State::stop;
  }
  SetContentPos(-float(currPage) * pageWidth);
  return true;
}

// The page as a fraction: content at -1620 with width 1080 gives 1.5. Pulling past either end
// still reports the end page.
float SwipeView::Position() {
  if (!(pageWidth > 0)) return 0;
  const float f = -ContentPos() / pageWidth;
  if (!std::isfinite(f)) return 0;
  return std::clamp(f, 0.0f, float(std::max(0, pageCount - 1)));
}

void SwipeView::SetPage(int page) {
  currPage = Clamped(page);
  swipeDir = 0;
  state = State::stop;
  RefreshWidth();
  // RefreshWidth moves nothing when the width is unchanged, so the content is placed here in any
  // case.
  SetContentPos(-float(currPage) * pageWidth);
  onSwipe.Invoke(Position());
}

void SwipeView::FinishSwipe() {
  currPage = Clamped(currPage + swipeDir);
  swipeDir = 0;
  state = State::stop;
  SetContentPos(-float(currPage) * pageWidth);
  onSwipe.Invoke(Position());
}

// Fires when the slide starts, with the page it is heading for. At the ends the clamped target
// equals currPage, so nothing is reported.
void SwipeView::OnPageChange() {
  const int target = Clamped(currPage + swipeDir);
  if (target != currPage) onPageChange.Invoke(target);
}

void SwipeView::Swipe(int dir) {
  // A swipe still running is completed at once, so two quick clicks from page 0 head for page 2 if
  // there is one.
  if (state == State::swipe) FinishSwipe();
  state = State::swipe;
  swipeDir = std::clamp(dir, -1, 1);
  OnPageChange();
}

void SwipeView::BeginDrag(float pointer, double time) {
  if (state == State::swipe) FinishSwipe();
  state = State::drag;
  beginSwipeTime = time;
  beginSwipePos = pointer;
  lastPointer_ = pointer;
}

void SwipeView::Drag(float movement) {
  if (state != State::drag) return;
  const float x = ContentPos();
  // With 3 pages of 1080 the content's range is -2160 to 0. Inside it a pointer movement of 100
  // shifts the content by 50, past an end by 30.
  const bool beyond = x > 0 || x < pageWidth * float(1 - pageCount);
  SetContentPos(x + movement * (beyond ? kDragFollowBeyondEnds : kDragFollow));
}

// Moving towards positive values reveals the previous page, hence -1. The last movement and the
// mean speed are tried first; if they point opposite ways, -1 wins because its tests come first. A
// slow drag is judged by offset: on page 1 at width 1080, content at -1700 is 620 past its rest
// position, more than half a page, so the result is 1.
int SwipeView::EndDirection(float pointer, float lastMovement, double time) {
  const double span = time - beginSwipeTime;
  // A drag that began and ended in one frame has no speed.
  const float speed = span > 0 ? float((pointer - beginSwipePos) / span) : 0.0f;
  if (lastMovement > endDragThreshold) return -1;
  if (speed > velocityThreshold) return -1;
  if (lastMovement < -endDragThreshold || speed < -velocityThreshold) return 1;
  const float off = ContentPos() + float(currPage) * pageWidth;
  if (off > pageWidth * 0.5f) return -1;
  if (off < -pageWidth * 0.5f) return 1;
  return 0;
}

void SwipeView::EndDrag(float pointer, float lastMovement, double time) {
  if (state != State::drag) return;
  swipeDir = EndDirection(pointer, lastMovement, time);
  // Direction 0 enters the swipe state too, so the content slides back to the current page.
  state = State::swipe;
  OnPageChange();
}

void SwipeView::RefreshSwipe(float dt) {
  if (state != State::swipe) return;
  const float target = -pageWidth * float(Clamped(currPage + swipeDir));
  const float x = ContentPos();
  const float remaining = std::abs(target - x);
  // The step shrinks with the distance left, which slows the slide as it lands, and
  // swipeMinMagnitude keeps the tail from crawling. At swipeSpeed 10 and dt 0.02, 1000 units left
  // give a step of 200, then 800 give 160. A zero or non-finite step ends the swipe at once.
  const float step = std::max(remaining, swipeMinMagnitude) * swipeSpeed * dt;
  if (!(step > 0) || !std::isfinite(step) || remaining - step < kSnapDistance) {
    FinishSwipe();
    return;
  }
  SetContentPos(x + (target > x ? step : -step));
  if (std::abs(target - ContentPos()) < kSnapDistance) FinishSwipe();
}

float SwipeView::PointerAlongAxis(const UIPointerEvent& e, bool* ok) {
  UIRect* c = Content();
  // Measured in the parent's space because the content itself moves during the drag, which would
  // distort the next reading.
  UIRect* space = c ? c->ParentRect() : nullptr;
  Vec2 p(0);
  *ok = space && space->ScreenToLocal(e.position, p);
  return p[Axis()];
}

void SwipeView::OnBeginDrag(const UIPointerEvent& e) {
  bool ok = false;
  const float p = PointerAlongAxis(e, &ok);
  if (!ok || !IsActiveAndEnabled()) return;
  BeginDrag(p, Now());
}

void SwipeView::OnDrag(const UIPointerEvent& e) {
  bool ok = false;
  const float p = PointerAlongAxis(e, &ok);
  if (!ok || state != State::drag) return;
  Drag(p - lastPointer_);
  lastPointer_ = p;
}

void SwipeView::OnEndDrag(const UIPointerEvent& e) {
  bool ok = false;
  const float p = PointerAlongAxis(e, &ok);
  // If the pointer cannot be converted, the last good position stands in, so the drag still ends.
  EndDrag(ok ? p : lastPointer_, e.canvasDelta[Axis()], Now());
}

void SwipeView::RefreshArrows() {
  const bool moving = state != State::stop;
  if (arrowsApplied_ && moving == arrowsMoving_ && currPage == arrowsPage_) return;
  arrowsApplied_ = true;
  arrowsMoving_ = moving;
  arrowsPage_ = currPage;
  for (const ObjRef& o : hideObjsWhenSwipe) SetShown(o, !moving);
  // The arrows are also in hideObjsWhenSwipe, so these two lines must follow the loop: they hide
  // again the arrow that has no page to go to.
  if (UIButton* l = left_.Get()) SetShown(ObjRef(&l->Object()), !moving && currPage > 0);
  if (UIButton* r = right_.Get()) SetShown(ObjRef(&r->Object()), !moving && currPage < pageCount - 1);
}

void SwipeView::OnFrame() {
  // The width comes first so that the slide works with the current page size, and the arrows last
  // so that they see the state this frame ended in.
  if (RefreshWidth()) onSwipe.Invoke(Position());
  if (state == State::swipe) RefreshSwipe(GetWorld().GetClock().unscaledDt);
  if (state != State::stop) onSwipe.Invoke(Position());
  RefreshArrows();
}

// ---------------------------------------------------------------- SwipeDots

Vec4 SwipeDots::DotColor(int i, float f, const Vec4& active, const Vec4& inactive) {
  const float r = std::nearbyint(f);  // halves to even (the default rounding mode)
  // Within 0.2 of a whole page the dots show that page exactly: at 1.1 dot 1 is fully active. At
  // 1.4 dot 1 is 0.4 and dot 2 is 0.6 of the way to inactive.
  const float p = std::abs(f - r) < kDotSnap ? r : f;
  const float t = std::clamp(std::abs(float(i) - p), 0.0f, 1.0f);
  return active + (inactive - active) * t;
}

void SwipeDots::Paint(float f) {
  for (size_t i = 0; i < dots.size(); ++i)
    if (UIImage* d = dots[i].Get()) d->SetColor(DotColor(int(i), f, activeColor, inactiveColor));
}

void SwipeDots::OnCreate() { Subscribe(); }

void SwipeDots::Subscribe() {
  // Called on creation and again on the first frame, in case the view was assigned in between; the
  // guard prevents a second subscription.
  if (subscription_ != 0) return;
  if (SwipeView* v = swipView.Get()) subscription_ = v->onSwipe.Add([this](float f) { Paint(f); });
}

void SwipeDots::MakeDots() {
  dots.clear();
  SwipeView* v = swipView.Get();
  const int n = v ? std::max(0, v->pageCount) : 0;
  if (!dotTemplate || n == 0) return;
  // The template serves as dot 0, so 3 pages need 2 copies.
  dots.emplace_back(dotTemplate);
  for (int i = 1; i < n; ++i) {
    UIImage* d = copyDot ? copyDot() : nullptr;
    if (!d) break;
    d->Object().SetLocalScale(1.0f);
    dots.emplace_back(d);
  }
}

void SwipeDots::OnFirstFrame() {
  Subscribe();
  MakeDots();
  // The new dots need a colour before the first swipe event arrives.
  Paint(0);
}

// -------------------------------------------------------- SwipeViewFollower

void SwipeViewFollower::OnLateFrame() {
  SwipeView* v = swipeView.Get();
  UIRect* from = v ? v->Content() : nullptr;
  UIRect* to = content.Get();
  if (from && to) to->SetAnchoredPosition(from->AnchoredPosition());
}

}  // namespace ri
