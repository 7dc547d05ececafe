#pragma once
// Components: behaviour attached to a scene object.
//
// Lifecycle, in the order the world calls it:
//   OnCreate      once, when the object is first live (all objects of a scene
//                 load or template copy exist before any OnCreate runs)
//   OnEnable      when the component becomes enabled and its object shown
//   OnFirstFrame  once, in the frame after it was created, before OnFrame
//   OnPhysicsStep every fixed physics step (50 Hz), before the simulation
//   OnFrame       every frame
//   OnLateFrame   every frame, after sequences and animation
//   OnDisable     when disabled or its object hidden
//   OnDestroyed   once, at the end of the frame in which it was destroyed
// Hidden objects and disabled components get no per-frame, step or contact
// calls. Contacts arrive after each physics step, with the other object.
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/core/MathUtil.h"
#include "platform/scene/Sequence.h"
#include "platform/scene/SlotTable.h"

namespace ri {

class GameObject;
class World;
class Rigidbody;
class Collider;

// What a contact callback learns about the other side. For collisions
// `other` is the object of the other body (or of its collider when it has no
// body); for triggers it is the object of the other collider.
struct Contact {
  GameObject* other = nullptr;
  GameObject* otherColliderObject = nullptr;
  Collider* otherCollider = nullptr;
  Rigidbody* otherBody = nullptr;
  Vec3 point{0};
  Vec3 normal{0};
};

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& Object() const { return *object_; }
  World& GetWorld() const;
  SlotId Id() const { return id_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool on);
  // Enabled, object shown in hierarchy, not destroyed.
  bool IsActiveAndEnabled() const;
  bool IsCreated() const { return created_; }
  bool IsDestroying() const { return destroying_; }

  // Timed sequences owned by this component.
  SeqHandle StartSequence(Task task);
  void StopSequence(SeqHandle& h);
  void StopAllSequences();

  // For logs and the developer overlay.
  virtual std::string_view TypeName() const { return "Component"; }

  // The per-frame callbacks a component type overrides: the world walks only
  // the components that have work in a phase.
  enum Hook : uint8_t { kPhysicsStepHook = 1, kFirstFrameHook = 2, kFrameHook = 4, kLateFrameHook = 8 };
  template <class T>
  static constexpr uint8_t HooksOf();

 protected:
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep(float /*dt*/) {}
  virtual void OnFrame() {}
  virtual void OnLateFrame() {}
  virtual void OnDestroyed() {}

 public:
  virtual void OnTriggerEnter(const Contact&) {}
  virtual void OnTriggerStay(const Contact&) {}
  virtual void OnTriggerExit(const Contact&) {}
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}

 private:
  friend class World;
  friend class GameObject;
  friend class SequenceScheduler;
  GameObject* object_ = nullptr;
  SlotId id_{};
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable delivered and not yet OnDisable
  bool destroying_ = false;
  uint8_t hooks_ = kPhysicsStepHook | kFirstFrameHook | kFrameHook | kLateFrameHook;
  int64_t createdFrame_ = -1;
  size_t orderIndex_ = 0;  // its place in the world's frame order
  // Its sequences that are running and not stopped: stopping all of them is
  // free for the many components that never start one.
  int runningSequences_ = 0;
};

// An override is seen when `&T::Hook` names a member of a class other than
// Component, or cannot be named here at all (declared protected or private in
// T); either way the component is kept in that phase.
template <class T>
constexpr uint8_t Component::HooksOf() {
  static_assert(std::is_base_of_v<Component, T>);
  uint8_t mask = 0;
  if constexpr (!requires { &T::OnPhysicsStep; })
    mask |= kPhysicsStepHook;
  else if constexpr (!std::is_same_v<decltype(&T::OnPhysicsStep), void (Component::*)(float)>)
    mask |= kPhysicsStepHook;
  if constexpr (!requires { &T::OnFirstFrame; })
    mask |= kFirstFrameHook;
  else if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), void (Component::*)()>)
    mask |= kFirstFrameHook;
  if constexpr (!requires { &T::OnFrame; })
    mask |= kFrameHook;
  else if constexpr (!std::is_same_v<decltype(&T::OnFrame), void (Component::*)()>)
    mask |= kFrameHook;
  if constexpr (!requires { &T::OnLateFrame; })
    mask |= kLateFrameHook;
  else if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), void (Component::*)()>)
    mask |= kLateFrameHook;
  return mask;
}

// A weak reference to a component: reads as null once it is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(T* c);  // NOLINT: implicit from a pointer
  T* Get() const;
  T* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool IsNone() const { return Get() == nullptr; }
  void Reset() { id_ = {}; }
  friend bool operator==(const Ref& a, const Ref& b) { return a.id_ == b.id_; }

 private:
  SlotId id_{};
};

}  // namespace ri
