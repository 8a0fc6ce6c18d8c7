/*
 * Projects ambient and directional light onto nine basis functions per colour channel and sums
 * them back for a given normal. The adders accumulate into the same coefficients, so lights
 * combine in any order until Clear. Basis fixes the coefficient order that the band weights and
 * Evaluate both rely on.
 */
#include "engine/render/SphericalHarmonicsL2.h"

#include <glm/geometric.hpp>

#include "engine/math/MathUtil.h"

namespace kiln {
namespace {

constexpr float kY0 = 0.282095f;
constexpr float kY1 = 0.488603f;
constexpr float kY2 = 1.092548f;
constexpr float kY20 = 0.315392f;
constexpr float kY22 = 0.546274f;

std::array<float, 9> Basis(glm::vec3 n) {
    return {kY0,
            kY1 * n.y,
            kY1 * n.z,
            kY1 * n.x,
            kY2 * n.x * n.y,
            kY2 * n.y * n.z,
            kY20 * (3 * n.z * n.z - 1),
            kY2 * n.x * n.z,
            kY22 * (n.x * n.x - n.y * n.y)};
}

}  // namespace

void SphericalHarmonicsL2::Clear() {
    c_ = {};
}

// Dividing by kY0 cancels the factor Evaluate applies again: 0.5 is stored as about 1.772 and
// comes back as 0.5.
void SphericalHarmonicsL2::AddAmbientLight(Color color) {
    c_[0][0] += color.r / kY0;
    c_[1][0] += color.g / kY0;
    c_[2][0] += color.b / kY0;
}

void SphericalHarmonicsL2::AddDirectionalLight(glm::vec3 towardLight, Color color, float intensity) {
    const float length = glm::length(towardLight);
    // A zero or NaN direction adds nothing instead of dividing by its length.
    if (!(length > 1e-6f)) {
        return;
    }
    const std::array<float, 9> y = Basis(towardLight / length);
    // The clamped-cosine convolution per band: pi, 2 pi / 3, pi / 4.
    static constexpr float kBand[9] = {kPi,     2 * kPi / 3, 2 * kPi / 3, 2 * kPi / 3, kPi / 4,
                                       kPi / 4, kPi / 4,     kPi / 4,     kPi / 4};
    // At intensity 1, a surface facing the light gets 0.25 + 0.5 + 0.3125 = 1.0625 of the colour
    // from the three bands, and one facing away 0.25 - 0.5 + 0.3125 = 0.0625.
    const float rgb[3] = {color.r * intensity, color.g * intensity, color.b * intensity};
    for (int channel = 0; channel < 3; ++channel) {
        for (int i = 0; i < kCoefficients; ++i) {
            c_[channel][i] += rgb[channel] * kBand[i] * y[i];
        }
    }
}

// The normal must have unit length, as it is not normalised here. Sums are not clamped and can dip
// slightly below zero.
Color SphericalHarmonicsL2::Evaluate(glm::vec3 normal) const {
    const std::array<float, 9> y = Basis(normal);
    float out[3] = {0, 0, 0};
    for (int channel = 0; channel < 3; ++channel) {
        for (int i = 0; i < kCoefficients; ++i) {
            out[channel] += c_[channel][i] * y[i];
        }
    }
    return {out[0], out[1], out[2], 1};
}

}  // namespace kiln
