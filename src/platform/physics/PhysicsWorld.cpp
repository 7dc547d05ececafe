// PhysicsWorld over Bullet: bodies, colliders, stepping. Contacts are in
// PhysicsContacts.cpp, queries in PhysicsQueries.cpp; the mapping onto Bullet
// is described in internal/PhysicsWorldImpl.h.
//
// Sections: helpers · Impl set-up · pair rules · colliders (internal) ·
// bodies (internal) · public API: layers, bodies, colliders, simulation.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>

#include "platform/core/Log.h"
#include "platform/physics/internal/BulletMath.h"
#include "platform/physics/internal/PhysicsWorldImpl.h"

namespace ri {

using physics::BodySlot;
using physics::ColliderSlot;
using physics::kNoSlot;
using physics::ToBt;
using physics::ToGlm;

// ---------------------------------------------------------------------------
// Helpers

namespace {

bool Finite(const glm::vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(float f) { return std::isfinite(f); }

// A usable rotation: unit length (a rotation already unit within float
// precision is kept bit for bit, so poses set by code read back exactly); a
// zero or non-finite quaternion fails.
bool CleanRotation(const glm::quat& q, glm::quat& out) {
  // One test covers all four components: a NaN or an infinity in any of them makes the sum
  // non-finite. The lower bound on the squared length refuses quaternions shorter than about 1e-6,
  // whose direction would be mostly rounding.
  const float len2 = q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w;
  if (!std::isfinite(len2) || len2 < 1e-12f) return false;
  // A quaternion (0, 0, 0, 2) in x, y, z, w order has len2 = 4 and is scaled by 0.5 to w = 1.
  out = std::abs(len2 - 1.0f) < 1e-5f ? q : q * (1.0f / std::sqrt(len2));
  return true;
}

// Callers store clean, not q, because clean is the normalized rotation. It is set only when the
// call succeeds; a zero quaternion fails here as well.
bool CheckPose(const char* what, const glm::vec3& p, const glm::quat& q, glm::quat& clean) {
  if (!Finite(p) || !CleanRotation(q, clean)) {
    log::ErrorF("PhysicsWorld::{}: position or rotation is not finite; ignored", what);
    return false;
  }
  return true;
}

bool CheckVector(const char* what, const glm::vec3& v) {
  if (!Finite(v)) {
    log::ErrorF("PhysicsWorld::{}: value is not finite; ignored", what);
    return false;
  }
  return true;
}

// Validates mesh data; on success copies it into the out vectors, reusing
// their storage.
bool TakeMesh(std::span<const glm::vec3> vertices, std::span<const uint32_t> indices,
              std::vector<glm::vec3>& outVertices, std::vector<uint32_t>& outIndices) {
  // An empty index list passes this test and gives an empty mesh, for which BuildShape makes no
  // shape.
  if (indices.size() % 3 != 0) {
    log::ErrorF("Physics mesh: {} indices is not a whole number of triangles; mesh not assigned",
                indices.size());
    return false;
  }
  for (const glm::vec3& v : vertices) {
    if (!Finite(v)) {
      log::Error("Physics mesh: a vertex is not finite; mesh not assigned");
      return false;
    }
  }
  // Bullet will read vertices through raw pointers with these indices and does no range check of
  // its own, so each one is checked here.
  for (uint32_t i : indices) {
    if (i >= vertices.size()) {
      log::ErrorF("Physics mesh: index {} is out of range ({} vertices); mesh not assigned", i,
                  vertices.size());
      return false;
    }
  }
  outVertices.assign(vertices.begin(), vertices.end());
  outIndices.assign(indices.begin(), indices.end());
  return true;
}

// Gives the weights by which RebuildBody spreads a body's mass over its colliders. Shape kinds not
// listed return 0; if all of a body's parts do, the mass is split evenly instead.
float ShapeVolume(const btCollisionShape* shape) {
  switch (shape->getShapeType()) {
    case BOX_SHAPE_PROXYTYPE: {
      const btVector3 h = static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin();
      return 8.0f * h.x() * h.y() * h.z();
    }
    case SPHERE_SHAPE_PROXYTYPE: {
      const float r = static_cast<const btSphereShape*>(shape)->getRadius();
      return 4.18879020f * r * r * r;
    }
    case CAPSULE_SHAPE_PROXYTYPE: {
      const auto* capsule = static_cast<const btCapsuleShape*>(shape);
      const float r = capsule->getRadius();
      // Bullet's half height leaves out the caps. A capsule of radius 0.5 and total height 2 has a
      // half height of 0.5, so the cylinder is 1 long and the volume is 0.785 + 0.524 = 1.309.
      const float cylinder = 2.0f * capsule->getHalfHeight();
      return 3.14159265f * r * r * cylinder + 4.18879020f * r * r * r;
    }
    default:
      return 0.0f;
  }
}

// Bullet asks this for two child shapes when compounds meet. The broadphase judges a body by the
// union of its solid layers, so two bodies may pass there although one particular pair of their
// colliders must not touch. BuildShape stores the owning Impl and the slot on each shape; shapes
// without an owner, or with different ones, are let through.
bool ChildPairCallback(const btCollisionShape* shape0, const btCollisionShape* shape1) {
  auto* world0 = static_cast<PhysicsWorld::Impl*>(shape0->getUserPointer());
  auto* world1 = static_cast<PhysicsWorld::Impl*>(shape1->getUserPointer());
  if (world0 == nullptr || world0 != world1) return true;
  return world0->CollidersCollide(static_cast<uint32_t>(shape0->getUserIndex()),
                                  static_cast<uint32_t>(shape1->getUserIndex()));
}

}  // namespace

// ---------------------------------------------------------------------------
// Impl set-up

PhysicsWorld::Impl::Impl(const PhysicsSettings& given) : settings(given) {
  const PhysicsSettings defaults;
  // Written as a negated comparison so that NaN fails too, since every ordered comparison with NaN
  // is false. The same form is used for contactOffset below.
  if (!(settings.fixedStep > 0.0f) || !Finite(settings.fixedStep)) {
    log::ErrorF("Physics settings: fixedStep {} is not above 0; using 0.02", settings.fixedStep);
    settings.fixedStep = defaults.fixedStep;
  }
  if (!Finite(settings.gravity)) {
    log::Error("Physics settings: gravity is not finite; using (0, -9.81, 0)");
    settings.gravity = defaults.gravity;
  }
  if (!(settings.contactOffset >= 0.0f && settings.contactOffset <= 0.02f)) {
    log::ErrorF("Physics settings: contactOffset {} is not from 0 to 0.02; using 0.01", settings.contactOffset);
    settings.contactOffset = defaults.contactOffset;
  }
  queriesHitTriggers = settings.queriesHitTriggers;
  for (const auto& [a, b] : settings.ignoredLayerPairs) {
    // Register gives -1 for an empty name or when the layers are used up, and SetCollide ignores
    // such an index, so a bad pair is skipped.
    layers.SetCollide(layers.Register(a), layers.Register(b), false);
  }
  for (const std::string& name : settings.groundLayers) {
    const int layer = layers.Register(name);
    // The test also guards the shift, which is undefined for a negative count.
    if (layer >= 0) groundLayers |= LayerMask{1} << layer;
  }

  // Built in order of dependency: the dynamics world keeps raw pointers to the dispatcher,
  // broadphase, solver and configuration, and the pair cache keeps one to the filter, so all of
  // these must outlive it.
  config = std::make_unique<btDefaultCollisionConfiguration>();
  dispatcher = std::make_unique<physics::FilteringDispatcher>(config.get(), this);
  filter = std::make_unique<physics::OverlapFilter>(this);
  broadphase = std::make_unique<btDbvtBroadphase>();
  broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
  solver = std::make_unique<btSequentialImpulseConstraintSolver>();
  world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(), solver.get(),
                                                    config.get());
  world->setGravity(ToBt(settings.gravity));
  // Static colliders sleep; their bounds are refreshed when code moves them.
  world->setForceUpdateAllAabbs(false);
  // Layer checks between children of compounds (the hooks are process-wide;
  // the callback finds the world through the shapes).
  gCompoundChildShapePairCallback = &ChildPairCallback;
  gCompoundCompoundChildShapePairCallback = &ChildPairCallback;
}

// Takes live objects out while the world still exists, because the world holds raw pointers to
// objects that the slots own. Solid colliders on a body were not added on their own, so
// UnlinkCollider does nothing for them; they leave with the rigid body.
PhysicsWorld::Impl::~Impl() {
  for (uint32_t i = 0; i < colliders.Capacity(); ++i) {
    if (colliders.IsLive(i)) UnlinkCollider(i);
  }
  for (uint32_t i = 0; i < bodies.Capacity(); ++i) {
    if (bodies.IsLive(i) && bodies.At(i).rigid->isInWorld()) world->removeRigidBody(bodies.At(i).rigid.get());
  }
}

// ---------------------------------------------------------------------------
// Pair rules

bool physics::OverlapFilter::needBroadphaseCollision(btBroadphaseProxy* proxy0,
                                                     btBroadphaseProxy* proxy1) const {
  // Runs when two bounding boxes begin to overlap. A refused pair is not cached and is not asked
  // about again while the boxes stay overlapped, so a change of rules has to remake the proxies,
  // as SetLayersCollide does.
  return impl_->PairAllowed(static_cast<const btCollisionObject*>(proxy0->m_clientObject),
                            static_cast<const btCollisionObject*>(proxy1->m_clientObject));
}

bool physics::FilteringDispatcher::needsCollision(const btCollisionObject* body0,
                                                  const btCollisionObject* body1) {
  // Static colliders are kept asleep, so this drops pairs in which nothing can move. Bodies and
  // their triggers use DISABLE_DEACTIVATION, which counts as active, so their pairs go on to the
  // rules.
  if (!body0->isActive() && !body1->isActive()) return false;
  return impl_->PairAllowed(body0, body1);
}

// Translates a Bullet object into the facts that PairAllowed needs. The first user index is the
// slot and the second tells whether that slot is a body or a collider. An untagged object or a
// dead slot comes back with valid false and then pairs with nothing.
physics::ObjectInfo PhysicsWorld::Impl::Info(const btCollisionObject* object) const {
  physics::ObjectInfo info;
  const int index = object->getUserIndex();
  if (index < 0) return info;
  const auto slot = static_cast<uint32_t>(index);
  if (object->getUserIndex2() == physics::kObjectIsBody && bodies.IsLive(slot)) {
    const BodySlot& b = bodies.At(slot);
    info.body = slot;
    info.dynamic = b.IsDynamicKind();
    info.free = b.IsFree();
    // The union of the solid colliders' layers, computed by RebuildBody. A body with only triggers
    // has an empty mask here, so its rigid body meets nothing while its triggers pair through
    // their own objects.
    info.layers = b.solidLayers;
    info.valid = true;
  } else if (object->getUserIndex2() == physics::kObjectIsCollider && colliders.IsLive(slot)) {
    const ColliderSlot& c = colliders.At(slot);
    info.body = c.body;
    info.dynamic = c.body != kNoSlot && bodies.At(c.body).IsDynamicKind();
    info.free = c.body != kNoSlot && bodies.At(c.body).IsFree();
    info.trigger = c.trigger;
    info.layers = LayerMask{1} << c.layer;
    info.valid = true;
  }
  return info;
}

// The one rule for whether two Bullet objects may meet. It is asked when the broadphase makes a
// pair, again by the dispatcher, and once more in CollectContacts. It must stay symmetric, because
// Bullet gives no promise about which object comes first.
bool PhysicsWorld::Impl::PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const {
  const physics::ObjectInfo ia = Info(a);
  const physics::ObjectInfo ib = Info(b);
  if (!ia.valid || !ib.valid) return false;
  if (ia.body == ib.body) return false;  // same body, or both without one
  if (!layers.MasksCollide(ia.layers, ib.layers)) return false;
  // Ground meets only free bodies: one side static on a ground layer, the
  // other moved by code.
  if (groundLayers != 0) {
    // A static trigger is not ground, so it can still report frozen and kinematic bodies that
    // enter it.
    const bool groundA = ia.body == kNoSlot && !ia.trigger && (ia.layers & groundLayers) != 0;
    const bool groundB = ib.body == kNoSlot && !ib.trigger && (ib.layers & groundLayers) != 0;
    if ((groundA && !ib.free) || (groundB && !ia.free)) return false;
  }
  // Triggers need no dynamic partner: a kinematic body's trigger may report a static collider. Two
  // solids need at least one dynamic side, since otherwise neither could respond.
  if (ia.trigger || ib.trigger) return true;
  return ia.dynamic || ib.dynamic;
}

bool PhysicsWorld::Impl::CollidersCollide(uint32_t a, uint32_t b) const {
  // A dead slot gives no layer to judge by, so the pair is left to the other checks.
  if (!colliders.IsLive(a) || !colliders.IsLive(b)) return true;
  return layers.Collide(colliders.At(a).layer, colliders.At(b).layer);
}

// Finds the collider behind a contact point. A static collider or a trigger is its own Bullet
// object, while a body's solid colliders share the rigid body and are told apart by the child
// index.
uint32_t PhysicsWorld::Impl::ColliderOf(const btCollisionObject* object, int childIndex) const {
  const int index = object->getUserIndex();
  if (index < 0) return kNoSlot;
  const auto slot = static_cast<uint32_t>(index);
  if (object->getUserIndex2() == physics::kObjectIsCollider) {
    return colliders.IsLive(slot) ? slot : kNoSlot;
  }
  if (object->getUserIndex2() == physics::kObjectIsBody && bodies.IsLive(slot)) {
    const auto& children = bodies.At(slot).childToCollider;
    if (children.empty()) return kNoSlot;
    // With a compound, child i is entry i of childToCollider. A body that uses its single
    // collider's shape directly has no child index, so the fallback below returns its only entry.
    if (childIndex >= 0 && static_cast<size_t>(childIndex) < children.size()) return children[childIndex];
    return children.front();
  }
  return kNoSlot;
}

// ---------------------------------------------------------------------------
// Colliders (internal)

void physics::MeshData::Fill(std::span<const glm::vec3> positions, std::span<const uint32_t> triangles,
                             const glm::vec3& scale) {
  // The scale is baked into a tightly packed copy, so two positions become six numbers and the
  // Bullet mesh needs no scaling of its own. The source positions stay unscaled, which lets a
  // later change of scale start from them again.
  vertices.resize(positions.size() * 3);
  for (size_t i = 0; i < positions.size(); ++i) {
    const glm::vec3 scaled = positions[i] * scale;
    vertices[3 * i] = scaled.x;
    vertices[3 * i + 1] = scaled.y;
    vertices[3 * i + 2] = scaled.z;
  }
  indices.assign(triangles.begin(), triangles.end());
  // The vectors may have moved when they grew: point the part at them again.
  btIndexedMesh& part = array.getIndexedMeshArray()[0];
  part.m_numTriangles = static_cast<int>(indices.size() / 3);
  part.m_triangleIndexBase = reinterpret_cast<const unsigned char*>(indices.data());
  part.m_triangleIndexStride = static_cast<int>(3 * sizeof(int));
  part.m_numVertices = static_cast<int>(positions.size());
  part.m_vertexBase = reinterpret_cast<const unsigned char*>(vertices.data());
  part.m_vertexStride = static_cast<int>(3 * sizeof(btScalar));
}

// Remakes the Bullet shape from the slot's description. The old shape is destroyed at once, so for
// an existing collider the caller must already have it, and the body it sits on, out of the world;
// ColliderChange does that.
void PhysicsWorld::Impl::BuildShape(uint32_t slot) {
  ColliderSlot& c = colliders.At(slot);
  // The shape goes first: a triangle mesh shape reads c.mesh's arrays, which
  // a mesh rebuild below refills in place.
  c.btShape.reset();
  if (c.shape != ShapeType::mesh) c.mesh.reset();
  // Sizes use the magnitude of the scale, as a mirrored box, sphere or capsule has the same shape.
  // The mesh case passes the signed scale, so a negative value does mirror its vertices.
  const glm::vec3 s = glm::abs(c.scale);
  switch (c.shape) {
    case ShapeType::box:
      // Bullet takes half extents: size (1, 2, 1) with scale (2, 1, 1) gives (1, 1, 1).
      c.btShape = std::make_unique<btBoxShape>(ToBt(glm::abs(c.size) * s * 0.5f));
      break;
    case ShapeType::sphere:
      // A sphere cannot be stretched, so the largest axis decides: radius 0.5 with scale (1, 3, 2)
      // becomes 1.5.
      c.btShape = std::make_unique<btSphereShape>(std::abs(c.radius) * std::max({s.x, s.y, s.z}));
      break;
    case ShapeType::capsule: {
      const float r = std::abs(c.radius) * std::max(s.x, s.z);
      const float h = std::abs(c.height) * s.y;
      // Bullet wants the length between the cap centres, not the total. Height 2 and radius 0.5
      // give 1; height 0.5 with the same radius would give -0.5 and is clamped to 0, which leaves
      // a sphere.
      c.btShape = std::make_unique<btCapsuleShape>(r, std::max(0.0f, h - 2.0f * r));
      break;
    }
    case ShapeType::mesh: {
      // The shape stays null, and both LinkCollider and RebuildBody skip colliders without one.
      if (c.meshIndices.empty()) break;  // collides with nothing
      if (!c.mesh) c.mesh = std::make_unique<physics::MeshData>();
      c.mesh->Fill(c.meshVertices, c.meshIndices, c.scale);
      c.btShape = std::make_unique<btBvhTriangleMeshShape>(&c.mesh->array, true, true);
      break;
    }
  }
  if (c.btShape) {
    // These tags are how ChildPairCallback gets from a bare shape back to this world and its
    // collider.
    c.btShape->setUserPointer(this);
    c.btShape->setUserIndex(static_cast<int>(slot));
  }
}

// The shape's frame relative to the body, or in the world when there is no body. Primitives are
// shifted to their scaled centre along the collider's own rotated axes: centre (1, 0, 0) with
// scale (-2, 1, 1) moves by -2. Mesh vertices are already in the collider's frame, so they take no
// shift.
btTransform PhysicsWorld::Impl::LocalFrame(const ColliderSlot& c) const {
  btTransform frame = ToBt(c.position, c.rotation);
  if (c.shape != ShapeType::mesh) frame *= btTransform(btQuaternion::getIdentity(), ToBt(c.center * c.scale));
  return frame;
}

// Uses the stored body pose, whose origin is the body's own, and not the rigid body's transform,
// whose origin is the centre of mass.
btTransform PhysicsWorld::Impl::ColliderWorldTransform(const ColliderSlot& c) const {
  if (c.body == kNoSlot) return LocalFrame(c);
  const BodySlot& b = bodies.At(c.body);
  return ToBt(b.position, b.rotation) * LocalFrame(c);
}

// Puts a collider into the world as an object of its own, which is done for static colliders and
// for triggers on bodies. Calling it on a linked, disabled or shapeless collider does nothing, so
// callers can pass a body's whole list.
void PhysicsWorld::Impl::LinkCollider(uint32_t slot) {
  ColliderSlot& c = colliders.At(slot);
  if (c.inWorld || !c.enabled || !c.btShape) return;
  if (c.body != kNoSlot && !c.trigger) return;  // a child of the body's compound
  btCollisionObject* object = c.object.get();
  object->setCollisionShape(c.btShape.get());
  // The old flags are cleared first, because the same object can go from a body's trigger to a
  // static collider when its body is destroyed, or change its trigger state.
  int flags = object->getCollisionFlags() & ~(btCollisionObject::CF_STATIC_OBJECT |
                                              btCollisionObject::CF_KINEMATIC_OBJECT |
                                              btCollisionObject::CF_NO_CONTACT_RESPONSE);
  flags |= c.body == kNoSlot ? btCollisionObject::CF_STATIC_OBJECT : btCollisionObject::CF_KINEMATIC_OBJECT;
  if (c.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
  object->setCollisionFlags(flags);
  const btTransform transform = ColliderWorldTransform(c);
  object->setWorldTransform(transform);
  object->setInterpolationWorldTransform(transform);
  // A sleeping static object costs nothing while idle. A body's trigger must stay active, or
  // needsCollision would drop its pairs with sleeping static colliders.
  object->forceActivationState(c.body == kNoSlot ? ISLAND_SLEEPING : DISABLE_DEACTIVATION);
  // Bullet's group and mask are left wide open, since the installed filter callback takes their
  // place.
  world->addCollisionObject(object, btBroadphaseProxy::DefaultFilter, btBroadphaseProxy::AllFilter);
  c.inWorld = true;
}

void PhysicsWorld::Impl::UnlinkCollider(uint32_t slot) {
  ColliderSlot& c = colliders.At(slot);
  if (!c.inWorld) return;
  world->removeCollisionObject(c.object.get());
  c.inWorld = false;
}

// Turns a body's collider into a static one that stays where it is. The body slot must still be
// live, because its pose is read here. A collider at local (1, 0, 0) on a body at (5, 0, 0) turned
// 90 degrees about y ends at (5, 0, -1).
void PhysicsWorld::Impl::DetachCollider(uint32_t slot) {
  ColliderSlot& c = colliders.At(slot);
  UnlinkCollider(slot);
  const BodySlot& b = bodies.At(c.body);
  const glm::quat rotation = b.rotation * c.rotation;
  c.position = b.position + b.rotation * c.position;
  c.rotation = glm::normalize(rotation);
  // Cleared before LinkCollider, which looks at it to choose between static and kinematic and
  // would skip a solid collider that still has a body.
  c.body = kNoSlot;
  // Drops the pairs remembered from the last step, so the old contacts give no exit event; a
  // contact that remains or forms anew is reported as enter.
  ForgetPairs(slot);
  LinkCollider(slot);
}

// ---------------------------------------------------------------------------
// Bodies (internal)

btTransform PhysicsWorld::Impl::BodyTransform(const BodySlot& b) const {
  // Bullet places a rigid body's origin at its centre of mass, while the slot stores the origin
  // callers use. An unrotated body at (0, 0, 0) with com (0, 1, 0) is put at (0, 1, 0) in Bullet;
  // ReadBack undoes this.
  return ToBt(b.position, b.rotation) * btTransform(btQuaternion::getIdentity(), ToBt(b.com));
}

// Makes the rigid body simulated or moved by code. The body must be out of the world and already
// placed: Bullet sorts bodies by these flags when they are added, and the world inertia below
// depends on the rotation.
void PhysicsWorld::Impl::ApplyMotionType(BodySlot& b) {
  btRigidBody* rigid = b.rigid.get();
  const int flags = rigid->getCollisionFlags() &
                    ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
  if (b.IsFree()) {
    rigid->setCollisionFlags(flags);
    rigid->setMassProps(b.mass, b.inertia);
  } else {
    rigid->setMassProps(0.0f, btVector3(0, 0, 0));  // sets the static flag; replaced below
    rigid->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
    // The velocity is lost here, which is why SetFrozen saves it before it rebuilds the body.
    rigid->setLinearVelocity(btVector3(0, 0, 0));
    rigid->setAngularVelocity(btVector3(0, 0, 0));
  }
  rigid->updateInertiaTensor();
  rigid->forceActivationState(DISABLE_DEACTIVATION);
}

// Rebuilds all that follows from a body's colliders and motion type: centre of mass, inertia,
// collision shape, child map and layer mask. Call it after any change to these. The body and its
// triggers leave the world first and come back at the end, so Bullet makes their pairs anew. The
// position, rotation and a free body's velocity are kept.
void PhysicsWorld::Impl::RebuildBody(uint32_t slot) {
  BodySlot& b = bodies.At(slot);
  btRigidBody* rigid = b.rigid.get();
  if (rigid->isInWorld()) world->removeRigidBody(rigid);
  for (ColliderId id : b.colliders) UnlinkCollider(id.index);

  // Mass spread by volume over the enabled solid colliders (over the
  // triggers when there is no solid one, so a body made all triggers keeps
  // its mass and centre).
  bool anySolid = false;
  for (ColliderId id : b.colliders) {
    const ColliderSlot& c = colliders.At(id.index);
    anySolid |= c.enabled && c.btShape && !c.trigger;
  }
  struct Part {
    btTransform frame;
    const btCollisionShape* shape;
    float volume;
  };
  std::vector<Part> parts;
  parts.reserve(b.colliders.size());
  float totalVolume = 0.0f;
  for (ColliderId id : b.colliders) {
    const ColliderSlot& c = colliders.At(id.index);
    // Once there is a solid collider, triggers add no mass.
    if (!c.enabled || !c.btShape || (anySolid && c.trigger)) continue;
    parts.push_back({LocalFrame(c), c.btShape.get(), ShapeVolume(c.btShape.get())});
    totalVolume += parts.back().volume;
  }
  if (parts.empty()) {
    b.com = glm::vec3(0.0f);
    // From 2/5 · m · r²: 0.4 · 0.25 gives 0.1 per kilogram.
    b.inertia = btVector3(0.1f, 0.1f, 0.1f) * b.mass;  // a ball of radius 0.5
  } else {
    const bool byVolume = totalVolume > 1e-9f;
    auto massOf = [&](const Part& p) {
      // On a 4 kg body, parts of volume 1 and 3 get 1 kg and 3 kg. Without any usable volume each
      // part gets an equal share, which avoids a division by zero.
      return byVolume ? b.mass * p.volume / totalVolume : b.mass / static_cast<float>(parts.size());
    };
    btVector3 com(0, 0, 0);
    for (const Part& p : parts) com += p.frame.getOrigin() * massOf(p);
    // With those masses at x = 0 and x = 4, the sum 12 over 4 kg puts the centre at x = 3. A
    // single part uses its origin directly, so no rounding from multiplying and dividing by the
    // mass can spoil the centring test further down.
    com = parts.size() == 1 ? parts[0].frame.getOrigin() : com / b.mass;
    btMatrix3x3 tensor(0, 0, 0, 0, 0, 0, 0, 0, 0);
    for (const Part& p : parts) {
      const float m = massOf(p);
      btVector3 local;
      p.shape->calculateLocalInertia(m, local);
      const btMatrix3x3& r = p.frame.getBasis();
      // Turns the part's diagonal inertia from its own axes to the body's, as R · D · Rᵀ; scaled()
      // multiplies the columns of R by the diagonal.
      const btMatrix3x3 rotated = r.scaled(local) * r.transpose();
      const btVector3 d = p.frame.getOrigin() - com;
      const float d2 = d.length2();
      for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j) {
          // The parallel axis rule moves each part's inertia to the common centre. In the example
          // the 1 kg part lies 3 away along x and adds 9 to yy and zz and nothing to xx; the 3 kg
          // part lies 1 away and adds 3.
          tensor[i][j] += rotated[i][j] + m * ((i == j ? d2 : 0.0f) - d[i] * d[j]);
        }
      }
    }
    // Principal axes are taken as the body's own: products of inertia of
    // unusual multi-collider bodies are dropped.
    const float floor = 1e-6f * b.mass;
    // The floor matters because Bullet reads an inertia of 0 as infinite, and the body could then
    // not turn about that axis.
    b.inertia = btVector3(std::max(tensor[0][0], floor), std::max(tensor[1][1], floor),
                          std::max(tensor[2][2], floor));
    b.com = ToGlm(com);
  }

