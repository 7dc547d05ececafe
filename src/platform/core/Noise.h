#pragma once
// Two-dimensional gradient (Perlin) noise with the classic 256-entry
// permutation and the improved quintic fade. Smooth, repeats every 256 units
// on each axis, and gives the same value everywhere for the same input.

namespace ri {

// Noise at (x, y), in [0, 1] and centred on 0.5 (exactly 0.5 at whole-number
// coordinates). Non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace ri
