// Ray casts and sphere overlaps against layer masks. Objects are filtered in
// the broadphase (layer, trigger flag), children of a body's compound again
// when hit. Rays use Bullet's ray test; overlaps take the broadphase
// candidates and measure the nearest point of each shape exactly. Hits are
// gathered into reused buffers, reduced to one per collider, sorted by
// distance (ties by collider slot) and copied out.
#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/glm.hpp>

#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace ri {

using physics::kNoSlot;
using physics::ToBt;
using physics::ToGlm;

namespace {

// Rays longer than this are cut (Bullet needs a finite end point).
constexpr float kMaxRayLength = 1.0e5f;

using RawHit = PhysicsWorld::Impl::RawHit;

// Turns each hit of Bullet's ray test into a RawHit. With `all` null it keeps one hit and shortens
// the ray as nearer ones turn up. With a buffer the ray keeps its full length, so hits arrive in
// no set order and perhaps several per collider, which ReduceHits sorts out.
struct RayCallback : btCollisionWorld::RayResultCallback {
  const PhysicsWorld::Impl& impl;
  LayerMask mask;
  bool triggers;
  btVector3 from;
  btVector3 direction;
  float length;
  std::vector<RawHit>* all;  // null: keep the nearest only
  RawHit nearest{kNoSlot, 0.0f, btVector3(0, 0, 0), btVector3(0, 0, 0)};

  RayCallback(const PhysicsWorld::Impl& w, LayerMask m, bool t, const btVector3& origin, const btVector3& dir,
              float len, std::vector<RawHit>* hits)
      : impl(w), mask(m), triggers(t), from(origin), direction(dir), length(len), all(hits) {}

  // Takes the place of Bullet's own group and mask test. For a body this looks at the union of its
  // solid children's layers, so the child that is hit is tested again in addSingleResult.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return impl.ObjectMatchesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, triggers);
  }

  btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
    // For a compound Bullet puts the child's index in m_triangleIndex; for a mesh it is a triangle
    // number, which ColliderOf ignores. No shape info means there is no child to name, hence -1.
    const int child = result.m_localShapeInfo ? result.m_localShapeInfo->m_triangleIndex : -1;
    const uint32_t collider = impl.ColliderOf(result.m_collisionObject, child);
    // A refused hit must leave m_closestHitFraction alone, or it would hide accepted hits behind
    // it. A collider that contains the ray's start is refused too, so a ray cast from inside a box
    // leaves it without reporting it.
    if (collider == kNoSlot || !impl.ColliderMatchesQuery(collider, mask, triggers) ||
        impl.ContainsPoint(collider, from)) {
      return m_closestHitFraction;
    }
    btVector3 normal = normalInWorldSpace
                           ? result.m_hitNormalLocal
                           : result.m_collisionObject->getWorldTransform().getBasis() * result.m_hitNormalLocal;
    if (normal.length2() > 0) normal.normalize();
    if (normal.dot(direction) > 0) normal = -normal;  // a mesh hit from behind: face the ray
    // The fraction runs from 0 to 1 along the cut ray: 0.25 on a 20 m ray is 5 m. The point stays
    // zero here; SetRayHit works it out from the distance.
    const RawHit hit{collider, result.m_hitFraction * length, btVector3(0, 0, 0), normal};
    if (all) {
      all->push_back(hit);
      return m_closestHitFraction;
    }
    // Bullet passes over anything beyond this fraction, so the last hit stored is the nearest one.
    m_closestHitFraction = result.m_hitFraction;
    m_collisionObject = result.m_collisionObject;
    nearest = hit;
    return m_closestHitFraction;
  }
};

// Every object whose bounds meet the box; the broadphase walks its trees on
// a stack buffer, so this allocates nothing once `out` has grown.
struct BoundsCollector : btBroadphaseAabbCallback {
  std::vector<const btCollisionObject*>& out;
  explicit BoundsCollector(std::vector<const btCollisionObject*>& o) : out(o) {}
  bool process(const btBroadphaseProxy* proxy) override {
    out.push_back(static_cast<const btCollisionObject*>(proxy->m_clientObject));
    return true;
  }
};

