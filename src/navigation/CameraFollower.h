#pragma once
// The game camera's follower: each frame it works out a look point by one of
// five patterns and places its camera object at that point plus a fixed
// offset, pulled back on screens taller and narrower than 9:16 so the
// island's width still fits, and brought closer on wider ones (down to
// minScreenRatio) so the island fills more of the height they have. The camera's rotation and field of view are
// the camera object's own and never change here. Registered as G.camera.
//
// Who drives it: the level resets it at every start (pattern target_rescuer,
// shift 0) and adds to `shiftValue` on the way back; the opening rehearsal
// frames the island or flies over a long stage; painting moves `fingerObj1`
// on long stages.
//
// Units: world units; `shiftValue` is a blend fraction (values above 1 count
// as 1, below 0 as 0).
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"

namespace ri {

class FarmGroup;

class CameraFollower : public Component {
 public:
  enum class Pattern : int {
    targetOnly = 0,             // targetPos
    target_rescuer = 1,         // targetPos blended toward the rescuers' midpoint
    finger = 2,                 // the eased finger point, held inside the island
    from_to = 3,                // fromPos blended toward toPos (the long stage's flight)
    finger_target_rescuer = 4,  // as target_rescuer (the long stage's way back)
  };

  // World x of the look point on long stages (they are 16 units wide).
  static constexpr float X_CENTER = 8.0f;
  // Margins of the look point's z from the island's far edge (z = depth) and
  // its near edge (z = 0).
  static constexpr float Y_TOP_MARGIN = 19.0f;
  static constexpr float Y_BOTTOM_MARGIN = 11.5f;
  // Width / height of the screen the offset frames (9:16 portrait).
  static constexpr float kFramedAspect = 0.5625f;
  // The finger point closes this fraction of its gap per second.
  static constexpr float kFingerEase = 0.4f;
  // The island the offset frames at offsetScale 1 (world units).
  static constexpr float kFramedWidth = 16.0f;
  static constexpr float kFramedDepth = 28.8f;

  Pattern pattern = Pattern::target_rescuer;
  // Camera position minus look point at offsetScale 1 and ratio 1.
  Vec3 offset{0.0f, 38.0f, -22.0f};
  // The closest the screen's shape brings the camera (see ScreenRatio).
  float minScreenRatio = 1.0f;
  // On a screen pulled back (ratio above 1) the camera also looks this far
  // towards the island's far side per unit of ratio above 1, times
  // offsetScale: the extra depth a tall screen shows goes under the HUD's
  // side less and past the near shore less.
  float tallLookShift = 0.0f;
  Vec3 targetPos{0.0f};      // look point of targetOnly, start of the rescuer patterns
  ObjRef targetObj0, targetObj1;  // the two rescuers (none: the rescuer patterns hold targetPos)
  Vec3 fromPos{0.0f}, toPos{0.0f};  // ends of the from_to flight
  Vec3 fingerObj0{0.0f};     // the eased finger look point
  Vec3 fingerObj1{0.0f};     // where the finger asks the camera to go
  float offsetScale = 1.0f;  // multiplies offset
  float shiftValue = 0.0f;   // blend of the rescuer and from_to patterns
  // The island whose depth limits the finger pattern (none: depth 0).
  Ref<FarmGroup> farmGroup;

  // Computes the look point (easing the finger point once) and places the
  // camera; a customRatio above 0 replaces the screen's ratio.
  void RefreshCamPos(float customRatio);
  // The look point of the current pattern without moving anything.
  Vec3 LookPoint() const;

  // ---- the rules, for the rehearsal, the painting and tests ----
  // max(minRatio, kFramedAspect / (width / height)): 1 on 9:16, more on
  // taller screens; on wider ones it falls as the width allows (the framed
  // width still fits) down to minRatio, at most 1. A degenerate size gives 1.
  static float ScreenRatio(int screenWidth, int screenHeight, float minRatio = 1.0f);
  // How far the camera pulls back for an island of width x depth so the
  // whole island is in view: max(minScale, width / 16, depth / 28.8).
  static float OffsetScaleFor(float width, float depth, float minScale = 1.0f);
  // The finger pattern's look z on an island of `depth`: at most
  // depth - Y_TOP_MARGIN, then at least Y_BOTTOM_MARGIN (the lower limit
  // wins on islands shallower than 30.5).
  static float FingerLookZ(float z, float depth);
  // Painting at `screenFractionY` (0 bottom, 1 top) moves the finger target
  // only in the lower 40% and the top 20% of the screen.
  static bool FingerMovesCamera(float screenFractionY);

  // Island width and depth in world units (0 without a terrain).
  float IslandWidth() const;
  float IslandDepth() const;

  std::string_view TypeName() const override { return "CameraFollower"; }

 protected:
  // A follower made while the game runs looks where the camera looks now.
  void OnCreate() override;
  // After everything else moved this frame.
  void OnLateFrame() override;

 private:
  Vec3 Blend(const Vec3& from, const Vec3& to) const;
  bool RescuerMidpoint(Vec3& out) const;
};

}  // namespace ri
