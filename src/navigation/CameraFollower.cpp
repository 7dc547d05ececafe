/*
 * Places the camera after each frame's movement by choosing a look point from the current pattern
 * and adding an offset scaled for island size and screen shape. The look point comes from the
 * target, the rescuers' midpoint, the finger or a blend of two fixed points.
 */
#include "navigation/CameraFollower.h"

#include <algorithm>

#include "platform/components/RenderSystem.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"

namespace ri {

float CameraFollower::ScreenRatio(int screenWidth, int screenHeight, float minRatio) {
  if (screenWidth <= 0 || screenHeight <= 0) return 1.0f;
  // The floor stays within 0.1 to 1, so a wide screen can bring the camera closer only down to
  // that limit, while a narrower one than framed gives a ratio above 1.
  const float floor = std::clamp(minRatio, 0.1f, 1.0f);
  return std::max(floor, kFramedAspect / (float(screenWidth) / float(screenHeight)));
}

float CameraFollower::OffsetScaleFor(float width, float depth, float minScale) {
  return std::max({minScale, width / kFramedWidth, depth / kFramedDepth});
}

float CameraFollower::FingerLookZ(float z, float depth) {
  // The bottom margin is applied last, so it wins when the island is too shallow for both margins.
  return std::max(std::min(z, depth - Y_TOP_MARGIN), Y_BOTTOM_MARGIN);
}

bool CameraFollower::FingerMovesCamera(float screenFractionY) {
  // Fractions from 0.4 up to but not including 0.8 leave the camera still; 0.8 itself moves it.
  return screenFractionY < 0.4f || screenFractionY >= 0.8f;
}

float CameraFollower::IslandWidth() const {
  const FarmGroup* g = farmGroup.Get();
  return g ? g->quadScale * float(g->quadNumX) : 0.0f;
}

float CameraFollower::IslandDepth() const {
  const FarmGroup* g = farmGroup.Get();
  return g ? g->quadScale * float(g->quadNumY) : 0.0f;
}

// Subtracting the offset makes the starting position reproducible when RefreshCamPos adds it back
// at scale and ratio 1.
void CameraFollower::OnCreate() { targetPos = Object().Position() - offset; }

void CameraFollower::OnLateFrame() { RefreshCamPos(-1.0f); }

Vec3 CameraFollower::Blend(const Vec3& from, const Vec3& to) const {
  return glm::mix(from, to, std::clamp(shiftValue, 0.0f, 1.0f));
}

bool CameraFollower::RescuerMidpoint(Vec3& out) const {
  const GameObject* a = targetObj0.Get();
  const GameObject* b = targetObj1.Get();
  if (!a || !b) return false;
  out = (a->Position() + b->Position()) * 0.5f;
  return true;
}

Vec3 CameraFollower::LookPoint() const {
  switch (pattern) {
    case Pattern::targetOnly: return targetPos;
    case Pattern::target_rescuer:
    case Pattern::finger_target_rescuer: {
      Vec3 mid;
      // If either rescuer is gone, the camera falls back to the target alone.
      return RescuerMidpoint(mid) ? Blend(targetPos, mid) : targetPos;
    }
    case Pattern::finger: {
      Vec3 p = fingerObj0;
      p.z = FingerLookZ(p.z, IslandDepth());
      return p;
    }
    case Pattern::from_to: return Blend(fromPos, toPos);
  }
  return targetPos;
}

void CameraFollower::RefreshCamPos(float customRatio) {
  World& w = GetWorld();
  const RenderSystem& rs = w.System<RenderSystem>();
  const float ratio = customRatio > 0.0f ? customRatio : ScreenRatio(rs.ScreenWidth(), rs.ScreenHeight(), minScreenRatio);
  if (pattern == Pattern::finger) {
    // An exponential ease: the gap shrinks by a fixed fraction per second.
    fingerObj0 += (fingerObj1 - fingerObj0) * (kFingerEase * w.GetClock().dt);
  }
  // The shift applies only above ratio 1: at 1.5 it is half of tallLookShift times offsetScale.
  const Vec3 shift(0.0f, 0.0f, tallLookShift * offsetScale * std::max(0.0f, ratio - 1.0f));
  Object().SetPosition(LookPoint() + shift + offset * offsetScale * ratio);
}

}  // namespace ri
