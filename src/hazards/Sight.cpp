#include "hazards/Sight.h"

#include "hazards/HazardTags.h"
#include "platform/components/Rigidbody.h"

namespace ri {

bool SightRay::IsPrey(const SceneHit& h) {
  return h.bodyObject && (h.bodyObject->CompareTag(tags::Rescuer) || h.bodyObject->CompareTag(tags::Beast));
}

bool SightRay::AnyPreyWithin(World& w, const Vec3& origin, float radius) {
  if (!(radius > 0.0f)) return false;
  PhysicsSystem& ps = w.System<PhysicsSystem>();
  const int n = ps.OverlapSphere(origin, radius, ps.Mask({layers::Default}), hits_);
  if (size_t(n) >= hits_.size()) return true;
  for (int i = 0; i < n; ++i)
    if (IsPrey(hits_[size_t(i)])) return true;
  return false;
}

GameObject* SightRay::FirstPrey(World& w, const Vec3& origin, const Vec3& dir, float length) {
  if (!(length > 0.0f)) return nullptr;
  PhysicsSystem& ps = w.System<PhysicsSystem>();
  const int n = ps.RayCastAll(origin, dir, length, ps.Mask({layers::Default}), hits_);
  for (int i = 0; i < n; ++i) {
    const SceneHit& h = hits_[size_t(i)];
    if (IsPrey(h)) return h.object;
  }
  return nullptr;
}

}  // namespace ri
