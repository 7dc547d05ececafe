#pragma once
// The components a system walks each frame, kept in registration order.
// Components add themselves when enabled and remove themselves when disabled;
// removal during a walk only nulls the entry, which is compacted afterwards,
// so walking allocates nothing in steady state. Adding and removing take
// constant time (each entry's place is kept), so building or tearing down a
// level with many blocks grows with their number, not with its square.
#include <algorithm>
#include <cstdint>
#include <vector>

namespace ri {

template <class T>
class ComponentList {
 public:
  void Add(T* c) {
    if (!c) return;
    const size_t k = Key(c);
    if (k >= where_.size()) where_.resize(k + 1, 0);
    if (where_[k] != 0) return;  // already listed
    items_.push_back(c);
    where_[k] = items_.size();
    ++count_;
  }
  void Remove(T* c) {
    if (!c) return;
    const size_t k = Key(c);
    if (k >= where_.size() || where_[k] == 0 || items_[where_[k] - 1] != c) return;
    items_[where_[k] - 1] = nullptr;
    where_[k] = 0;
    --count_;
    holes_ = true;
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
  size_t Count() const { return count_; }
  void Compact() {
    if (!holes_) return;
    size_t kept = 0;
    for (T* c : items_) {
      if (!c) continue;
      items_[kept++] = c;
      where_[Key(c)] = kept;
    }
    items_.resize(kept);
    holes_ = false;
  }

 private:
  // Components are keyed by their slot in the world (unique among the live).
  static size_t Key(const T* c) { return c->Id().index; }

  std::vector<T*> items_;
  std::vector<size_t> where_;  // by slot: place in items_ + 1, 0 when not listed
  size_t count_ = 0;
  bool holes_ = false;
};

}  // namespace ri
