#pragma once
// The tutorial hooks hazards call at fixed moments (a beast dies, two beasts
// start a fight, a beast eats). Each moment names its (tutorIdx, animIdx)
// pairs, some only for a given tutor step. The tutorial overlay installs
// the sink; until it does, showing a pair does nothing.
#include <functional>
#include <span>

namespace ri {

struct TutorPair {
  int tutorIdx;
  int animIdx;
  int step = -1;  // -1: any step
};

struct TutorHooks {
  // Plays animation animIdx when the open tutor panel's level tutorial is tutorIdx.
  static inline std::function<void(int tutorIdx, int animIdx)> show;
  // The open tutor panel's step counter.
  static inline std::function<int()> step;

  // Passes every pair whose step matches (or is any) to `show`.
  static void Show(std::span<const TutorPair> pairs);
};

}  // namespace ri
