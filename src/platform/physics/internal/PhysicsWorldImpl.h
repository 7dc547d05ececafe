#pragma once
// The physics world's state over Bullet, shared by PhysicsWorld.cpp (bodies,
// colliders, stepping), PhysicsContacts.cpp (contact events) and
// PhysicsQueries.cpp (rays and overlaps).
//
// Mapping onto Bullet
// - Every collider owns one leaf shape (box, sphere, capsule or triangle
//   mesh) built at its final size (scale applied), and one collision object.
// - A body is one btRigidBody whose compound shape holds its enabled solid
//   colliders; the rigid body's frame sits at the centre of mass, so each
//   child is placed at (−com) · local pose · shape centre. A body with a
//   single solid collider centred on its centre of mass and along its axes
//   (the usual case) uses that collider's shape directly, without compound.
//   The solid collider's own object is unused.
// - Triggers attached to a body use their own object (kinematic, no contact
//   response), placed at body pose · local pose after every move and step.
// - Colliders without a body use their own static object, kept asleep so the
//   world does not refresh their bounds each step (SetColliderPose does).
// - Frozen and kinematic bodies are kinematic rigid bodies in Bullet (they
//   push free bodies, are never moved by the solver); frozen ones are still
//   "dynamic" for the reporting rules. Every body is kept awake.
// - Pair rules live in PairAllowed and are applied at three places: the
//   broadphase filter (no pair is made), the dispatcher (no narrowphase), and
//   the contact collection (a pair made under older rules reports nothing).
//   Per-child layer checks of compounds go through Bullet's child-pair hook.
//   A body's pairs are remade when it is frozen or freed (RebuildBody puts it
//   back into the world), so rules that read the frozen state hold at once.
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/internal/SlotPool.h"

namespace ri::physics {

inline constexpr uint32_t kNoSlot = 0xFFFFFFFFu;
// btCollisionObject::getUserIndex2() tells what getUserIndex() is.
inline constexpr int kObjectIsCollider = 1;
inline constexpr int kObjectIsBody = 2;

// A collider's triangle mesh as Bullet reads it. `array` holds no copy: its
// one part points into `vertices` and `indices`, and a btBvhTriangleMeshShape
// built over `array` reads them whenever it is built, stepped or queried. So
// Fill() runs only with no shape over it (BuildShape drops the shape first),
// and this must not go while a shape over it is in use. Fill() reuses the
// vectors' storage (no allocation when the mesh is not bigger than before).
struct MeshData {
  std::vector<btScalar> vertices;  // scaled, x y z per vertex
  std::vector<int> indices;        // 3 per triangle
  btTriangleIndexVertexArray array;

  MeshData() { array.addIndexedMesh(btIndexedMesh(), PHY_INTEGER); }
  MeshData(const MeshData&) = delete;
  MeshData& operator=(const MeshData&) = delete;

  // Copies `positions` times `scale` and `triangles` (3 indices each), then
  // points the array's part at the copies.
  void Fill(std::span<const glm::vec3> positions, std::span<const uint32_t> triangles, const glm::vec3& scale);
};

struct ColliderSlot {
  ShapeType shape = ShapeType::box;
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};
  float radius = 0.5f;
  float height = 2.0f;
  glm::vec3 scale{1.0f};
  std::vector<glm::vec3> meshVertices;  // as given (unscaled)
  std::vector<uint32_t> meshIndices;
  bool trigger = false;
  bool enabled = true;
  int layer = 0;
  uint32_t body = kNoSlot;  // owning body slot
  glm::vec3 position{0.0f};  // world pose without a body, local pose with one
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  uint64_t user = 0;

  std::unique_ptr<btCollisionShape> btShape;  // null for an empty mesh
  std::unique_ptr<MeshData> mesh;
  std::unique_ptr<btCollisionObject> object;
  bool inWorld = false;  // `object` is in the world
};

struct BodySlot {
  BodyType type = BodyType::dynamic;
  bool frozen = false;
  float mass = 1.0f;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 com{0.0f};  // centre of mass in the body frame
  btVector3 inertia{0.1f, 0.1f, 0.1f};
  uint64_t user = 0;

  // Held while frozen (Bullet's own velocity stays zero then).
  glm::vec3 heldVelocity{0.0f};
  glm::vec3 heldSpin{0.0f};
  // Added between steps, applied by the next one.
  glm::vec3 force{0.0f};
  glm::vec3 torque{0.0f};
  glm::vec3 deltaV{0.0f};
  glm::vec3 deltaSpin{0.0f};
  bool pending = false;

  std::vector<ColliderId> colliders;       // attached, in creation order
  std::vector<uint32_t> childToCollider;   // compound child index -> collider slot
  LayerMask solidLayers = 0;
  std::unique_ptr<btCompoundShape> compound;  // null when the single collider's shape is used
  std::unique_ptr<btRigidBody> rigid;

  bool IsDynamicKind() const { return type == BodyType::dynamic; }
  bool IsFree() const { return type == BodyType::dynamic && !frozen; }
};

