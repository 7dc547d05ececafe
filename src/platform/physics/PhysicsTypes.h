#pragma once
// Handles, descriptions, query hits and contact events of the physics world.
// Units: metres, kilograms, seconds, radians per second; y is up.
#include <cstdint>
#include <span>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace ri {

// A handle to a body: slot index plus generation. Generation 0 means none. A
// handle whose body was destroyed is stale; every call ignores it.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNone() const { return generation == 0; }
  friend bool operator==(BodyId, BodyId) = default;
};

// A handle to a collider, with the same rules as BodyId.
struct ColliderId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNone() const { return generation == 0; }
  friend bool operator==(ColliderId, ColliderId) = default;
};

// One bit per layer index (0..31).
using LayerMask = uint32_t;
inline constexpr int kMaxPhysicsLayers = 32;
inline constexpr LayerMask kAllLayers = 0xFFFFFFFFu;

struct Pose {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

// dynamic: simulated (may be frozen). kinematic: never simulated, moved only by
// SetPose; it pushes dynamic bodies but reports no collision with static
// colliders or other kinematic bodies.
enum class BodyType : uint8_t { dynamic, kinematic };

struct BodyDesc {
  BodyType type = BodyType::dynamic;
  float mass = 1.0f;  // kg, > 0; spread over the solid colliders by their volume
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  bool frozen = false;          // see PhysicsWorld::SetFrozen
  float linearDamping = 0.0f;   // fraction of velocity lost per second, 0..1
  float angularDamping = 0.05f; // fraction of spin lost per second, 0..1
  uint64_t userValue = 0;       // owner of the body (the scene object)
};

enum class ShapeType : uint8_t { box, sphere, capsule, mesh };

struct ColliderDesc {
  ShapeType shape = ShapeType::box;
  glm::vec3 center{0.0f};  // shape centre in the collider's frame (box, sphere, capsule)
  glm::vec3 size{1.0f};    // box: full edge lengths
  float radius = 0.5f;     // sphere and capsule
  float height = 2.0f;     // capsule: total length along its y axis, caps included
  // Mesh only (copied): vertices in the collider's frame and 3 indices per
  // triangle. Both faces of a triangle collide and are hit by rays.
  std::span<const glm::vec3> vertices;
  std::span<const uint32_t> indices;
  bool trigger = false;  // a trigger reports overlaps and pushes nothing
  bool enabled = true;   // a disabled collider is out of the world
  int layer = 0;         // layer index ("Default" is 0)
  // With a body, position and rotation are the collider's frame relative to
  // the body; without one they are the world pose (a static collider, moved
  // only by SetColliderPose). Mesh colliders cannot have a body.
  BodyId body;
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};  // world scale applied to the shape and its centre
  uint64_t userValue = 0; // owner of the collider (the scene object)
};

// force: continuous force (N) or torque (N m) acting through the next step;
// given at a position a force also gives the torque (position − centre of
// mass) × force.
// velocityChange: an instant change of velocity Δv (m/s) or spin (rad/s) at
// the next step, independent of mass and inertia; given at a position it also
// changes the spin by (position − centre of mass) × Δv.
enum class ForceMode : uint8_t { force, velocityChange };

// Whether a query reports trigger colliders; worldDefault takes the world's
// setting (on by default, as queries report triggers and solids alike).
enum class QueryTriggers : uint8_t { worldDefault, hit, ignore };

struct RayHit {
  ColliderId collider;
  BodyId body;  // none for a collider without a body
  uint64_t colliderUser = 0;
  uint64_t bodyUser = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit surface normal at the point
  float distance = 0.0f;   // from the ray origin
};

struct OverlapHit {
  ColliderId collider;
  BodyId body;
  uint64_t colliderUser = 0;
  uint64_t bodyUser = 0;
  glm::vec3 point{0.0f};  // nearest point of the collider to the sphere centre
  float distance = 0.0f;  // from the sphere centre to that point; 0 when inside
};

enum class ContactPhase : uint8_t { enter, stay, exit };

// One touching pair of colliders after a step. A pair is a trigger pair when
// either collider is a trigger. For an exit the point and normal are the last
// ones seen.
struct ContactEvent {
  ContactPhase phase = ContactPhase::enter;
  bool trigger = false;
  ColliderId colliderA, colliderB;
  BodyId bodyA, bodyB;  // none for a collider without a body
  uint64_t colliderUserA = 0, colliderUserB = 0;
  uint64_t bodyUserA = 0, bodyUserB = 0;
  glm::vec3 point{0.0f};
  glm::vec3 normal{0.0f};  // unit, from B toward A

  // The owner a handler should look at for side A or B: for a collision the
  // body's owner (the collider's when it has no body), for a trigger pair the
  // collider's owner.
  uint64_t OwnerA() const { return trigger || bodyA.IsNone() ? colliderUserA : bodyUserA; }
  uint64_t OwnerB() const { return trigger || bodyB.IsNone() ? colliderUserB : bodyUserB; }
  // The same event seen from B's side.
  ContactEvent Mirrored() const {
    ContactEvent m = *this;
    m.colliderA = colliderB;
    m.colliderB = colliderA;
    m.bodyA = bodyB;
    m.bodyB = bodyA;
    m.colliderUserA = colliderUserB;
    m.colliderUserB = colliderUserA;
    m.bodyUserA = bodyUserB;
    m.bodyUserB = bodyUserA;
    m.normal = -normal;
    return m;
  }
};

}  // namespace ri
