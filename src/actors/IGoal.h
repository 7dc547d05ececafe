#pragma once
// A way point the rescue team can walk to. Lower priority is more important:
// the sufferer's goal 0, the picture's goals 1, 2, ..., caves and rafts their
// own, the helicopter's goal 999. `index` is the goal's place in the sorted
// goal list, written by GoalModule.
#include "platform/core/MathUtil.h"
#include "platform/scene/Component.h"

namespace ri {

class IGoal {
 public:
  virtual ~IGoal() = default;
  virtual float priority() const = 0;
  virtual Vec3 pos() const = 0;
  virtual int index() const = 0;
  virtual void index(int i) = 0;
};

// A weak handle to a goal implemented by a component (goals, caves, rafts):
// reads as none once the component is destroyed.
class GoalRef {
 public:
  GoalRef() = default;
  template <class T>
  GoalRef(T* goal) : owner_(static_cast<Component*>(goal)), goal_(goal) {}  // NOLINT: implicit
  IGoal* Get() const { return owner_.Get() && !owner_->IsDestroying() ? goal_ : nullptr; }
  IGoal* operator->() const { return Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  friend bool operator==(const GoalRef& a, const GoalRef& b) { return a.owner_ == b.owner_; }

 private:
  Ref<Component> owner_;
  IGoal* goal_ = nullptr;
};

}  // namespace ri
