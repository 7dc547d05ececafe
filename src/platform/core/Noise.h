#pragma once
// Two-dimensional gradient (Perlin) noise with the classic 256-entry
// permutation and the improved quintic fade. Smooth, repeats every 256 units
// on each axis, and gives the same value everywhere for the same input.

#include <span>
#include <vector>

namespace ri {

// Noise at (x, y), in [0, 1] and centred on 0.5 (exactly 0.5 at whole-number
// coordinates). Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

// The same noise over a grid: row by row at the given x coordinates, with the
// per-column work done once. Row(y, out)[i] equals PerlinNoise(xs[i], y).
class PerlinNoiseGrid {
 public:
  explicit PerlinNoiseGrid(std::span<const float> xs);
  // Fills out[i] for i below both out.size() and the column count.
  void Row(float y, std::span<float> out) const;
  size_t Columns() const { return xs_.size(); }

  struct Axis {
    bool finite = false;
    int cell = 0;
    float frac = 0, fade = 0;
    int hash0 = 0, hash1 = 0;
  };

 private:
  std::vector<Axis> xs_;
};

}  // namespace ri
