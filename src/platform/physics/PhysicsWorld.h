#pragma once
// The physics world: rigid bodies, colliders, fixed steps, contact events and
// queries against layer masks. It knows nothing of scene objects: callers hold
// ids and attach their own user values (the owning object) to bodies and
// colliders.
//
// Model
// - A body is dynamic or kinematic. Its centre of mass and inertia come from
//   its enabled solid colliders, by volume (from its triggers when it has no
//   solid one). Bodies never sleep.
// - A frozen dynamic body has all motion frozen: gravity, forces and contacts
//   move it not at all and only SetPose does, yet it keeps producing contacts
//   with everything (other frozen bodies, static colliders, triggers) and it
//   pushes free bodies out of its way. Freeing it lets it fall and tumble.
// - A collider without a body is static: moved only by SetColliderPose.
//
// Contacts are collected after each step and returned by Step; nothing is
// delivered from inside the engine. Which pairs report:
// - never two colliders of the same body, never two colliders without a body;
// - trigger pairs (either side a trigger) when at least one side has a body;
// - solid pairs when at least one side has a dynamic body (frozen counts);
// - only when their layers collide.
// Solid pairs touch while their gap is at most the settings' contactOffset,
// except box against box, which touches only when overlapping; trigger pairs
// touch when overlapping.
// A step finds contacts at its start, that is at the poses code has set and
// where the previous step left the bodies, then moves the free bodies.
// Each pair gives enter on the first step it touches, stay on each further
// step, exit on the first step it no longer touches (triggers and collisions
// alike). A pair whose kind changes (a collider made a trigger or solid) exits
// as the old kind and enters as the new one. A collider that is destroyed or
// disabled, or whose body is destroyed, is forgotten at once: its pairs give
// no exit and no further events.
//
// Determinism: the same calls in the same order give the same poses and the
// same events in the same order. Events are ordered by the pair's collider
// slots.
//
// Stale or none ids are ignored everywhere: mutators return false, getters
// return defaults. Non-finite vectors are rejected with an error log.
#include <memory>
#include <optional>
#include <span>
#include <string_view>

#include "platform/physics/PhysicsLayers.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsTypes.h"

namespace ri {

class PhysicsWorld {
 public:
  explicit PhysicsWorld(const PhysicsSettings& settings = {});
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // --- Layers -------------------------------------------------------------
  const PhysicsLayers& Layers() const;
  int RegisterLayer(std::string_view name);  // see PhysicsLayers::Register
  int LayerIndex(std::string_view name) const;
  LayerMask MaskOf(std::initializer_list<std::string_view> names) const;
  // Takes effect for pairs already touching: a pair whose layers stop
  // colliding exits at the next step.
  void SetLayersCollide(int a, int b, bool collide);

  // --- Bodies -------------------------------------------------------------
  // A mass that is not above 0 logs an error and uses 1.
  BodyId CreateBody(const BodyDesc& desc);
  // Its colliders stay where they are as static colliders (their pairs are
  // forgotten, as for a destroyed collider).
  bool DestroyBody(BodyId body);
  bool IsValid(BodyId body) const;

  // Frozen: see the model above. Freezing keeps the pose; velocities set while
  // frozen are held and take effect once the body is freed (each step of a
  // frozen body clears them, as it does any force added for that step).
  // Kinematic bodies ignore this.
  bool SetFrozen(BodyId body, bool frozen);
  bool IsFrozen(BodyId body) const;

  // Teleports the body (no velocity is derived from the move). Contacts at the
  // new pose are found by the next step.
  bool SetPose(BodyId body, const glm::vec3& position, const glm::quat& rotation);
  bool SetPosition(BodyId body, const glm::vec3& position);
  Pose GetPose(BodyId body) const;
  glm::vec3 WorldCenterOfMass(BodyId body) const;

  // Dynamic bodies only (false for kinematic ones).
  bool SetVelocity(BodyId body, const glm::vec3& velocity);
  glm::vec3 GetVelocity(BodyId body) const;
  bool SetAngularVelocity(BodyId body, const glm::vec3& spin);
  glm::vec3 GetAngularVelocity(BodyId body) const;
  bool ZeroVelocity(BodyId body);  // velocity and spin

