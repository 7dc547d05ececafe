#include "AllocCounter.h"

#include <cstdlib>
#include <new>

namespace {
thread_local long* gCount = nullptr;
}

namespace ri::test {
AllocCounter::AllocCounter() : outer_(gCount) { gCount = &count_; }
AllocCounter::~AllocCounter() { gCount = outer_; }
}  // namespace ri::test

// The replaceable global allocation functions; the array, nothrow and aligned
// forms of the library reach these or use their own matching pairs.
void* operator new(std::size_t n) {
  if (gCount) ++*gCount;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
