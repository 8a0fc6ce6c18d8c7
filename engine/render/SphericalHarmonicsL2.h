#pragma once

#include <array>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"

namespace kiln {

// Ambient light as order-2 spherical harmonics: nine real coefficients for each of red, green and blue,
// in the order L00, L1-1, L10, L11, L2-2, L2-1, L20, L21, L22. The coefficients hold the light already
// convolved for diffuse surfaces, so Evaluate(n) is the ambient colour a surface facing n receives.
class SphericalHarmonicsL2 {
public:
    static constexpr int kCoefficients = 9;

    float& operator()(int channel, int coefficient) { return c_[channel][coefficient]; }
    float operator()(int channel, int coefficient) const { return c_[channel][coefficient]; }

    void Clear();
    // The same colour from every direction.
    void AddAmbientLight(Color color);
    // Light arriving from `towardLight` (the direction pointing at the light): a surface facing the light
    // receives about colour x intensity, one facing away about none.
    void AddDirectionalLight(glm::vec3 towardLight, Color color, float intensity);
    Color Evaluate(glm::vec3 normal) const;

    friend bool operator==(const SphericalHarmonicsL2&, const SphericalHarmonicsL2&) = default;

private:
    std::array<std::array<float, kCoefficients>, 3> c_{};
};

}  // namespace kiln
