/*
 * Hands out process-wide ids; relaxed ordering suffices since only uniqueness matters.
 */
#include "platform/render/ResourceId.h"

#include <atomic>

namespace ri {

uint64_t NewResourceId() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace ri
