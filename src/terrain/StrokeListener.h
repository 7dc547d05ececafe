#pragma once
// What finger painting tells the game, and the three things it asks. The
// painting engine (FarmPaint) knows nothing above the terrain: the level's
// painting module implements this, and the engine talks to the first
// component of the world that does. Without one the engine reads input but
// paints nothing.
//
// A stroke goes: OnStrokeBegin, then per finger move OnStrokePath (while the
// navigation keeps the stroke's drawn path) and OnStrokePainted (when the
// move changed cells), then OnStrokeEnd. OnPaintFrame closes every frame in
// which the top layer read input.
#include "platform/core/MathUtil.h"

namespace ri {

class StrokeListener {
 public:
  // How the navigation took the begin of a stroke.
  enum class Follow {
    none,      // it does not follow the finger (or has found its goal by it)
    accepted,  // it follows the finger and started a drawn path at the begin point
    refused,   // it follows the finger and refused: the stroke does not paint
  };

  virtual ~StrokeListener() = default;

  // ---- asked ----
  // The level holds input back (its start delay runs): no stroke step this frame.
  virtual bool HoldsInput() const { return false; }
  // A stroke may change cells now.
  virtual bool MayPaint() const { return true; }
  // The navigation follows the finger: each stretch of a move is sampled
  // and ends the stroke where it leaves paintable ground.
  virtual bool FollowsFinger() const { return false; }

  // ---- told ----
  // A stroke begins with the finger at `at` (the last ground point when the
  // finger misses the ground).
  virtual Follow OnStrokeBegin(const Vec3& /*at*/) { return Follow::none; }
  // The finger moved to `at` while the stroke's drawn path is kept.
  virtual void OnStrokePath(const Vec3& /*at*/) {}
  // A move changed cells: the finger as fractions of the screen (y up) and
  // on the ground.
  virtual void OnStrokePainted(const Vec2& /*screenFraction*/, const Vec3& /*at*/) {}
  // The stroke ended (released, or a followed finger left paintable ground).
  virtual void OnStrokeEnd() {}
  // The frame's strokes are done: `painted` when they changed cells, `from`
  // the finger where the frame began.
  virtual void OnPaintFrame(bool /*painted*/, const Vec3& /*from*/) {}
};

}  // namespace ri