// Closest point of triangle (a, b, c) to p (Voronoi regions of the triangle).
btVector3 ClosestOnTriangle(const btVector3& p, const btVector3& a, const btVector3& b, const btVector3& c) {
  // d1 to d6 are the dot products of ab and ac with p seen from a, b and c. Each early return
  // covers one corner or edge region, and the edge tests rely on the corners before them having
  // been ruled out.
  const btVector3 ab = b - a, ac = c - a, ap = p - a;
  const float d1 = ab.dot(ap), d2 = ac.dot(ap);
  if (d1 <= 0 && d2 <= 0) return a;
  const btVector3 bp = p - b;
  const float d3 = ab.dot(bp), d4 = ac.dot(bp);
  if (d3 >= 0 && d4 <= d3) return b;
  const float vc = d1 * d4 - d3 * d2;
  // With a (0, 0, 0), b (1, 0, 0), c (0, 1, 0) and p (0.25, -1, 0): d1 = 0.25, d3 = -0.75 and vc =
  // -1, so the point lies on ab at 0.25 / (0.25 + 0.75) = 0.25.
  if (vc <= 0 && d1 >= 0 && d3 <= 0) return a + ab * (d1 / (d1 - d3));
  const btVector3 cp = p - c;
  const float d5 = ab.dot(cp), d6 = ac.dot(cp);
  if (d6 >= 0 && d5 <= d6) return c;
  const float vb = d5 * d2 - d1 * d6;
  if (vb <= 0 && d2 >= 0 && d6 <= 0) return a + ac * (d2 / (d2 - d6));
  const float va = d3 * d6 - d5 * d4;
  if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0) return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
  const float denom = va + vb + vc;
  if (!(std::abs(denom) > 1e-20f)) return a;  // degenerate triangle
  return a + ab * (vb / denom) + ac * (vc / denom);
}

// Keeps the closest point over the triangles Bullet feeds it, comparing squared distances.
// bestDistance2 stays infinite when no triangle came, which NearestOnShape takes as out of reach.
struct NearestTriangle : btTriangleCallback {
  btVector3 p;
  btVector3 best{0, 0, 0};
  float bestDistance2 = std::numeric_limits<float>::infinity();
  explicit NearestTriangle(const btVector3& point) : p(point) {}
  void processTriangle(btVector3* triangle, int, int) override {
    const btVector3 q = ClosestOnTriangle(p, triangle[0], triangle[1], triangle[2]);
    const float d2 = (q - p).length2();
    if (d2 < bestDistance2) {
      bestDistance2 = d2;
      best = q;
    }
  }
};

// Nearest point of a shape to the world point `c` and its distance (0 when
// inside). False when the shape is farther than `radius`.
bool NearestOnShape(const btCollisionShape* shape, const btTransform& frame, const btVector3& c, float radius,
                    btVector3& nearest, float& distance) {
  // Measured in the shape's own axes; the frame only turns and shifts, so a local distance is also
  // the world one. q starts as p, which makes the distance 0 for a point inside a solid.
  const btVector3 p = frame.invXform(c);
  btVector3 q = p;
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      // The clamp moves only the coordinates that stick out: half extents (1, 1, 1) and p (3, 0.5,
      // 0) give q (1, 0.5, 0), at distance 2.
      q.setValue(std::clamp(p.x(), -h.x(), h.x()), std::clamp(p.y(), -h.y(), h.y()), std::clamp(p.z(), -h.z(), h.z()));
      break;
    }
    case SPHERE_SHAPE_PROXYTYPE:
    case CAPSULE_SHAPE_PROXYTYPE: {
      float r;
      btVector3 axis(0, 0, 0);
      if (shape->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        r = static_cast<const btSphereShape*>(shape)->getRadius();
      } else {
        const auto* capsule = static_cast<const btCapsuleShape*>(shape);
        r = capsule->getRadius();
        axis.setY(std::clamp(p.y(), -capsule->getHalfHeight(), capsule->getHalfHeight()));
      }
      const btVector3 v = p - axis;
      const float len = v.length();
      if (len > r) q = axis + v * (r / len);
      break;
    }
    case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
      NearestTriangle triangles(p);
      const btVector3 reach(radius, radius, radius);
      static_cast<const btConcaveShape*>(shape)->processAllTriangles(&triangles, p - reach, p + reach);
      if (!std::isfinite(triangles.bestDistance2)) return false;
      q = triangles.best;
      break;
    }
    default:
      return false;
  }
  distance = (q - p).length();
  // The broadphase and the mesh walk work with boxes, whose corners reach about 1.73 times the
  // radius, so the true distance decides here.
  if (distance > radius) return false;
  nearest = frame * q;
  return true;
}

