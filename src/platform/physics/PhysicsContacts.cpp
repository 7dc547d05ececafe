// Contact events: after each step the touching collider pairs are read from
// Bullet's contact manifolds, reduced to one record per pair (the deepest
// point), and compared with the pairs of the previous step to give enter,
// stay and exit. Both lists are sorted by pair key, so the comparison is one
// merge walk and the event order is deterministic. No allocation once the
// lists have grown to the scene's size.
#include <algorithm>

#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace ri {

using physics::kNoSlot;
using physics::PairRecord;
using physics::ToGlm;

void PhysicsWorld::Impl::CollectContacts() {
  current.clear();
  const int manifolds = dispatcher->getNumManifolds();
  for (int i = 0; i < manifolds; ++i) {
    const btPersistentManifold* manifold = dispatcher->getManifoldByIndexInternal(i);
    const int points = manifold->getNumContacts();
    if (points == 0) continue;
    const btCollisionObject* object0 = manifold->getBody0();
    const btCollisionObject* object1 = manifold->getBody1();
    // The pair may have been made under rules that no longer hold.
    if (!PairAllowed(object0, object1)) continue;
    for (int k = 0; k < points; ++k) {
      const btManifoldPoint& point = manifold->getContactPoint(k);
      const uint32_t c0 = ColliderOf(object0, point.m_index0);
      const uint32_t c1 = ColliderOf(object1, point.m_index1);
      if (c0 == kNoSlot || c1 == kNoSlot || c0 == c1) continue;
      const physics::ColliderSlot& collider0 = colliders.At(c0);
      const physics::ColliderSlot& collider1 = colliders.At(c1);
      const bool trigger = collider0.trigger || collider1.trigger;
      const float distance = point.getDistance();
      if (distance > (trigger ? 0.0f : settings.contactOffset)) continue;
      if (!layers.Collide(collider0.layer, collider1.layer)) continue;
      PairRecord r;
      const bool swap = c0 > c1;
      r.a = swap ? c1 : c0;
      r.b = swap ? c0 : c1;
      r.key = (uint64_t{r.a} << 32) | r.b;
      r.trigger = trigger;
      r.distance = distance;
      r.point = ToGlm((point.getPositionWorldOnA() + point.getPositionWorldOnB()) * 0.5f);
      // Bullet's normal points from object 1 toward object 0.
      const glm::vec3 normal = ToGlm(point.m_normalWorldOnB);
      r.normal = swap ? -normal : normal;
      current.push_back(r);
    }
  }
  std::sort(current.begin(), current.end(), [](const PairRecord& x, const PairRecord& y) {
    return x.key != y.key ? x.key < y.key : x.distance < y.distance;
  });
  current.erase(std::unique(current.begin(), current.end(),
                            [](const PairRecord& x, const PairRecord& y) { return x.key == y.key; }),
                current.end());

  events.clear();
  size_t i = 0, j = 0;
  while (i < previous.size() || j < current.size()) {
    if (j == current.size() || (i < previous.size() && previous[i].key < current[j].key)) {
      FillEvent(events.emplace_back(), previous[i], ContactPhase::exit, previous[i].trigger);
      ++i;
    } else if (i == previous.size() || current[j].key < previous[i].key) {
      FillEvent(events.emplace_back(), current[j], ContactPhase::enter, current[j].trigger);
      ++j;
    } else {
      if (previous[i].trigger == current[j].trigger) {
        FillEvent(events.emplace_back(), current[j], ContactPhase::stay, current[j].trigger);
      } else {
        FillEvent(events.emplace_back(), previous[i], ContactPhase::exit, previous[i].trigger);
        FillEvent(events.emplace_back(), current[j], ContactPhase::enter, current[j].trigger);
      }
      ++i;
      ++j;
    }
  }
  std::swap(previous, current);
}

void PhysicsWorld::Impl::ForgetPairs(uint32_t colliderSlot) {
  std::erase_if(previous, [colliderSlot](const PairRecord& r) { return r.a == colliderSlot || r.b == colliderSlot; });
}

void PhysicsWorld::Impl::FillEvent(ContactEvent& e, const PairRecord& r, ContactPhase phase, bool trigger) const {
  const physics::ColliderSlot& a = colliders.At(r.a);
  const physics::ColliderSlot& b = colliders.At(r.b);
  e.phase = phase;
  e.trigger = trigger;
  e.colliderA = ColliderIdOf(r.a);
  e.colliderB = ColliderIdOf(r.b);
  e.colliderUserA = a.user;
  e.colliderUserB = b.user;
  e.bodyA = a.body != kNoSlot ? BodyIdOf(a.body) : BodyId{};
  e.bodyB = b.body != kNoSlot ? BodyIdOf(b.body) : BodyId{};
  e.bodyUserA = a.body != kNoSlot ? bodies.At(a.body).user : 0;
  e.bodyUserB = b.body != kNoSlot ? bodies.At(b.body).user : 0;
  e.point = r.point;
  e.normal = r.normal;
}

}  // namespace ri