  b.childToCollider.clear();
  b.solidLayers = 0;
  for (ColliderId id : b.colliders) {
    const ColliderSlot& c = colliders.At(id.index);
    if (!c.enabled || !c.btShape || c.trigger) continue;
    // The order here must match the order of addChildShape below, because ColliderOf uses Bullet's
    // child index to look up this list.
    b.childToCollider.push_back(id.index);
    b.solidLayers |= LayerMask{1} << c.layer;
  }
  // The usual body, one solid collider centred on the centre of mass along
  // the body's axes, uses that collider's shape as it is: no compound, so no
  // compound pair state for Bullet to build as the body moves over blocks.
  const btTransform toCom(btQuaternion::getIdentity(), ToBt(-b.com));
  const ColliderSlot* single = b.childToCollider.size() == 1 ? &colliders.At(b.childToCollider[0]) : nullptr;
  // The limit is on the squared length, so the offset must be under 1e-6. The absolute value of w
  // is taken because q and -q are the same rotation.
  if (single && (toCom * LocalFrame(*single)).getOrigin().length2() < 1e-12f &&
      std::abs(single->rotation.w) >= 1.0f - 1e-7f) {
    // The rigid body is given its new shape before the old compound is freed, so it does not keep
    // a pointer to a dead one. The other branch follows the same order.
    rigid->setCollisionShape(single->btShape.get());
    b.compound.reset();
  } else {
    // Also reached with no solid collider at all: the empty compound still gives the rigid body a
    // shape to hold.
    auto compound = std::make_unique<btCompoundShape>(true, static_cast<int>(b.childToCollider.size()));
    for (uint32_t child : b.childToCollider) {
      const ColliderSlot& c = colliders.At(child);
      compound->addChildShape(toCom * LocalFrame(c), c.btShape.get());
    }
    rigid->setCollisionShape(compound.get());
    b.compound = std::move(compound);
  }

