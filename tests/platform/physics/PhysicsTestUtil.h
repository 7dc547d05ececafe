#pragma once
// Small scene builders shared by the physics tests.
#include <span>
#include <vector>

#include "platform/physics/PhysicsWorld.h"

namespace ri::test {

inline constexpr float kStep = 0.02f;

inline BodyId MakeBody(PhysicsWorld& world, glm::vec3 position, bool frozen = false,
                       BodyType type = BodyType::dynamic, uint64_t user = 0, float mass = 1.0f) {
  BodyDesc d;
  d.position = position;
  d.frozen = frozen;
  d.type = type;
  d.userValue = user;
  d.mass = mass;
  return world.CreateBody(d);
}

// A collider of the shape `d` describes, with the placement every test sets.
inline ColliderId MakeCollider(PhysicsWorld& world, ColliderDesc d, glm::vec3 position, BodyId body, bool trigger,
                               int layer, uint64_t user) {
  d.position = position;
  d.body = body;
  d.trigger = trigger;
  d.layer = layer;
  d.userValue = user;
  return world.CreateCollider(d);
}

inline ColliderId MakeBox(PhysicsWorld& world, glm::vec3 position, glm::vec3 size, BodyId body = {},
                          bool trigger = false, int layer = 0, uint64_t user = 0) {
  ColliderDesc d;
  d.shape = ShapeType::box;
  d.size = size;
  return MakeCollider(world, d, position, body, trigger, layer, user);
}

inline ColliderId MakeSphere(PhysicsWorld& world, glm::vec3 position, float radius, BodyId body = {},
                             bool trigger = false, int layer = 0, uint64_t user = 0) {
  ColliderDesc d;
  d.shape = ShapeType::sphere;
  d.radius = radius;
  return MakeCollider(world, d, position, body, trigger, layer, user);
}

// The event of the pair (a, b) in `events`, seen from a's side; null when none.
inline const ContactEvent* FindPair(std::span<const ContactEvent> events, ColliderId a, ColliderId b,
                                    ContactEvent& scratch) {
  for (const ContactEvent& e : events) {
    if (e.colliderA == a && e.colliderB == b) return &e;
    if (e.colliderA == b && e.colliderB == a) {
      scratch = e.Mirrored();
      return &scratch;
    }
  }
  return nullptr;
}

}  // namespace ri::test
