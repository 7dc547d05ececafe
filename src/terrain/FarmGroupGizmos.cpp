/*
 * Each frame with debug lines on, takes the block counts and scale from the FarmGroup on the same
 * object, and the origin from layer 0 or, without one, from this object.
 */
#include "terrain/FarmGroupGizmos.h"

#include "platform/components/RenderSystem.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/World.h"
#include "terrain/FarmGroup.h"
#include "terrain/FarmLayer.h"

namespace ri {

void FarmGroupGizmos::OnFrame() {
  RenderSystem& rs = GetWorld().System<RenderSystem>();
  if (!rs.showDebug) return;
  const FarmGroup* g = Object().GetComponent<FarmGroup>();
  if (!g || g->quadNumX <= 0 || g->quadNumY <= 0) return;
  const FarmLayer* top = g->LayerAt(0);
  Vec3 base = top ? top->Object().Position() : Object().Position();
  base.y += kLift;
  const glm::vec4 grey(0.5f, 0.5f, 0.5f, 1.0f);
  // Block corners: blocks sit at quadScale steps inside their layer.
  auto at = [&](int qx, int qy) { return base + Vec3(g->quadScale * float(qx), 0.0f, g->quadScale * float(qy)); };
  // The end value is included because n blocks have n + 1 edges: 3 by 2 blocks give four lines
  // along z here and three along x below.
  for (int x = 0; x <= g->quadNumX; ++x) rs.DebugLine(at(x, 0), at(x, g->quadNumY), grey);
  for (int z = 0; z <= g->quadNumY; ++z) rs.DebugLine(at(0, z), at(g->quadNumX, z), grey);
}

}  // namespace ri