  const btTransform transform = BodyTransform(b);
  rigid->setWorldTransform(transform);
  rigid->setInterpolationWorldTransform(transform);
  ApplyMotionType(b);
  // Adding comes after the shape, transform, mass and flags, since Bullet takes its bounds, its
  // gravity and its place among the moving bodies from them.
  world->addRigidBody(rigid);
  // Takes effect for the triggers only; the solid colliders are already in the world through the
  // body's shape.
  for (ColliderId id : b.colliders) LinkCollider(id.index);
}

// Moves a body's trigger objects to the body's stored pose, so that pose has to be updated first.
// Solid colliders are not linked themselves and are skipped. The bounds are refreshed at once,
// since a new transform alone leaves the old ones in the broadphase.
void PhysicsWorld::Impl::SyncBodyTriggers(uint32_t slot) {
  for (ColliderId id : bodies.At(slot).colliders) {
    ColliderSlot& c = colliders.At(id.index);
    if (!c.inWorld) continue;
    const btTransform transform = ColliderWorldTransform(c);
    c.object->setWorldTransform(transform);
    c.object->setInterpolationWorldTransform(transform);
    world->updateSingleAabb(c.object.get());
  }
}

// Hands over what AddForce and AddTorque gathered since the last step. Velocity changes are added
// directly, without mass or inertia, while forces go to Bullet, which integrates them over the
// step and then clears them.
void PhysicsWorld::Impl::ApplyPending() {
  for (uint32_t i = 0; i < bodies.Capacity(); ++i) {
    if (!bodies.IsLive(i)) continue;
    BodySlot& b = bodies.At(i);
    if (b.IsFree() && b.pending) {
      btRigidBody* rigid = b.rigid.get();
      rigid->setLinearVelocity(rigid->getLinearVelocity() + ToBt(b.deltaV));
      rigid->setAngularVelocity(rigid->getAngularVelocity() + ToBt(b.deltaSpin));
      rigid->applyCentralForce(ToBt(b.force));
      rigid->applyTorque(ToBt(b.torque));
    }
    // A held velocity lasts until the next step. A body moving at 3 m/s that is frozen and
    // released between two steps goes on at 3; if a step runs while it is frozen, it starts again
    // from rest.
    if (b.frozen) {
      b.heldVelocity = glm::vec3(0.0f);
      b.heldSpin = glm::vec3(0.0f);
    }
    // Cleared for frozen and kinematic bodies too, so what was added to them is dropped and does
    // not pile up until they are released.
    b.force = b.torque = b.deltaV = b.deltaSpin = glm::vec3(0.0f);
    b.pending = false;
  }
}

