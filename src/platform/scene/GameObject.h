#pragma once
// Scene objects: a name, a tag, a physics layer, a shown flag, a parent with
// ordered children, a transform and components. Objects are owned by the
// World; destruction is deferred to the end of the frame, after which every
// ObjRef to the object reads as none.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"
#include "platform/scene/SlotTable.h"

namespace ri {

class World;
class GameObject;

// A weak reference to a scene object.
class ObjRef {
 public:
  ObjRef() = default;
  ObjRef(const GameObject* o);  // NOLINT: implicit from a pointer
  GameObject* Get() const;
  GameObject* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNone() const { return Get() == nullptr; }
  SlotId Id() const { return id_; }
  void Reset() { id_ = {}; }
  friend bool operator==(const ObjRef& a, const ObjRef& b) { return a.id_ == b.id_; }

 private:
  SlotId id_{};
};

class GameObject {
 public:
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject();

  World& GetWorld() const { return *world_; }
  SlotId Id() const { return id_; }
  ObjRef Ref() const { return ObjRef(this); }

  const std::string& Name() const { return name_; }
  void SetName(std::string n) { name_ = std::move(n); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string t) { tag_ = std::move(t); }
  bool CompareTag(std::string_view t) const { return tag_ == t; }
  const std::string& Layer() const { return layer_; }
  void SetLayer(std::string l);

  // Shown flag of this object, and whether it and all its parents are shown.
  bool ActiveSelf() const { return activeSelf_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool on);
  // Destroy() was called; the object still exists until the frame ends.
  bool IsDestroying() const { return destroying_; }

  // ---- hierarchy ----
  GameObject* Parent() const { return parent_; }
  void SetParent(GameObject* parent, bool keepWorldTransform = true);
  int ChildCount() const { return int(children_.size()); }
  GameObject* Child(int i) const { return children_[size_t(i)]; }
  const std::vector<GameObject*>& Children() const { return children_; }
  int SiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  // A direct child by name, or a path "a/b/c" of direct children.
  GameObject* FindChild(std::string_view name) const;
  // Depth-first search of all descendants (shown or not).
  GameObject* FindDescendant(std::string_view name) const;
  bool IsChildOf(const GameObject* ancestor) const;

  // ---- transform ----
  const Vec3& LocalPosition() const { return localPos_; }
  const Quat& LocalRotation() const { return localRot_; }
  const Vec3& LocalScale() const { return localScale_; }
  void SetLocalPosition(const Vec3& p);
  void SetLocalRotation(const Quat& q);
  void SetLocalScale(const Vec3& s);
  void SetLocalScale(float s) { SetLocalScale(Vec3(s)); }
  Vec3 LocalEuler() const { return QuatToEuler(localRot_); }
  void SetLocalEuler(const Vec3& deg) { SetLocalRotation(EulerToQuat(deg)); }

  Vec3 Position() const;
  Quat Rotation() const;
  void SetPosition(const Vec3& p);
  void SetRotation(const Quat& q);
  void SetPositionAndRotation(const Vec3& p, const Quat& q);
  Vec3 Euler() const { return QuatToEuler(Rotation()); }
  void SetEuler(const Vec3& deg) { SetRotation(EulerToQuat(deg)); }
  // World scale including sign flips (product of local scales down the chain).
  Vec3 LossyScale() const;

  Vec3 Forward() const { return ri::Forward(Rotation()); }
  Vec3 Up() const { return ri::Up(Rotation()); }
  Vec3 Right() const { return ri::Right(Rotation()); }
  void SetForward(const Vec3& f) { SetRotation(LookRotation(f)); }
  // Turns forward toward the point, about world up. A point at the object's
  // own position keeps the current rotation.
  void LookAt(const Vec3& point, const Vec3& up = {0, 1, 0});

  const Mat4& WorldMatrix() const;
  Mat4 WorldToLocalMatrix() const { return glm::inverse(WorldMatrix()); }
  Vec3 TransformPoint(const Vec3& local) const;
  Vec3 InverseTransformPoint(const Vec3& world) const;
  Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
  // Increments whenever this object's world transform may have changed.
  uint64_t TransformVersion() const { return transformVersion_; }

  // ---- components ----
  template <class T, class... A>
  T* AddComponent(A&&... args);
  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // This object first, then descendants depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeHidden = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeHidden = false) const;
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const;
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Room for n components in all, for a builder that knows how many it adds.
  void ReserveComponents(size_t n) { components_.reserve(n); }
  // Deferred like objects: removed at the end of the frame.
  void RemoveComponent(Component* c);

  // Which scene the object belongs to; kept objects survive single loads.
  int SceneHandle() const { return scene_; }
  bool KeptAcrossLoads() const { return kept_; }

 private:
  friend class World;
  friend class Component;
  GameObject(World* w, std::string name) : world_(w), name_(std::move(name)) {}
  Component* AttachComponent(std::unique_ptr<Component> c, uint8_t hooks);
  void MarkTransformDirty();
  void RefreshActiveInHierarchy(bool parentActive);
  void DetachFromParent();

  World* world_;
  SlotId id_{};
  std::string name_;
  std::string tag_ = "Untagged";
  std::string layer_ = "Default";
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroying_ = false;
  bool kept_ = false;
  int scene_ = 0;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;

  Vec3 localPos_{0};
  Quat localRot_{1, 0, 0, 0};
  Vec3 localScale_{1};
  mutable Mat4 world_m_{1};
  mutable bool worldDirty_ = true;
  uint64_t transformVersion_ = 1;
};

}  // namespace ri

#include "platform/scene/World.h"

namespace ri {

// Inline: every per-frame walk asks it of each component it visits.
inline bool Component::IsActiveAndEnabled() const {
  return enabled_ && !destroying_ && object_ && object_->activeInHierarchy_ && !object_->destroying_;
}

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  constexpr uint8_t hooks = Component::HooksOf<T>();
  return static_cast<T*>(AttachComponent(std::make_unique<T>(std::forward<A>(args)...), hooks));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : components_)
    if (!c->destroying_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return nullptr;
  if (T* t = GetComponent<T>()) return t;
  for (GameObject* c : children_)
    if (T* t = c->GetComponentInChildren<T>(includeHidden)) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeHidden) const {
  if (!includeHidden && !activeInHierarchy_) return;
  GetComponents<T>(out);
  for (GameObject* c : children_) c->GetComponentsInChildren<T>(out, includeHidden);
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
Ref<T>::Ref(T* c) : id_(c ? static_cast<const Component*>(c)->Id() : SlotId{}) {}

template <class T>
T* Ref<T>::Get() const {
  if (id_.IsNone()) return nullptr;
  World* w = World::Current();
  return w ? static_cast<T*>(w->ResolveComponent(id_)) : nullptr;
}

}  // namespace ri
