#pragma once

#include <optional>

#include <glm/vec3.hpp>

#include "engine/render/Color.h"
#include "engine/render/SphericalHarmonicsL2.h"

namespace kiln {

// Which parts of the light estimate a camera manager asks for; a frame carries only what was asked.
enum class ArLightEstimation : unsigned {
    None = 0,
    AmbientIntensity = 1,  // average brightness
    AmbientColor = 2,      // colour temperature and colour correction
    AmbientSphericalHarmonics = 4,
    MainLightDirection = 8,
    MainLightIntensity = 16,  // main-light colour, lumens and brightness
    All = 31,
};

constexpr ArLightEstimation operator|(ArLightEstimation a, ArLightEstimation b) {
    return static_cast<ArLightEstimation>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool Has(ArLightEstimation set, ArLightEstimation part) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(part)) != 0;
}

// The light of the real room as the camera sees it now. Every value is optional: a frame carries those
// its camera manager asked for.
struct ArLightEstimate {
    std::optional<float> averageBrightness;        // 0 to 1
    std::optional<float> averageColorTemperature;  // kelvin
    // A white-balance tint: its largest channel is 1, alpha 1.
    std::optional<Color> colorCorrection;
    // Unit, the way the main light travels (a light turned to look along it shines like the room's).
    std::optional<glm::vec3> mainLightDirection;
    // Linear and scaled by pi, as a platform's HDR estimate gives it.
    std::optional<Color> mainLightColor;
    std::optional<float> mainLightIntensityLumens;
    std::optional<float> averageMainLightBrightness;
    std::optional<SphericalHarmonicsL2> ambientSphericalHarmonics;
};

}  // namespace kiln