// Copies the simulated poses into the slots. Bodies moved by code are skipped, because for them
// the slot is the source and Bullet the copy.
void PhysicsWorld::Impl::ReadBack() {
  for (uint32_t i = 0; i < bodies.Capacity(); ++i) {
    if (!bodies.IsLive(i) || !bodies.At(i).IsFree()) continue;
    BodySlot& b = bodies.At(i);
    const btTransform& t = b.rigid->getWorldTransform();
    b.rotation = glm::normalize(ToGlm(t.getRotation()));
    // Needs the new rotation from the line above, as the centre of mass offset turns with the
    // body. A Bullet origin of (0, 1, 0) with com (0, 1, 0) and no rotation gives (0, 0, 0).
    b.position = ToGlm(t.getOrigin()) - b.rotation * b.com;
    SyncBodyTriggers(i);
  }
}

// ---------------------------------------------------------------------------
// Public API: layers

PhysicsWorld::PhysicsWorld(const PhysicsSettings& settings) : impl_(std::make_unique<Impl>(settings)) {}
// Defined here, where Impl is a complete type, as its owning pointer requires for deletion.
PhysicsWorld::~PhysicsWorld() = default;

const PhysicsLayers& PhysicsWorld::Layers() const { return impl_->layers; }
int PhysicsWorld::RegisterLayer(std::string_view name) { return impl_->layers.Register(name); }
int PhysicsWorld::LayerIndex(std::string_view name) const { return impl_->layers.Find(name); }
LayerMask PhysicsWorld::MaskOf(std::initializer_list<std::string_view> names) const {
  return impl_->layers.Mask(names);
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (!impl_->layers.IsValid(a) || !impl_->layers.IsValid(b)) {
    log::ErrorF("PhysicsWorld::SetLayersCollide: unknown layer {} or {}", a, b);
    return;
  }
  // Remaking the proxies below touches each object in the world, so a call that changes nothing
  // stops here.
  if (impl_->layers.Collide(a, b) == collide) return;
  impl_->layers.SetCollide(a, b, collide);
  // Pairs are filtered when made: remake them all under the new matrix.
  btCollisionObjectArray& objects = impl_->world->getCollisionObjectArray();
  for (int i = 0; i < objects.size(); ++i) impl_->world->refreshBroadphaseProxy(objects[i]);
}

