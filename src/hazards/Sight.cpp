/*
 * Finds the first prey along a ray through physics, with a cheap flat test that spares rays which
 * cannot hit. AnyPreyWithin keeps circles around nearby prey, MayMeet checks a ray against them,
 * and FirstPrey does the real cast. The circles hold for one moment, so AnyPreyWithin must run
 * again before MayMeet once prey has moved.
 */
#include "hazards/Sight.h"

#include <algorithm>
#include <cmath>

#include "hazards/HazardTags.h"
#include "platform/components/Collider.h"
#include "platform/components/Rigidbody.h"

namespace ri {

bool SightRay::IsPrey(const SceneHit& h) {
  return h.bodyObject && (h.bodyObject->CompareTag(tags::Rescuer) || h.bodyObject->CompareTag(tags::Beast));
}

bool SightRay::BoundingCircle(const Collider& c, Circle& out) {
  const GameObject& o = c.Object();
  const Vec3 s = glm::abs(o.LossyScale());
  const float scale = std::max({s.x, s.y, s.z});
  float r = 0;
  // Half the diagonal reaches the corners in any rotation: a box of 2 x 3 x 6 gives 3.5.
  if (const auto* b = dynamic_cast<const BoxCollider*>(&c)) r = 0.5f * glm::length(b->Size());
  else if (const auto* sp = dynamic_cast<const SphereCollider*>(&c)) r = sp->Radius();
  else if (const auto* cp = dynamic_cast<const CapsuleCollider*>(&c)) r = std::max(cp->Radius(), 0.5f * cp->Height());
  else return false;
  const Vec3 centre = o.TransformPoint(c.Center());
  // A little slack for the physics shapes' margins.
  out = {centre.x, centre.z, r * scale + 0.05f};
  return std::isfinite(out.x) && std::isfinite(out.z) && std::isfinite(out.r);
}

bool SightRay::AnyPreyWithin(World& w, const Vec3& origin, float radius) {
  // Unsure until proven otherwise, so an early return leaves no stale circles for MayMeet to
  // trust.
  preyCount_ = -1;
  if (!(radius > 0.0f)) return false;
  PhysicsSystem& ps = w.System<PhysicsSystem>();
  const int n = ps.OverlapSphere(origin, radius, ps.Mask({layers::Default}), hits_);
  // A full buffer may have dropped hits, so prey could be missing from it.
  if (size_t(n) >= hits_.size()) return true;
  int found = 0;
  bool bounded = true;
  for (int i = 0; i < n; ++i) {
    const SceneHit& h = hits_[size_t(i)];
    if (!IsPrey(h)) continue;
    // One shape without a circle discards the whole set, since MayMeet would otherwise rule out
    // rays that hit it.
    if (!h.collider || !BoundingCircle(*h.collider, prey_[size_t(found)])) bounded = false;
    ++found;
  }
  if (bounded) preyCount_ = found;
  return found > 0;
}

bool SightRay::MayMeet(const Vec3& origin, const Vec3& dir, float length) const {
  if (preyCount_ < 0) return true;
  const float dl = std::sqrt(dir.x * dir.x + dir.z * dir.z);
  if (!(dl > 1e-6f)) return true;
  const float dx = dir.x / dl, dz = dir.z / dl;
  for (int i = 0; i < preyCount_; ++i) {
    const Circle& c = prey_[size_t(i)];
    const float ox = c.x - origin.x, oz = c.z - origin.z;
    // Nearest point of the ray to the centre, kept within its ends. With the centre at (3, 4) from
    // the origin, direction (1, 0) and length 2, t drops from 3 to 2; the squared distance is 17,
    // so radius 4 misses.
    const float t = std::clamp(ox * dx + oz * dz, 0.0f, length);
    const float ex = ox - dx * t, ez = oz - dz * t;
    if (ex * ex + ez * ez <= c.r * c.r) return true;
  }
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
