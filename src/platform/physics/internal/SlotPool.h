#pragma once
// Slots addressed by (index, generation). A removed slot bumps its generation,
// so every handle to it reads as stale; freed slots are reused last-in first-out
// (deterministic). Generation 0 is never issued.
#include <cstdint>
#include <vector>

namespace ri::physics {

template <class T>
class SlotPool {
 public:
  struct Slot {
    T value{};
    uint32_t generation = 1;
    bool live = false;
  };

  // Index of a fresh slot holding a default value.
  uint32_t Add() {
    uint32_t index;
    if (!free_.empty()) {
      index = free_.back();
      free_.pop_back();
    } else {
      index = static_cast<uint32_t>(slots_.size());
      slots_.emplace_back();
    }
    slots_[index].live = true;
    ++count_;
    return index;
  }

  void Remove(uint32_t index) {
    Slot& slot = slots_[index];
    slot.value = T{};
    slot.live = false;
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(index);
    --count_;
  }

  T* Get(uint32_t index, uint32_t generation) {
    if (index >= slots_.size()) return nullptr;
    Slot& slot = slots_[index];
    return slot.live && slot.generation == generation ? &slot.value : nullptr;
  }
  const T* Get(uint32_t index, uint32_t generation) const {
    return const_cast<SlotPool*>(this)->Get(index, generation);
  }

  // Live slot by index only (internal links that cannot go stale).
  T& At(uint32_t index) { return slots_[index].value; }
  const T& At(uint32_t index) const { return slots_[index].value; }
  bool IsLive(uint32_t index) const { return index < slots_.size() && slots_[index].live; }
  uint32_t Generation(uint32_t index) const { return slots_[index].generation; }
  uint32_t Capacity() const { return static_cast<uint32_t>(slots_.size()); }
  int Count() const { return count_; }

 private:
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
  int count_ = 0;
};

}  // namespace ri::physics