// ---------------------------------------------------------------------------
// Public API: bodies

BodyId PhysicsWorld::CreateBody(const BodyDesc& desc) {
  Impl& w = *impl_;
  float mass = desc.mass;
  if (!(mass > 0.0f) || !Finite(mass)) {
    log::ErrorF("PhysicsWorld::CreateBody: mass {} is not above 0; using 1", mass);
    mass = 1.0f;
  }
  glm::vec3 position = desc.position;
  glm::quat rotation;
  if (!Finite(position) || !CleanRotation(desc.rotation, rotation)) {
    log::Error("PhysicsWorld::CreateBody: pose is not finite; using the origin");
    position = glm::vec3(0.0f);
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  const uint32_t slot = w.bodies.Add();
  BodySlot& b = w.bodies.At(slot);
  b.type = desc.type;
  // The flag has meaning for dynamic bodies only; a kinematic body is never marked frozen, and
  // SetFrozen refuses it.
  b.frozen = desc.type == BodyType::dynamic && desc.frozen;
  b.mass = mass;
  b.position = position;
  b.rotation = rotation;
  b.user = desc.userValue;
  // Starting values that let Bullet construct the body; RebuildBody replaces both the inertia and
  // the compound before the body enters the world.
  b.inertia = btVector3(0.1f, 0.1f, 0.1f) * mass;
  b.compound = std::make_unique<btCompoundShape>();
  // No motion state is given, so poses pass through the world transform alone: SetPose and
  // RebuildBody write it and ReadBack reads it.
  btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, b.compound.get(), b.inertia);
  // The finite test comes first because clamp would let a NaN through.
  info.m_linearDamping = std::clamp(Finite(desc.linearDamping) ? desc.linearDamping : 0.0f, 0.0f, 1.0f);
  info.m_angularDamping = std::clamp(Finite(desc.angularDamping) ? desc.angularDamping : 0.0f, 0.0f, 1.0f);
  b.rigid = std::make_unique<btRigidBody>(info);
  b.rigid->setUserIndex(static_cast<int>(slot));
  b.rigid->setUserIndex2(physics::kObjectIsBody);
  w.RebuildBody(slot);
  return w.BodyIdOf(slot);
}

