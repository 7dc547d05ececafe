#pragma once
// Counts heap allocations (operator new) made on this thread while an
// AllocCounter lives. The test binary replaces the global operator new and
// delete for this (AllocCounter.cpp); define them nowhere else.
namespace ri::test {

class AllocCounter {
 public:
  AllocCounter();
  ~AllocCounter();
  AllocCounter(const AllocCounter&) = delete;
  AllocCounter& operator=(const AllocCounter&) = delete;
  long Count() const { return count_; }

 private:
  long count_ = 0;
  long* outer_;
};

}  // namespace ri::test
