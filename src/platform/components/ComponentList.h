#pragma once
// The components a system walks each frame, kept in registration order.
// Components add themselves when enabled and remove themselves when disabled;
// removal during a walk only nulls the entry, which is compacted afterwards,
// so walking allocates nothing in steady state.
#include <algorithm>
#include <vector>

namespace ri {

template <class T>
class ComponentList {
 public:
  void Add(T* c) {
    if (std::find(items_.begin(), items_.end(), c) == items_.end()) items_.push_back(c);
  }
  void Remove(T* c) {
    auto it = std::find(items_.begin(), items_.end(), c);
    if (it != items_.end()) {
      *it = nullptr;
      holes_ = true;
    }
  }
  // Calls fn for each live entry; entries added during the walk wait for the
  // next walk.
  template <class F>
  void ForEach(F&& fn) {
    const size_t n = items_.size();
    for (size_t i = 0; i < n; ++i)
      if (T* c = items_[i]) fn(*c);
    Compact();
  }
  T* First() const {
    for (T* c : items_)
      if (c) return c;
    return nullptr;
  }
  size_t Count() const { return size_t(std::count_if(items_.begin(), items_.end(), [](T* c) { return c; })); }
  void Compact() {
    if (!holes_) return;
    std::erase(items_, nullptr);
    holes_ = false;
  }

 private:
  std::vector<T*> items_;
  bool holes_ = false;
};

}  // namespace ri