// The colliders outlive the body: each becomes a static collider at its present world pose, and
// its handle stays valid. The slot is removed last because DetachCollider reads the body's pose
// from it.
bool PhysicsWorld::DestroyBody(BodyId id) {
  Impl& w = *impl_;
  BodySlot* b = w.Body(id);
  if (!b) return false;
  if (b->rigid->isInWorld()) w.world->removeRigidBody(b->rigid.get());
  const std::vector<ColliderId> attached = b->colliders;
  for (ColliderId c : attached) w.DetachCollider(c.index);
  w.bodies.Remove(id.index);
  return true;
}

bool PhysicsWorld::IsValid(BodyId id) const { return impl_->Body(id) != nullptr; }

bool PhysicsWorld::SetFrozen(BodyId id, bool frozen) {
  BodySlot* b = impl_->Body(id);
  if (!b || b->type != BodyType::dynamic) return false;
  if (b->frozen == frozen) return true;
  btRigidBody* rigid = b->rigid.get();
  // Saved before RebuildBody, which zeroes the velocity of a body that is no longer free, and put
  // back after the rebuild on release.
  if (frozen) {
    b->heldVelocity = ToGlm(rigid->getLinearVelocity());
    b->heldSpin = ToGlm(rigid->getAngularVelocity());
  }
  b->frozen = frozen;
  impl_->RebuildBody(id.index);
  if (!frozen) {
    rigid->setLinearVelocity(ToBt(b->heldVelocity));
    rigid->setAngularVelocity(ToBt(b->heldSpin));
    b->heldVelocity = b->heldSpin = glm::vec3(0.0f);
  }
  return true;
}

bool PhysicsWorld::IsFrozen(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  return b && b->frozen;
}

// Works for free, frozen and kinematic bodies alike. A free body keeps the velocity it had, and
// the body's triggers move along with it.
bool PhysicsWorld::SetPose(BodyId id, const glm::vec3& position, const glm::quat& rotation) {
  BodySlot* b = impl_->Body(id);
  glm::quat clean;
  if (!b || !CheckPose("SetPose", position, rotation, clean)) return false;
  b->position = position;
  b->rotation = clean;
  btRigidBody* rigid = b->rigid.get();
  const btTransform transform = impl_->BodyTransform(*b);
  rigid->setWorldTransform(transform);
  rigid->setInterpolationWorldTransform(transform);  // a teleport: no velocity from the move
  // The world inertia depends on the rotation and would otherwise still be that of the old pose.
  rigid->updateInertiaTensor();
  if (rigid->isInWorld()) impl_->world->updateSingleAabb(rigid);
  impl_->SyncBodyTriggers(id.index);
  return true;
}

bool PhysicsWorld::SetPosition(BodyId id, const glm::vec3& position) {
  const BodySlot* b = impl_->Body(id);
  // The stored rotation is already unit length, so CleanRotation passes it on unchanged and
  // repeated moves cause no drift.
  return b && SetPose(id, position, b->rotation);
}

// Read from the slot and not from Bullet, so a pose is visible as soon as it is set. A stale
// handle gives the origin without rotation.
Pose PhysicsWorld::GetPose(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  return b ? Pose{b->position, b->rotation} : Pose{};
}

glm::vec3 PhysicsWorld::WorldCenterOfMass(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  return b ? b->position + b->rotation * b->com : glm::vec3(0.0f);
}

bool PhysicsWorld::SetVelocity(BodyId id, const glm::vec3& velocity) {
  BodySlot* b = impl_->Body(id);
  if (!b || b->type != BodyType::dynamic || !CheckVector("SetVelocity", velocity)) return false;
  // A frozen body has no velocity in Bullet, so the value waits in the slot. It takes effect if
  // the body is released before the next step, which otherwise clears it; GetVelocity reads the
  // same field.
  if (b->frozen) {
    b->heldVelocity = velocity;
  } else {
    b->rigid->setLinearVelocity(ToBt(velocity));
  }
  return true;
}

glm::vec3 PhysicsWorld::GetVelocity(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  if (!b) return glm::vec3(0.0f);
  return b->frozen ? b->heldVelocity : ToGlm(b->rigid->getLinearVelocity());
}

bool PhysicsWorld::SetAngularVelocity(BodyId id, const glm::vec3& spin) {
  BodySlot* b = impl_->Body(id);
  if (!b || b->type != BodyType::dynamic || !CheckVector("SetAngularVelocity", spin)) return false;
  if (b->frozen) {
    b->heldSpin = spin;
  } else {
    b->rigid->setAngularVelocity(ToBt(spin));
  }
  return true;
}

glm::vec3 PhysicsWorld::GetAngularVelocity(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  if (!b) return glm::vec3(0.0f);
  return b->frozen ? b->heldSpin : ToGlm(b->rigid->getAngularVelocity());
}

bool PhysicsWorld::ZeroVelocity(BodyId id) {
  return SetVelocity(id, glm::vec3(0.0f)) && SetAngularVelocity(id, glm::vec3(0.0f));
}

// Only gathers; nothing moves until Step calls ApplyPending, and several calls add up. On a frozen
// or kinematic body the call succeeds, but the next step drops the amount.
bool PhysicsWorld::AddForce(BodyId id, const glm::vec3& force, ForceMode mode, std::optional<glm::vec3> at) {
  BodySlot* b = impl_->Body(id);
  if (!b || !CheckVector("AddForce", force) || (at && !CheckVector("AddForce", *at))) return false;
  glm::vec3 lever(0.0f);
  // The lever uses the pose at the time of the call. A force (0, 0, 10) applied 1 m along +x from
  // the centre of mass gives the torque (0, -10, 0).
  if (at) lever = *at - (b->position + b->rotation * b->com);
  if (mode == ForceMode::force) {
    b->force += force;
    b->torque += glm::cross(lever, force);
  } else {
    b->deltaV += force;
    b->deltaSpin += glm::cross(lever, force);
  }
  b->pending = true;
  return true;
}

bool PhysicsWorld::AddTorque(BodyId id, const glm::vec3& torque, ForceMode mode) {
  BodySlot* b = impl_->Body(id);
  if (!b || !CheckVector("AddTorque", torque)) return false;
  if (mode == ForceMode::force) {
    b->torque += torque;
  } else {
    // Taken as a change of spin in rad/s, so the body's inertia plays no part.
    b->deltaSpin += torque;
  }
  b->pending = true;
  return true;
}

float PhysicsWorld::GetMass(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  // The slot's mass, as Bullet's own is 0 while the body is frozen or kinematic.
  return b ? b->mass : 0.0f;
}

bool PhysicsWorld::SetBodyUser(BodyId id, uint64_t value) {
  BodySlot* b = impl_->Body(id);
  if (!b) return false;
  b->user = value;
  return true;
}

uint64_t PhysicsWorld::GetBodyUser(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  return b ? b->user : 0;
}