// One hit per collider (the nearest), then nearest first.
void ReduceHits(std::vector<RawHit>& hits) {
  // std::unique keeps the first of each run, so within one collider the nearest must come first.
  // Hits (5, 3 m), (2, 4 m), (5, 1 m) sort to (2, 4), (5, 1), (5, 3), shrink to (2, 4), (5, 1) and
  // end as (5, 1), (2, 4).
  std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    return a.collider != b.collider ? a.collider < b.collider : a.distance < b.distance;
  });
  hits.erase(std::unique(hits.begin(), hits.end(),
                         [](const RawHit& a, const RawHit& b) { return a.collider == b.collider; }),
             hits.end());
  std::sort(hits.begin(), hits.end(), [](const RawHit& a, const RawHit& b) {
    return a.distance != b.distance ? a.distance < b.distance : a.collider < b.collider;
  });
}

bool RayInput(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, glm::vec3& unit,
              float& length) {
  if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(origin.z)) return false;
  const float len = glm::length(direction);
  // Written as negated comparisons so that NaN fails too. The direction need not be unit length:
  // (0, 0, 4) gives unit (0, 0, 1), and distances are still in metres.
  if (!(len > 1e-12f) || !std::isfinite(len) || !(maxDistance > 0.0f)) return false;
  unit = direction / len;
  length = std::min(maxDistance, kMaxRayLength);  // also maps +inf to the cap
  return true;
}

// The collider a hit record names, and its body (ids and user values; no
// body for a collider without one).
template <class Hit>
void SetHitOwner(const PhysicsWorld::Impl& w, uint32_t collider, Hit& hit) {
  const physics::ColliderSlot& c = w.colliders.At(collider);
  hit.collider = w.ColliderIdOf(collider);
  hit.body = c.body != kNoSlot ? w.BodyIdOf(c.body) : BodyId{};
  hit.colliderUser = c.user;
  hit.bodyUser = c.body != kNoSlot ? w.bodies.At(c.body).user : 0;
}

// A ray's hit: the point lies along the ray (unit direction) at the distance.
void SetRayHit(const PhysicsWorld::Impl& w, const RawHit& raw, const glm::vec3& origin, const glm::vec3& unit,
               RayHit& hit) {
  SetHitOwner(w, raw.collider, hit);
  hit.distance = raw.distance;
  hit.point = origin + unit * raw.distance;
  hit.normal = ToGlm(raw.normal);
}

}  // namespace

// Coarse test for a whole Bullet object. A body with solid children on layers 0 and 2 passes a
// mask of layer 2, and ColliderMatchesQuery must then drop the child on layer 0.
bool PhysicsWorld::Impl::ObjectMatchesQuery(const btCollisionObject* object, LayerMask mask, bool triggers) const {
  const physics::ObjectInfo info = Info(object);
  if (!info.valid || (info.layers & mask) == 0) return false;
  return triggers || !info.trigger;
}

bool PhysicsWorld::Impl::ColliderMatchesQuery(uint32_t slot, LayerMask mask, bool triggers) const {
  const physics::ColliderSlot& c = colliders.At(slot);
  if (((LayerMask{1} << c.layer) & mask) == 0) return false;
  return triggers || !c.trigger;
}

// Tests in the shape's own axes with strict comparisons: a point exactly on the surface counts as
// outside, so a ray starting on a face is not refused for it. A collider without a shape contains
// nothing.
bool PhysicsWorld::Impl::ContainsPoint(uint32_t slot, const btVector3& point) const {
  const physics::ColliderSlot& c = colliders.At(slot);
  if (!c.btShape) return false;
  const btVector3 local = ColliderWorldTransform(c).invXform(point);
  switch (c.btShape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(c.btShape.get())->getHalfExtentsWithMargin();
      return std::abs(local.x()) < h.x() && std::abs(local.y()) < h.y() && std::abs(local.z()) < h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape*>(c.btShape.get())->getRadius();
      return local.length2() < r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(c.btShape.get());
      const float r = capsule->getRadius();
      const float half = capsule->getHalfHeight();
      const btVector3 axisPoint(0, std::clamp(local.y(), -half, half), 0);
      return (local - axisPoint).length2() < r * r;
    }
    default:
      return false;  // meshes are surfaces
  }
}

