#pragma once

namespace kiln {

// The sRGB transfer curve for one channel; values at or below 0 pass through the linear segment.
float LinearToGamma(float linear);
float GammaToLinear(float gamma);

}  // namespace kiln