// The span looks straight into the slot's list, so it must not be kept across a call that creates
// or destroys colliders or bodies.
std::span<const ColliderId> PhysicsWorld::BodyColliders(BodyId id) const {
  const BodySlot* b = impl_->Body(id);
  return b ? std::span<const ColliderId>(b->colliders) : std::span<const ColliderId>();
}

// ---------------------------------------------------------------------------
// Public API: colliders

namespace {

// Takes the collider out of the world for a change; `Finish` puts it back.
struct ColliderChange {
  PhysicsWorld::Impl& w;
  uint32_t slot;
  ColliderChange(PhysicsWorld::Impl& world, uint32_t s) : w(world), slot(s) {
    // The whole body has to leave as well, since its compound or its rigid body may point at the
    // very shape about to be replaced.
    const uint32_t body = w.colliders.At(slot).body;
    if (body != kNoSlot) {
      btRigidBody* rigid = w.bodies.At(body).rigid.get();
      if (rigid->isInWorld()) w.world->removeRigidBody(rigid);
    }
    w.UnlinkCollider(slot);
  }
  // Runs when the setter's scope ends, after the fields and the shape are in their new state. With
  // a body this is a full rebuild, so mass, centre and layers follow the change. Setters make
  // their checks before creating the guard, so a refused call costs no rebuild.
  ~ColliderChange() {
    const uint32_t body = w.colliders.At(slot).body;
    if (body != kNoSlot) {
      w.RebuildBody(body);
    } else {
      w.LinkCollider(slot);
    }
  }
  ColliderChange(const ColliderChange&) = delete;
  ColliderChange& operator=(const ColliderChange&) = delete;
};

}  // namespace

// Does not fail on bad input: each problem is logged and replaced by a fallback, and a valid
// handle is returned in every case.
ColliderId PhysicsWorld::CreateCollider(const ColliderDesc& desc) {
  Impl& w = *impl_;
  int layer = desc.layer;
  if (!w.layers.IsValid(layer)) {
    log::ErrorF("PhysicsWorld::CreateCollider: unknown layer {}; using \"Default\"", layer);
    layer = 0;
  }
  uint32_t body = kNoSlot;
  if (!desc.body.IsNone()) {
    if (!w.Body(desc.body)) {
      log::Error("PhysicsWorld::CreateCollider: the body is stale; the collider is static");
    } else if (desc.shape == ShapeType::mesh) {
      log::Error("PhysicsWorld::CreateCollider: a mesh collider cannot have a body; the collider is static");
    } else {
      body = desc.body.index;
    }
  }
  glm::vec3 position = desc.position;
  glm::quat rotation;
  if (!Finite(position) || !CleanRotation(desc.rotation, rotation)) {
    log::Error("PhysicsWorld::CreateCollider: pose is not finite; using the origin");
    position = glm::vec3(0.0f);
    rotation = glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
  }
  std::vector<glm::vec3> meshVertices;
  std::vector<uint32_t> meshIndices;
  // If the mesh data is refused, both vectors stay empty and the collider exists without a shape.
  // It collides with nothing until SetMesh or another shape setter gives it one.
  if (desc.shape == ShapeType::mesh) TakeMesh(desc.vertices, desc.indices, meshVertices, meshIndices);
  // One bad number puts all the dimensions back to their defaults, so finite and replaced values
  // are not mixed.
  const bool dimsOk = Finite(desc.center) && Finite(desc.size) && Finite(desc.radius) && Finite(desc.height) &&
                      Finite(desc.scale);
  if (!dimsOk) log::Error("PhysicsWorld::CreateCollider: a size is not finite; using the defaults");

  const uint32_t slot = w.colliders.Add();
  ColliderSlot& c = w.colliders.At(slot);
  c.shape = desc.shape;
  if (dimsOk) {
    c.center = desc.center;
    c.size = desc.size;
    c.radius = desc.radius;
    c.height = desc.height;
    c.scale = desc.scale;
  }
  c.meshVertices = std::move(meshVertices);
  c.meshIndices = std::move(meshIndices);
  c.trigger = desc.trigger;
  c.enabled = desc.enabled;
  c.layer = layer;
  c.body = body;
  c.position = position;
  c.rotation = rotation;
  c.user = desc.userValue;
  // Made for solid colliders on a body too, although unused there, so a later SetTrigger or
  // DetachCollider can link it straight away.
  c.object = std::make_unique<btCollisionObject>();
  c.object->setUserIndex(static_cast<int>(slot));
  c.object->setUserIndex2(physics::kObjectIsCollider);
  // Must come before the linking below, which skips a collider without a shape.
  w.BuildShape(slot);
  const ColliderId id = w.ColliderIdOf(slot);
  if (body != kNoSlot) {
    w.bodies.At(body).colliders.push_back(id);
    w.RebuildBody(body);
  } else {
    w.LinkCollider(slot);
  }
  return id;
}

bool PhysicsWorld::DestroyCollider(ColliderId id) {
  Impl& w = *impl_;
  ColliderSlot* c = w.Collider(id);
  if (!c) return false;
  // Done while the slot is live: the next exit event would otherwise be filled from a removed
  // slot. A destroyed collider therefore gives no exit event.
  w.ForgetPairs(id.index);
  const uint32_t body = c->body;
  if (body != kNoSlot) {
    BodySlot& b = w.bodies.At(body);
    // The body leaves the world before the slot is removed, because its shape may refer to the
    // collider's. RebuildBody then gives it a shape without that child.
    if (b.rigid->isInWorld()) w.world->removeRigidBody(b.rigid.get());
    std::erase(b.colliders, id);
  }
  w.UnlinkCollider(id.index);
  w.colliders.Remove(id.index);
  if (body != kNoSlot) w.RebuildBody(body);
  return true;
}

bool PhysicsWorld::IsValid(ColliderId id) const { return impl_->Collider(id) != nullptr; }

// Also changes the kind of shape, so any collider can become a box. The same holds for SetSphere
// and SetCapsule.
bool PhysicsWorld::SetBox(ColliderId id, const glm::vec3& center, const glm::vec3& size) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c || !CheckVector("SetBox", center) || !CheckVector("SetBox", size)) return false;
  ColliderChange change(*impl_, id.index);
  c->shape = ShapeType::box;
  c->center = center;
  c->size = size;
  impl_->BuildShape(id.index);
  return true;
}

bool PhysicsWorld::SetSphere(ColliderId id, const glm::vec3& center, float radius) {
  ColliderSlot* c = impl_->Collider(id);
  // The radius is spread over a vector so that CheckVector can test it; SetCapsule does the same
  // with radius and height.
  if (!c || !CheckVector("SetSphere", center) || !CheckVector("SetSphere", glm::vec3(radius))) return false;
  ColliderChange change(*impl_, id.index);
  c->shape = ShapeType::sphere;
  c->center = center;
  c->radius = radius;
  impl_->BuildShape(id.index);
  return true;
}

bool PhysicsWorld::SetCapsule(ColliderId id, const glm::vec3& center, float radius, float height) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c || !CheckVector("SetCapsule", center) || !CheckVector("SetCapsule", glm::vec3(radius, height, 0.0f))) {
    return false;
  }
  ColliderChange change(*impl_, id.index);
  c->shape = ShapeType::capsule;
  c->center = center;
  c->radius = radius;
  c->height = height;
  impl_->BuildShape(id.index);
  return true;
}

