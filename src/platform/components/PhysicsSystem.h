#pragma once
// The physics world of a scene. Each fixed step (after the components' own
// step callbacks) it creates what was added, hands the physics world every
// pose that code changed, simulates, moves objects of free bodies to where
// physics put them, and then delivers the step's contacts to the components
// of both objects. Nothing is created or destroyed from inside the engine.
//
// Contacts go to the collider's object and, when different, to its body's
// object. `Contact::other` is the other body's object for collisions and the
// other collider's object for triggers.
#include <array>
#include <initializer_list>
#include <span>
#include <string_view>

#include "platform/components/ComponentList.h"
#include "platform/physics/PhysicsSettings.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/scene/World.h"

namespace ri {

class Collider;
class Rigidbody;
class GameObject;

struct SceneHit {
  Collider* collider = nullptr;
  GameObject* object = nullptr;      // the collider's object
  Rigidbody* body = nullptr;         // attached body, if any
  GameObject* bodyObject = nullptr;  // its object
  Vec3 point{0};
  Vec3 normal{0};  // rays only
  float distance = 0;
};

class PhysicsSystem : public WorldSystem {
 public:
  PhysicsSystem();
  // Settings from data; rebuilds the physics world (call before anything
  // physical exists).
  void Configure(const PhysicsSettings& settings);
  PhysicsWorld& Physics() { return *physics_; }

  LayerMask Mask(std::initializer_list<std::string_view> layers) const { return physics_->MaskOf(layers); }
  int Layer(std::string_view name) { return physics_->RegisterLayer(name); }

  bool RayCast(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask, SceneHit& hit,
               QueryTriggers triggers = QueryTriggers::worldDefault);
  int RayCastAll(const Vec3& origin, const Vec3& dir, float maxDistance, LayerMask mask, std::span<SceneHit> out,
                 QueryTriggers triggers = QueryTriggers::worldDefault);
  int OverlapSphere(const Vec3& centre, float radius, LayerMask mask, std::span<SceneHit> out,
                    QueryTriggers triggers = QueryTriggers::worldDefault);

  void OnPhysicsStep(World& w, float dt) override;
  // Makes pending bodies and colliders now; queries do this first, so they
  // see what was added since the last step.
  void Flush();
  // Flush, when something was added or re-enabled since the last one (the
  // queries' way: a fan of rays does not walk every body and collider each).
  void FlushForQuery();

  ComponentList<Rigidbody> bodies;
  ComponentList<Collider> colliders;

  static uint64_t UserOf(const Component* c) { return (uint64_t(c->Id().index) << 32) | c->Id().gen; }
  template <class T>
  static T* FromUser(World& w, uint64_t user) {
    if (!user) return nullptr;
    return dynamic_cast<T*>(w.ResolveComponent(SlotId{uint32_t(user >> 32), uint32_t(user & 0xffffffffu)}));
  }

 private:
  friend class Rigidbody;
  friend class Collider;
  void CreateBody(Rigidbody& rb);
  void CreateCollider(Collider& c);
  void SyncPoses();
  void WriteBack();
  void Deliver(World& w, std::span<const ContactEvent> events);
  void Fill(World& w, uint64_t colliderUser, SceneHit& out);

  std::unique_ptr<PhysicsWorld> physics_;
  std::array<RayHit, 64> rayScratch_;
  std::array<OverlapHit, 64> overlapScratch_;
  std::vector<ContactEvent> events_;
  World* world_ = nullptr;
  bool pending_ = true;  // bodies or colliders may wait to be made
};

}  // namespace ri
