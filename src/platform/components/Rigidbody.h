#pragma once
// A physics body on a scene object. Colliders on the object and on its
// children (without a body of their own) are its parts. A frozen body has all
// motion frozen: code moves it by moving the object, and it still touches
// everything; freed, it falls and tumbles and the object follows it.
// Forces act in the next physics step. Hiding the object takes the body out
// of the world (it comes back at the object's pose, at rest).
#include "platform/physics/PhysicsTypes.h"
#include "platform/scene/Component.h"

namespace ri {

class PhysicsSystem;

class Rigidbody : public Component {
 public:
  float mass = 1.0f;
  bool kinematic = false;
  float linearDamping = 0.0f;
  float angularDamping = 0.05f;

  void SetFrozen(bool on);
  bool IsFrozen() const { return frozen_; }
  void SetVelocity(const Vec3& v);
  Vec3 Velocity() const;
  void SetAngularVelocity(const Vec3& w);
  Vec3 AngularVelocity() const;
  void ZeroVelocity();
  void AddForce(const Vec3& f, ForceMode mode = ForceMode::force);
  void AddForceAtPosition(const Vec3& f, const Vec3& worldPos, ForceMode mode = ForceMode::force);
  void AddTorque(const Vec3& t, ForceMode mode = ForceMode::force);
  Vec3 WorldCenterOfMass() const;

  BodyId Body() const { return body_; }
  std::string_view TypeName() const override { return "Rigidbody"; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsSystem;
  PhysicsSystem* System() const;
  BodyId body_;
  bool frozen_ = false;
  uint64_t syncedTransform_ = 0;
};

}  // namespace ri
