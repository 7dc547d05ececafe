#pragma once
// The sight of a watching hazard (a hunter, a shark): a level ray on the
// layer "Default" that sees only rescuers and beasts. Everything else on the
// layer (walls, rocks, props, the watcher itself) is seen through.
#include <array>

#include "platform/components/PhysicsSystem.h"

namespace ri {

class Collider;
class GameObject;

class SightRay {
 public:
  static constexpr size_t kMaxHits = 64;

  // The first collider along the ray, nearest first, whose attached body is
  // tagged "Rescuer" or "Beast"; its object, or none. Hits come sorted by
  // distance (ties by collider), so every run sees the same first target.
  // A length not above 0 casts nothing and finds none.
  GameObject* FirstPrey(World& w, const Vec3& origin, const Vec3& dir, float length);
  // False only when no rescuer or beast collider lies within `radius` of
  // `origin`, so that no ray from there that long can find one (a fan of
  // rays over empty ground is then skipped). True when unsure (a crowd).
  // Keeps a bounding circle (in the ground plane) of each prey collider
  // found, for MayMeet.
  bool AnyPreyWithin(World& w, const Vec3& origin, float radius);
  // False only when a level ray from `origin` along `dir` (its height part
  // ignored) of `length` misses every circle the last AnyPreyWithin kept, so
  // that casting it could find nothing. True when unsure.
  bool MayMeet(const Vec3& origin, const Vec3& dir, float length) const;

 private:
  struct Circle {
    float x, z, r;
  };
  static bool IsPrey(const SceneHit& h);
  // A circle in the ground plane holding the collider; false for a shape it cannot bound.
  static bool BoundingCircle(const Collider& c, Circle& out);
  std::array<SceneHit, kMaxHits> hits_{};
  std::array<Circle, kMaxHits> prey_{};
  int preyCount_ = -1;  // -1: unsure (every ray may meet prey)
};

}  // namespace ri
