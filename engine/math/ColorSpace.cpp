/*
 * Converts one colour channel each way; both cut-offs mark the same point on the curve, since
 * 0.0031308 * 12.92 is about 0.04045.
 */
#include "engine/math/ColorSpace.h"

#include <cmath>

namespace kiln {

float LinearToGamma(float linear) {
    if (linear <= 0.0031308f) {
        return linear * 12.92f;
    }
    return 1.055f * std::pow(linear, 1.0f / 2.4f) - 0.055f;
}

float GammaToLinear(float gamma) {
    if (gamma <= 0.04045f) {
        return gamma / 12.92f;
    }
    return std::pow((gamma + 0.055f) / 1.055f, 2.4f);
}

}  // namespace kiln
