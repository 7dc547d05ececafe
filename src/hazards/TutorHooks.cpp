/*
 * Forwards tutorial pairs to the sink; without a step counter, only any-step pairs pass.
 */
#include "hazards/TutorHooks.h"

namespace ri {

void TutorHooks::Show(std::span<const TutorPair> pairs) {
  if (!show) return;
  const int current = step ? step() : -1;
  for (const TutorPair& p : pairs)
    if (p.step < 0 || p.step == current) show(p.tutorIdx, p.animIdx);
}

}  // namespace ri
