#pragma once

namespace kiln {

// Two-dimensional improved gradient noise, remapped to [0, 1]: the same for the same point on every run,
// 0.5 at every whole-number point, smooth between, repeating every 256 units. A non-finite input gives 0.5.
float PerlinNoise(float x, float y);

// The same noise wrapped at a whole-number period on both axes, so a texture sampled over one period tiles
// seamlessly. The period is clamped to [1, 256]; 256 gives PerlinNoise(x, y).
float PerlinNoise(float x, float y, int period);

}  // namespace kiln