// One touching collider pair found by a step: slot a < slot b.
struct PairRecord {
  uint64_t key = 0;  // (a << 32) | b
  uint32_t a = 0, b = 0;
  bool trigger = false;
  float distance = 0.0f;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // from b toward a
};

// What the pair rules need to know about one collision object.
struct ObjectInfo {
  uint32_t body = kNoSlot;
  bool dynamic = false;  // has a dynamic body (frozen or not)
  bool free = false;     // has a free body (dynamic, not frozen)
  bool trigger = false;
  LayerMask layers = 0;
  bool valid = false;
};

class OverlapFilter : public btOverlapFilterCallback {
 public:
  explicit OverlapFilter(PhysicsWorld::Impl* impl) : impl_(impl) {}
  bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override;

 private:
  PhysicsWorld::Impl* impl_;
};

class FilteringDispatcher : public btCollisionDispatcher {
 public:
  FilteringDispatcher(btCollisionConfiguration* config, PhysicsWorld::Impl* impl)
      : btCollisionDispatcher(config), impl_(impl) {}
  bool needsCollision(const btCollisionObject* body0, const btCollisionObject* body1) override;

 private:
  PhysicsWorld::Impl* impl_;
};

}  // namespace ri::physics

namespace ri {

struct PhysicsWorld::Impl {
  explicit Impl(const PhysicsSettings& settings);
  ~Impl();

  // --- lookup
  physics::ColliderSlot* Collider(ColliderId id) { return colliders.Get(id.index, id.generation); }
  const physics::ColliderSlot* Collider(ColliderId id) const { return colliders.Get(id.index, id.generation); }
  physics::BodySlot* Body(BodyId id) { return bodies.Get(id.index, id.generation); }
  const physics::BodySlot* Body(BodyId id) const { return bodies.Get(id.index, id.generation); }
  ColliderId ColliderIdOf(uint32_t slot) const { return {slot, colliders.Generation(slot)}; }
  BodyId BodyIdOf(uint32_t slot) const { return {slot, bodies.Generation(slot)}; }

  // --- colliders
  void BuildShape(uint32_t slot);
  btTransform LocalFrame(const physics::ColliderSlot& c) const;  // shape frame in the owner frame
  btTransform ColliderWorldTransform(const physics::ColliderSlot& c) const;
  void LinkCollider(uint32_t slot);    // own object into the world when it should be there
  void UnlinkCollider(uint32_t slot);
  void RefreshCollider(uint32_t slot); // after any change of shape, flags, pose or layer
  void DetachCollider(uint32_t slot);  // body gone: becomes static at its world pose

  // --- bodies
  btTransform BodyTransform(const physics::BodySlot& b) const;  // rigid frame (centre of mass)
  void RebuildBody(uint32_t slot);     // compound, mass properties, motion type
  void ApplyMotionType(physics::BodySlot& b);
  void SyncBodyTriggers(uint32_t slot);
  void ApplyPending();
  void ReadBack();

  // --- pair rules
  physics::ObjectInfo Info(const btCollisionObject* object) const;
  bool PairAllowed(const btCollisionObject* a, const btCollisionObject* b) const;
  bool CollidersCollide(uint32_t a, uint32_t b) const;
  uint32_t ColliderOf(const btCollisionObject* object, int childIndex) const;

  // --- contacts (PhysicsContacts.cpp)
  void CollectContacts();
  void ForgetPairs(uint32_t colliderSlot);
  void FillEvent(ContactEvent& e, const physics::PairRecord& r, ContactPhase phase, bool trigger) const;

  // --- queries (PhysicsQueries.cpp)
  bool QueryWantsTriggers(QueryTriggers t) const {
    return t == QueryTriggers::hit || (t == QueryTriggers::worldDefault && queriesHitTriggers);
  }
  bool ObjectMatchesQuery(const btCollisionObject* object, LayerMask mask, bool triggers) const;
  bool ColliderMatchesQuery(uint32_t slot, LayerMask mask, bool triggers) const;
  bool ContainsPoint(uint32_t slot, const btVector3& point) const;

  PhysicsSettings settings;
  PhysicsLayers layers;
  LayerMask groundLayers = 0;  // static colliders here meet free bodies only
  bool queriesHitTriggers = true;

  // Bullet, in construction order (destroyed in reverse).
  std::unique_ptr<btDefaultCollisionConfiguration> config;
  std::unique_ptr<physics::FilteringDispatcher> dispatcher;
  std::unique_ptr<physics::OverlapFilter> filter;
  std::unique_ptr<btDbvtBroadphase> broadphase;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
  std::unique_ptr<btDiscreteDynamicsWorld> world;

  physics::SlotPool<physics::BodySlot> bodies;
  physics::SlotPool<physics::ColliderSlot> colliders;

  std::vector<physics::PairRecord> previous;  // touching after the last step, sorted by key
  std::vector<physics::PairRecord> current;
  std::vector<ContactEvent> events;

  // Query scratch, reused.
  struct RawHit {
    uint32_t collider;
    float distance;
    btVector3 point;
    btVector3 normal;
  };
  std::vector<RawHit> rawHits;
  std::vector<const btCollisionObject*> candidates;
};

}  // namespace ri
