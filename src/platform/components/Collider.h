#pragma once
// Colliders on scene objects: box, sphere, capsule and static triangle mesh,
// solid or trigger. A collider joins the body on its object or nearest parent
// (fixed where it sits relative to that body); without one it is static and
// follows its object when code moves it. It takes its object's physics layer
// and world scale. Disabling it, or hiding its object, takes it out of the
// world.
#include <memory>
#include <vector>

#include "platform/physics/PhysicsTypes.h"
#include "platform/render/Mesh.h"
#include "platform/scene/Component.h"

namespace ri {

class PhysicsSystem;
class Rigidbody;

class Collider : public Component {
 public:
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool on);
  const Vec3& Center() const { return center_; }
  void SetCenter(const Vec3& c);
  // The body this collider is part of (null when static).
  Rigidbody* AttachedBody() const;
  ColliderId PhysicsId() const { return collider_; }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  // Fills the shape part of a description.
  virtual void Describe(ColliderDesc& d) const = 0;
  // Re-applies the shape to a live collider.
  void Reshape();

 private:
  friend class PhysicsSystem;
  friend class Rigidbody;
  PhysicsSystem* System() const;
  ColliderId collider_;
  SlotId bodyComponent_{};
  bool trigger_ = false;
  Vec3 center_{0};
  uint64_t syncedTransform_ = 0;
  Vec3 syncedScale_{1};
  std::string syncedLayer_;
};

class BoxCollider : public Collider {
 public:
  const Vec3& Size() const { return size_; }
  void SetSize(const Vec3& s);
  std::string_view TypeName() const override { return "BoxCollider"; }

 protected:
  void Describe(ColliderDesc& d) const override;

 private:
  Vec3 size_{1};
};

class SphereCollider : public Collider {
 public:
  float Radius() const { return radius_; }
  void SetRadius(float r);
  std::string_view TypeName() const override { return "SphereCollider"; }

 protected:
  void Describe(ColliderDesc& d) const override;

 private:
  float radius_ = 0.5f;
};

class CapsuleCollider : public Collider {
 public:
  void SetShape(float radius, float height);
  float Radius() const { return radius_; }
  float Height() const { return height_; }
  std::string_view TypeName() const override { return "CapsuleCollider"; }

 protected:
  void Describe(ColliderDesc& d) const override;

 private:
  float radius_ = 0.5f;
  float height_ = 2.0f;
};

// A static triangle mesh (terrain blocks). SetMesh re-assigns it whenever the
// mesh changes.
class MeshCollider : public Collider {
 public:
  void SetMesh(std::shared_ptr<const Mesh> mesh);
  const Mesh* GetMesh() const { return mesh_.get(); }
  std::string_view TypeName() const override { return "MeshCollider"; }

 protected:
  void Describe(ColliderDesc& d) const override;

 private:
  std::shared_ptr<const Mesh> mesh_;
};

}  // namespace ri