bool PhysicsWorld::SetMesh(ColliderId id, std::span<const glm::vec3> vertices, std::span<const uint32_t> indices) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c) return false;
  if (c->body != kNoSlot) {
    log::Error("PhysicsWorld::SetMesh: a collider with a body cannot be a mesh; ignored");
    return false;
  }
  // Re-assignment reuses the collider's storage. TakeMesh changes it only
  // once the data is known good, and Bullet reads only c->mesh (refilled by
  // BuildShape once the old shape is gone).
  if (!TakeMesh(vertices, indices, c->meshVertices, c->meshIndices)) return false;
  ColliderChange change(*impl_, id.index);
  c->shape = ShapeType::mesh;
  impl_->BuildShape(id.index);
  return true;
}

// Affects the shape, the offset of its centre and, for a collider on a body, its share of the
// mass. The value replaces the old scale and is not multiplied with it.
bool PhysicsWorld::SetColliderScale(ColliderId id, const glm::vec3& scale) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c || !CheckVector("SetColliderScale", scale)) return false;
  ColliderChange change(*impl_, id.index);
  c->scale = scale;
  impl_->BuildShape(id.index);
  return true;
}

// No new shape is needed: the guard moves the collider between the body's compound and an object
// of its own. Remembered pairs are kept, so CollectContacts sees the changed trigger state and
// sends an exit of the old kind followed by an enter of the new one.
bool PhysicsWorld::SetTrigger(ColliderId id, bool trigger) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c) return false;
  if (c->trigger == trigger) return true;
  ColliderChange change(*impl_, id.index);
  c->trigger = trigger;
  return true;
}

bool PhysicsWorld::IsTrigger(ColliderId id) const {
  const ColliderSlot* c = impl_->Collider(id);
  return c && c->trigger;
}

bool PhysicsWorld::SetEnabled(ColliderId id, bool enabled) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c) return false;
  if (c->enabled == enabled) return true;
  ColliderChange change(*impl_, id.index);
  c->enabled = enabled;
  // Disabling a touching collider therefore sends no exit event, and a contact found after it is
  // enabled again is an enter.
  if (!enabled) impl_->ForgetPairs(id.index);
  return true;
}

bool PhysicsWorld::IsEnabled(ColliderId id) const {
  const ColliderSlot* c = impl_->Collider(id);
  return c && c->enabled;
}

bool PhysicsWorld::SetLayer(ColliderId id, int layer) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c) return false;
  if (!impl_->layers.IsValid(layer)) {
    log::ErrorF("PhysicsWorld::SetLayer: unknown layer {}; ignored", layer);
    return false;
  }
  if (c->layer == layer) return true;
  // Leaving and re-entering the world makes Bullet judge the pairs under the new layer; on a body
  // the rebuild also refreshes solidLayers.
  ColliderChange change(*impl_, id.index);
  c->layer = layer;
  return true;
}

int PhysicsWorld::GetLayer(ColliderId id) const {
  const ColliderSlot* c = impl_->Collider(id);
  return c ? c->layer : -1;
}

bool PhysicsWorld::SetColliderPose(ColliderId id, const glm::vec3& position, const glm::quat& rotation) {
  ColliderSlot* c = impl_->Collider(id);
  glm::quat clean;
  if (!c || !CheckPose("SetColliderPose", position, rotation, clean)) return false;
  // With a body the pose is a local offset; without one it is the world pose, and the object is
  // moved in place below.
  if (c->body != kNoSlot) {
    // A local offset moves the centre of mass: rebuild the body.
    ColliderChange change(*impl_, id.index);
    c->position = position;
    c->rotation = clean;
    return true;
  }
  c->position = position;
  c->rotation = clean;
  // A collider that is not linked needs nothing more, as LinkCollider computes its transform when
  // it is added. For a linked one the bounds must be refreshed by hand, because the world does not
  // update those of sleeping objects.
  if (c->inWorld) {
    const btTransform transform = impl_->LocalFrame(*c);
    c->object->setWorldTransform(transform);
    c->object->setInterpolationWorldTransform(transform);
    impl_->world->updateSingleAabb(c->object.get());
  }
  return true;
}

// Gives the collider's frame, without the shift to the shape's centre that ColliderWorldTransform
// includes.
Pose PhysicsWorld::GetColliderWorldPose(ColliderId id) const {
  const ColliderSlot* c = impl_->Collider(id);
  if (!c) return Pose{};
  if (c->body == kNoSlot) return Pose{c->position, c->rotation};
  const BodySlot& b = impl_->bodies.At(c->body);
  return Pose{b.position + b.rotation * c->position, glm::normalize(b.rotation * c->rotation)};
}

BodyId PhysicsWorld::ColliderBody(ColliderId id) const {
  const ColliderSlot* c = impl_->Collider(id);
  return c && c->body != kNoSlot ? impl_->BodyIdOf(c->body) : BodyId{};
}

bool PhysicsWorld::SetColliderUser(ColliderId id, uint64_t value) {
  ColliderSlot* c = impl_->Collider(id);
  if (!c) return false;
  c->user = value;
  return true;
}

uint64_t PhysicsWorld::GetColliderUser(ColliderId id) const {
  const ColliderSlot* c = impl_->Collider(id);
  return c ? c->user : 0;
}

// ---------------------------------------------------------------------------
// Public API: simulation

std::span<const ContactEvent> PhysicsWorld::Step(float dt) {
  Impl& w = *impl_;
  // Cleared before dt is checked, so a refused step leaves Events() empty too. Forces added so far
  // stay pending for the next valid step.
  w.events.clear();
  if (!(dt > 0.0f) || !Finite(dt)) {
    log::ErrorF("PhysicsWorld::Step: dt {} is not above 0; nothing stepped", dt);
    return {};
  }
  // The order matters: pending input must reach Bullet before it simulates, and poses and contacts
  // can be read only afterwards.
  w.ApplyPending();
  // One step of exactly dt (no sub-stepping, no interpolation).
  w.world->stepSimulation(dt, 0);
  w.ReadBack();
  w.CollectContacts();
  // A view of the world's own list, which the next Step clears and refills; copy the events that
  // must live longer.
  return w.events;
}

std::span<const ContactEvent> PhysicsWorld::Events() const { return impl_->events; }
float PhysicsWorld::FixedStep() const { return impl_->settings.fixedStep; }
glm::vec3 PhysicsWorld::Gravity() const { return impl_->settings.gravity; }

void PhysicsWorld::SetGravity(const glm::vec3& gravity) {
  if (!CheckVector("SetGravity", gravity)) return;
  impl_->settings.gravity = gravity;
  impl_->world->setGravity(ToBt(gravity));
}

// Changes the working flag only; the settings keep the value the world was created with.
void PhysicsWorld::SetQueriesHitTriggers(bool hit) { impl_->queriesHitTriggers = hit; }
bool PhysicsWorld::QueriesHitTriggers() const { return impl_->queriesHitTriggers; }

int PhysicsWorld::BodyCount() const { return impl_->bodies.Count(); }
int PhysicsWorld::ColliderCount() const { return impl_->colliders.Count(); }

}  // namespace ri
