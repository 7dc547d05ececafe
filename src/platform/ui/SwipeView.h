#pragma once
// A paging container: a strip of equally wide pages (`content`) inside a
// viewport, dragged or flicked from page to page, with optional arrow
// buttons. SwipeDots shows the current page as a row of dots;
// SwipeViewFollower scrolls a second layer with the pages.
//
// Positions are canvas units along the view's axis (x for horizontal). Page
// p rests at content position -p * pageWidth. pageWidth is the viewport's
// laid-out width (height for vertical), read every frame: when the layout
// changes, the content snaps to the current page at the new width. While the
// viewport has no size yet the fractional position reads 0.
//
// Drag rules: the content follows the pointer at half its movement (0.3
// while beyond either end); on release the direction is chosen by the last
// movement, then the speed since the drag began, then how far the content
// lies from the current page's rest; the view then moves there at
// max(distance, swipeMinMagnitude) * swipeSpeed per second and snaps within
// 1.414 units. A drag of no duration has speed 0; a swipe speed <= 0 snaps
// at once. Times are unscaled game time, so the view pages while the game
// is paused.
#include <functional>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/UIPointer.h"
#include "platform/ui/UISignal.h"
#include "platform/ui/UITypes.h"

namespace ri {

class UIButton;
class UIImage;
class UIRect;

class SwipeView : public Component, public UIDragHandler {
 public:
  enum class Direction { horizontal = 0, vertical = 1 };
  enum class State { stop = 0, drag = 1, swipe = 2 };
  static constexpr float kSnapDistance = 1.414f;

  std::string_view TypeName() const override { return "SwipeView"; }

  // ---- set up ----
  void SetContent(UIRect* content);
  UIRect* Content() const;
  // Null: the view's own rect.
  void SetViewport(UIRect* viewport);
  UIRect* Viewport() const;
  // Arrow buttons (either may be null): left pages back, right pages on.
  void SetArrows(UIButton* left, UIButton* right);

  Direction direction = Direction::horizontal;
  // Hidden while the view moves (the arrows are added when set).
  std::vector<ObjRef> hideObjsWhenSwipe;
  float swipeMinMagnitude = 60;   // canvas units
  float swipeSpeed = 10;          // per second
  float endDragThreshold = 12;    // canvas units of the last movement
  float velocityThreshold = 900;  // canvas units per second
  int pageCount = 1;

  // The target page of a drag end or an arrow (only when it differs from
  // the current page).
  UISignal<int> onPageChange;
  // The fractional page position, each frame while the view moves.
  UISignal<float> onSwipe;

  // ---- state ----
  State state = State::stop;
  float pageWidth = 0;
  int swipeDir = 0;
  int currPage = 0;
  double beginSwipeTime = 0;
  float beginSwipePos = 0;

  // Pages on (+1) or back (-1); a running swipe finishes first.
  void Swipe(int dir);
  // Jumps to a page without reporting a change.
  void SetPage(int page);
  // -content / pageWidth clamped to the pages; 0 without a width.
  float Position();
  bool AtRest() const { return state == State::stop; }

  // The drag steps, by pointer position along the axis (canvas units), the
  // last movement and the unscaled time (s); the drag handler calls them.
  void BeginDrag(float pointer, double time);
  void Drag(float movement);
  void EndDrag(float pointer, float lastMovement, double time);
  // The direction a drag ending now chooses (-1, 0, 1).
  int EndDirection(float pointer, float lastMovement, double time);

  // One step of a running swipe (done each frame).
  void RefreshSwipe(float dt);

  void OnBeginDrag(const UIPointerEvent& e) override;
  void OnDrag(const UIPointerEvent& e) override;
  void OnEndDrag(const UIPointerEvent& e) override;

 protected:
  void OnCreate() override;
  void OnDisable() override;
  void OnFrame() override;

 private:
  int Axis() const { return direction == Direction::horizontal ? 0 : 1; }
  int Clamped(int page) const;
  float ContentPos();
  void SetContentPos(float v);
  // Reads the viewport's size; true when the width changed (content snapped).
  bool RefreshWidth();
  void FinishSwipe();
  void OnPageChange();
  void RefreshArrows();
  float PointerAlongAxis(const UIPointerEvent& e, bool* ok);
  double Now() const;

  SlotId content_{};
  SlotId viewport_{};
  Ref<UIButton> left_, right_;
  float lastPointer_ = 0;
  bool arrowsApplied_ = false;
  bool arrowsMoving_ = false;
  int arrowsPage_ = -1;
};

// Dots under a swipe view: dot i is coloured between activeColor and
// inactiveColor by its distance from the position (snapped to the nearest
// page within 0.2 of it).
class SwipeDots : public Component {
 public:
  std::string_view TypeName() const override { return "SwipeDots"; }

  Ref<SwipeView> swipView;
  // Dot 0; the others come from copyDot (placed by the row's layout).
  UIImage* dotTemplate = nullptr;
  std::function<UIImage*()> copyDot;
  std::vector<Ref<UIImage>> dots;
  Vec4 activeColor{1, 1, 1, 1};
  Vec4 inactiveColor{1, 1, 1, 0.35f};

  // The colour of dot i at position f.
  static Vec4 DotColor(int i, float f, const Vec4& active, const Vec4& inactive);
  void Paint(float f);

 protected:
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void MakeDots();
  void Subscribe();
  int subscription_ = 0;
};

// Each frame after the updates, `content` takes the swipe view content's
// anchored position.
class SwipeViewFollower : public Component {
 public:
  std::string_view TypeName() const override { return "SwipeViewFollower"; }
  Ref<SwipeView> swipeView;
  Ref<UIRect> content;

 protected:
  void OnLateFrame() override;
};

}  // namespace ri