bool PhysicsWorld::RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance, LayerMask mask,
                           RayHit& hit, QueryTriggers triggers) const {
  const Impl& w = *impl_;
  glm::vec3 unit;
  float length;
  if (!RayInput(origin, direction, maxDistance, unit, length)) return false;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  RayCallback callback(w, mask, w.QueryWantsTriggers(triggers), from, ToBt(unit), length, nullptr);
  w.world->rayTest(from, to, callback);
  if (callback.nearest.collider == kNoSlot) return false;
  SetRayHit(w, callback.nearest, origin, unit, hit);
  return true;
}

int PhysicsWorld::RayCastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                             LayerMask mask, std::span<RayHit> out, QueryTriggers triggers) const {
  Impl& w = *impl_;
  glm::vec3 unit;
  float length;
  if (out.empty() || !RayInput(origin, direction, maxDistance, unit, length)) return 0;
  const btVector3 from = ToBt(origin);
  const btVector3 to = ToBt(origin + unit * length);
  // The method is const but writes the world's shared rawHits, which OverlapSphere uses too, so
  // two queries on one world must not run at the same time.
  w.rawHits.clear();
  RayCallback callback(w, mask, w.QueryWantsTriggers(triggers), from, ToBt(unit), length, &w.rawHits);
  w.world->rayTest(from, to, callback);
  // Reduced before being cut to the size of out, so with 5 colliders hit and room for 3 the
  // nearest 3 are returned.
  ReduceHits(w.rawHits);
  const size_t count = std::min(out.size(), w.rawHits.size());
  for (size_t i = 0; i < count; ++i) SetRayHit(w, w.rawHits[i], origin, unit, out[i]);
  return static_cast<int>(count);
}

int PhysicsWorld::OverlapSphere(const glm::vec3& center, float radius, LayerMask mask, std::span<OverlapHit> out,
                                QueryTriggers triggers) const {
  Impl& w = *impl_;
  // A radius of 0 is allowed and asks what lies at the point itself; NaN fails the >= test.
  if (out.empty() || !(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) ||
      !std::isfinite(center.y) || !std::isfinite(center.z)) {
    return 0;
  }
  const bool withTriggers = w.QueryWantsTriggers(triggers);
  const btVector3 c = ToBt(center);
  const btVector3 reach(radius, radius, radius);
  w.candidates.clear();
  BoundsCollector collector(w.candidates);
  w.broadphase->aabbTest(c - reach, c + reach, collector);
  w.rawHits.clear();
  for (const btCollisionObject* object : w.candidates) {
    if (!w.ObjectMatchesQuery(object, mask, withTriggers)) continue;
    btVector3 nearest;
    float distance;
    if (object->getUserIndex2() == physics::kObjectIsBody) {
      const physics::BodySlot& b = w.bodies.At(static_cast<uint32_t>(object->getUserIndex()));
      // childToCollider runs in the order of the compound's children, so i serves both. Without a
      // compound there is one child, which uses the object's shape and transform directly.
      for (size_t i = 0; i < b.childToCollider.size(); ++i) {
        const uint32_t collider = b.childToCollider[i];
        if (!w.ColliderMatchesQuery(collider, mask, withTriggers)) continue;
        const int child = static_cast<int>(i);
        const btCollisionShape* shape = b.compound ? b.compound->getChildShape(child) : object->getCollisionShape();
        const btTransform frame = b.compound ? object->getWorldTransform() * b.compound->getChildTransform(child)
                                             : object->getWorldTransform();
        if (NearestOnShape(shape, frame, c, radius, nearest, distance)) {
          w.rawHits.push_back({collider, distance, nearest, btVector3(0, 0, 0)});
        }
      }
    } else {
      // A static collider or a body's trigger has one layer and one trigger flag, so
      // ObjectMatchesQuery has already settled both.
      const uint32_t collider = w.ColliderOf(object, -1);
      if (collider == kNoSlot) continue;
      if (NearestOnShape(object->getCollisionShape(), object->getWorldTransform(), c, radius, nearest, distance)) {
        w.rawHits.push_back({collider, distance, nearest, btVector3(0, 0, 0)});
      }
    }
  }
  ReduceHits(w.rawHits);
  const size_t count = std::min(out.size(), w.rawHits.size());
  for (size_t i = 0; i < count; ++i) {
    const RawHit& raw = w.rawHits[i];
    OverlapHit& hit = out[i];
    SetHitOwner(w, raw.collider, hit);
    hit.point = ToGlm(raw.point);
    hit.distance = raw.distance;
  }
  return static_cast<int>(count);
}

}  // namespace ri
