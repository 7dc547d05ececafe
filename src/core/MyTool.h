#pragma once
// Small shared helpers.
#include <array>
#include <span>
#include <utility>
#include <vector>

#include "platform/core/Random.h"

namespace ri {

class GameObject;

class MyTool {
 public:
  // Index of pixel (x, y) in a row-major pixel array, row 0 first: x + y * width.
  static constexpr int PosToIdx(int x, int y, int width) { return x + y * width; }

  // Destroys every child object of `parent`, last child first (deferred to the
  // end of the frame, like every destruction). Null does nothing.
  static void DestroyChildren(GameObject* parent);

  // For each index i from 0 to count - 1 in turn, draws j uniformly from
  // [0, count) and swaps items i and j: the plain swap-with-any-index shuffle
  // the game's draws are built on (not Fisher-Yates; orders are not all
  // equally likely). Uses `random`, the game's generator by default.
  template <class T>
  static void Shuffle(std::span<T> items, Random& random = Random::Global()) {
    const int n = int(items.size());
    for (int i = 0; i < n; ++i) {
      const int j = random.Int(0, n);
      using std::swap;
      swap(items[size_t(i)], items[size_t(j)]);
    }
  }
  template <class T>
  static void Shuffle(std::vector<T>& items, Random& random = Random::Global()) {
    Shuffle(std::span<T>(items), random);
  }
  template <class T, size_t N>
  static void Shuffle(std::array<T, N>& items, Random& random = Random::Global()) {
    Shuffle(std::span<T>(items), random);
  }
};

}  // namespace ri
