/*
 * Moves the object's local pose toward rest each late frame by the frame time as a fraction: 0.02
 * s closes 2% of the gap.
 */
#include "hazards/AnimRotateFix.h"

#include <algorithm>

#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"

namespace ri {

void AnimRotateFix::OnLateFrame() {
  GameObject& o = Object();
  const float t = std::clamp(GetWorld().GetClock().dt, 0.0f, 1.0f);
  o.SetLocalRotation(glm::slerp(o.LocalRotation(), Quat(1, 0, 0, 0), t));
  o.SetLocalPosition(glm::mix(o.LocalPosition(), Vec3(0), t));
}

}  // namespace ri
