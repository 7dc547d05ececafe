#pragma once
// Generational slot table: stable small ids for things that can die. An id
// holds an index and a generation; a freed slot bumps its generation, so every
// id to the old occupant reads as none from then on.
#include <cstdint>
#include <vector>

namespace ri {

struct SlotId {
  uint32_t index = 0;
  uint32_t gen = 0;  // 0 is never a live generation
  bool IsNone() const { return gen == 0; }
  friend bool operator==(SlotId, SlotId) = default;
};

template <class T>
class SlotTable {
 public:
  SlotId Add(T value) {
    uint32_t idx;
    if (!free_.empty()) {
      idx = free_.back();
      free_.pop_back();
    } else {
      idx = uint32_t(slots_.size());
      slots_.push_back({});
    }
    Slot& s = slots_[idx];
    s.value = value;
    s.live = true;
    return {idx, s.gen};
  }

  void Remove(SlotId id) {
    if (!Valid(id)) return;
    Slot& s = slots_[id.index];
    s.live = false;
    s.value = T{};
    if (++s.gen == 0) s.gen = 1;
    free_.push_back(id.index);
  }

  bool Valid(SlotId id) const {
    return id.gen != 0 && id.index < slots_.size() && slots_[id.index].live && slots_[id.index].gen == id.gen;
  }

  // The value, or T{} when the id is stale.
  T Get(SlotId id) const { return Valid(id) ? slots_[id.index].value : T{}; }
  T* GetPtr(SlotId id) { return Valid(id) ? &slots_[id.index].value : nullptr; }

  size_t Capacity() const { return slots_.size(); }
  size_t LiveCount() const { return slots_.size() - free_.size(); }

 private:
  struct Slot {
    T value{};
    uint32_t gen = 1;
    bool live = false;
  };
  std::vector<Slot> slots_;
  std::vector<uint32_t> free_;
};

}  // namespace ri
