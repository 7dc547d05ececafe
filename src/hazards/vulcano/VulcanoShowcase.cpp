/*
 * Sets up two volcanoes on a ground plane, one for each pattern. Each is a template copy
 * configured through `SetJata`, the same way in as for a trap record.
 */
#include "hazards/vulcano/VulcanoShowcase.h"

#include "actors/ModelKit.h"
#include "hazards/vulcano/Vulcano.h"
#include "level/Prefabs.h"
#include "platform/components/Primitive.h"
#include "platform/scene/World.h"

namespace ri {

namespace {

// `amount` is rocks per burst for pattern 0 and rocks a second for pattern 1. `angle` is half the
// sector: 90 covers yaws from -90 to 90.
void ShowVulcano(World& w, const Vec3& pos, int pattern, float amount, float erupt, float sleep, float angle) {
  GameObject* o = CreateTemplateCopy(w, "vulcano", nullptr);
  auto* v = o ? o->GetComponent<Vulcano>() : nullptr;
  if (!v) return;
  TrapJata j;
  j.pos = Vector3Ser(pos);
  j.scale = 1;
  j.radiusMin = 2;
  j.radiusMax = 3;
  j.angleMin = -angle;
  j.angleMax = angle;
  j.pattern = pattern;
  j.rockAmount = amount;
  j.interval0 = erupt;
  j.interval1 = sleep;
  v->SetJata(j);
}

}  // namespace

void BuildVulcanoShowcase(World& w, const Vec3& at) {
  CreatePrimitive(w, PrimitiveShape::plane, "vulcanoGround", nullptr, Rgb(150, 120, 90), at + Vec3(0, 0.01f, 0),
                  {12, 1, 9});
  ShowVulcano(w, at + Vec3(-2.5f, 0, 0), 0, 8, 2, 0, 180);
  ShowVulcano(w, at + Vec3(2.8f, 0, 0.5f), 1, 4, 1.5f, 1.5f, 90);
}

}  // namespace ri
