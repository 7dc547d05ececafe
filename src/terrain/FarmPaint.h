#pragma once
// Painting road with one finger (or the mouse) onto a terrain layer. The
// component sits on every layer object; only the one on the top layer reads
// input. Each frame (not while the level's start delay runs):
//   touch input: the first touch; a finger id other than last frame's begins
//     a stroke, phase ended ends it, phase moved continues it (a cancelled
//     touch does nothing: its stroke stays open until the next touch begins
//     a new one);
//   mouse input: button pressed this frame begins, else released ends, else
//     held continues (like a touch, the frame a stroke begins paints nothing).
// A stroke that begins over the UI paints nothing. A continued stroke, only
// in phase rescue, paints dabs spaced at most 0.6 units apart from the last
// finger position to the new one; each dab raises base ground (height 7) to
// road (8) within fingerSize of its centre and marks the blocks to rebuild.
// The finger position is where the camera ray through the screen point meets
// the ground plane y = 0.
//
// While the navigation follows the finger, each stretch before a dab is
// sampled at ten points; a sample off the grid or on unpaintable ground ends
// the stroke (the dabs of that frame still go on), and the finger positions
// feed the path drawer.
//
// What the painting tells the game and asks of it goes through its stroke
// listener (StrokeListener.h).
#include <climits>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "terrain/BrushDab.h"

namespace ri {

class FarmLayer;
class StrokeListener;

class FarmPaint : public Component {
 public:
  static constexpr float kDabSpacing = 0.6f;  // world units between dabs of a stroke, at most

  Ref<FarmLayer> layer;  // its own layer (found on the object when unset)
  float fingerSize = 0.8f;  // brush radius, world units
  // Read touches (a phone) rather than the mouse.
  bool touchInput = false;
  // The stroke listener: the first component of the world that implements
  // StrokeListener, looked for on the first frame and at each stroke's
  // begin while unset (SetListener sets it).
  void SetListener(Component* listener) { listener_ = listener; }
  StrokeListener* Listener() const;
  // Which grid points a dab visits (the brush's box; the whole grid only to
  // measure against).
  DabScan dabScan = DabScan::brushBox;

  Vec3 lastMousePos{0.0f};
  Vec3 mousePos{0.0f};
  bool keepDrawPath = false;
  bool isDrawing = false;
  int lastFingerID = INT_MIN;

  // One brush dab at `pos` (world, y ignored) of `radius`: raises (or, with
  // erase, lowers) the cells of this layer under it and marks their blocks.
  // True when a cell changed.
  bool Paint(const Vec3& pos, float radius, bool erase, bool needBase);
  // Ends any stroke (at level start).
  void Restart() { isDrawing = false; }
  // The layer below this one, or null.
  FarmLayer* GetLowerLayer() const;

  // The stroke steps, with the finger's screen position in pixels (origin
  // bottom-left) and, for the UI test, its finger id (-1: the mouse).
  void OnDrawBegin(const Vec2& screenPos, int fingerId);
  void OnDrawEnd();
  // True when a dab changed a cell.
  bool OnDrawMove(const Vec2& screenPos);

  std::string_view TypeName() const override { return "FarmPaint"; }

 protected:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  FarmLayer* OwnLayer();
  void FindListener();
  // The finger on the ground plane; false without a camera or when the ray
  // misses the plane.
  bool GetMousePos(const Vec2& screenPos, Vec3& out) const;
  bool SampleLeavesPaintableGround(const Vec3& from, const Vec3& to) const;

  Ref<Component> listener_;
};

}  // namespace ri
