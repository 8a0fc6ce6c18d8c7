#pragma once

namespace kiln {

// Two-dimensional improved gradient noise, remapped to [0, 1]: the same for the same point on every run,
// 0.5 at every whole-number point, smooth between, repeating every 256 units. A non-finite input gives 0.5.
float PerlinNoise(float x, float y);

}  // namespace kiln