  // Accumulated and applied by the next Step (continuous forces act for that
  // one step). Frozen bodies drop them at that step, kinematic bodies always.
  // `at` is a world position; without it the force acts at the centre of mass.
  bool AddForce(BodyId body, const glm::vec3& force, ForceMode mode = ForceMode::force,
                std::optional<glm::vec3> at = std::nullopt);
  bool AddTorque(BodyId body, const glm::vec3& torque, ForceMode mode = ForceMode::force);

  float GetMass(BodyId body) const;
  bool SetBodyUser(BodyId body, uint64_t value);
  uint64_t GetBodyUser(BodyId body) const;
  // Colliders attached to the body, in creation order (empty when stale);
  // valid until a collider is added to or removed from the body.
  std::span<const ColliderId> BodyColliders(BodyId body) const;

  // --- Colliders ----------------------------------------------------------
  // Bad descriptions are mended with an error log: an unknown layer uses
  // "Default", a stale body makes a static collider, a mesh on a body is made
  // static, bad mesh data leaves the mesh empty (colliding with nothing).
  ColliderId CreateCollider(const ColliderDesc& desc);
  bool DestroyCollider(ColliderId collider);
  bool IsValid(ColliderId collider) const;

  // Shape changes; each replaces the collider's shape (a mesh collider keeps
  // its mesh when the new data is bad, with an error log).
  bool SetBox(ColliderId collider, const glm::vec3& center, const glm::vec3& size);
  bool SetSphere(ColliderId collider, const glm::vec3& center, float radius);
  bool SetCapsule(ColliderId collider, const glm::vec3& center, float radius, float height);
  bool SetMesh(ColliderId collider, std::span<const glm::vec3> vertices,
               std::span<const uint32_t> indices);
  bool SetColliderScale(ColliderId collider, const glm::vec3& scale);

  bool SetTrigger(ColliderId collider, bool trigger);
  bool IsTrigger(ColliderId collider) const;
  bool SetEnabled(ColliderId collider, bool enabled);
  bool IsEnabled(ColliderId collider) const;
  bool SetLayer(ColliderId collider, int layer);
  int GetLayer(ColliderId collider) const;  // -1 when stale

  // The world pose of a collider without a body (cheap: fit for every
  // frame), the pose relative to its body otherwise (rebuilds the body: its
  // centre of mass moves).
  bool SetColliderPose(ColliderId collider, const glm::vec3& position, const glm::quat& rotation);
  Pose GetColliderWorldPose(ColliderId collider) const;
  BodyId ColliderBody(ColliderId collider) const;
  bool SetColliderUser(ColliderId collider, uint64_t value);
  uint64_t GetColliderUser(ColliderId collider) const;

  // --- Simulation ---------------------------------------------------------
  // One step of `dt` seconds (normally FixedStep()); returns its contact
  // events, valid until the next Step. A dt that is not above 0 logs an error
  // and steps nothing.
  std::span<const ContactEvent> Step(float dt);
  std::span<const ContactEvent> Events() const;  // those of the last step
  float FixedStep() const;
  glm::vec3 Gravity() const;
  void SetGravity(const glm::vec3& gravity);

  // --- Queries ------------------------------------------------------------
  // Rays report the first surface they enter: a collider that contains the
  // origin is not hit; hit normals face the ray. `direction` need not be unit
  // length; a zero direction or a distance not above 0 hits nothing.
  bool RayCast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
               LayerMask mask, RayHit& hit, QueryTriggers triggers = QueryTriggers::worldDefault) const;
  // Up to out.size() hits, one per collider, nearest first; returns the count.
  int RayCastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance,
                 LayerMask mask, std::span<RayHit> out,
                 QueryTriggers triggers = QueryTriggers::worldDefault) const;
  // Colliders touching or inside the sphere, up to out.size(), nearest first.
  int OverlapSphere(const glm::vec3& center, float radius, LayerMask mask,
                    std::span<OverlapHit> out,
                    QueryTriggers triggers = QueryTriggers::worldDefault) const;
  void SetQueriesHitTriggers(bool hit);
  bool QueriesHitTriggers() const;

  int BodyCount() const;
  int ColliderCount() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace ri
