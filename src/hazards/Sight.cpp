#include "hazards/Sight.h"

#include "hazards/HazardTags.h"
#include "platform/components/Rigidbody.h"

namespace ri {

GameObject* SightRay::FirstPrey(World& w, const Vec3& origin, const Vec3& dir, float length) {
  if (!(length > 0.0f)) return nullptr;
  PhysicsSystem& ps = w.System<PhysicsSystem>();
  const int n = ps.RayCastAll(origin, dir, length, ps.Mask({layers::Default}), hits_);
  for (int i = 0; i < n; ++i) {
    const SceneHit& h = hits_[size_t(i)];
    if (!h.bodyObject) continue;
    if (h.bodyObject->CompareTag(tags::Rescuer) || h.bodyObject->CompareTag(tags::Beast)) return h.object;
  }
  return nullptr;
}

}  // namespace ri
