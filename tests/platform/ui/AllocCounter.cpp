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
// Every form that pairs with the ones above must be replaced too, or a
// library's nothrow new (e.g. stable_sort's buffer) would be freed by ours.
void* operator new[](std::size_t n) { return ::operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCount) ++*gCount;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return ::operator new(n, t); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
