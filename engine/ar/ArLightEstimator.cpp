/*
 * Works out the room's light as one camera pose sees it, from the ambient colour and the listed
 * lights. Strength weighs each light, and one loop in Estimate adds up direction, colour,
 * temperature and harmonics by that weight. The parts asked for are then filled in from those
 * sums. Nothing is kept between calls.
 */
#include "engine/ar/ArLightEstimator.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/ar/VirtualRoom.h"
#include "engine/math/MathUtil.h"

namespace kiln {
namespace {

// How much of a light a camera still sees when it looks straight away from it.
constexpr float kSeenFacingAway = 0.25f;
// How much of the lit room reaches the average brightness of the picture.
constexpr float kBrightnessPerStrength = 0.3f;

// The Rec. 709 weights add up to 1, so white gives 1.
float Luminance(Color c) {
    return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b;
}

glm::vec3 TowardLight(const RoomLight& light, glm::vec3 from) {
    if (light.kind == RoomLight::Kind::Directional) {
        return -light.direction;
    }
    // A point light right at the camera has no direction; straight up is used instead of dividing
    // by zero.
    const glm::vec3 offset = light.position - from;
    const float length = glm::length(offset);
    return length > 1e-6f ? offset / length : glm::vec3(0, 1, 0);
}

}  // namespace

// A point light of intensity 2 at half its range has reach 1 - 0.25 = 0.75. Looked at directly it
// counts 2 * 0.75 = 1.5; with the camera turned away, seen is 0.25 and its square leaves about
// 0.094.
float ArLightEstimator::Strength(const RoomLight& light, const CameraPose& camera) {
    float reach = 1;
    if (light.kind == RoomLight::Kind::Point) {
        const float range = std::max(light.range, 1e-3f);
        const float d = glm::distance(light.position, camera.position) / range;
        reach = std::max(0.0f, 1 - d * d);
    }
    const float facing = std::max(0.0f, glm::dot(camera.forward(), TowardLight(light, camera.position)));
    const float seen = kSeenFacingAway + (1 - kSeenFacingAway) * facing;
    return std::max(0.0f, light.intensity) * reach * seen * seen;
}

ArLightEstimate ArLightEstimator::Estimate(const VirtualRoom& room, const CameraPose& camera,
                                           ArLightEstimation parts) {
    ArLightEstimate estimate;
    if (parts == ArLightEstimation::None) {
        return estimate;
    }
    const Color ambient = room.ambient();
    const float ambientLuminance = Luminance(ambient);

    float total = 0;
    float strongest = 0;
    glm::vec3 travel(0);
    Color mixed{0, 0, 0, 0};
    // Colour temperatures mix in mireds (a million over kelvin), as light sources do to the eye.
    float mireds = ambientLuminance * 0.5f * (1e6f / kAmbientTemperature);
    // The same weight as in mireds, so the quotient is a true mean. Weight 0.2 at 5000 K (200
    // mireds) and 0.6 at 2500 K (400 mireds) give 280 / 0.8 = 350 mireds, about 2857 K.
    float miredWeight = ambientLuminance * 0.5f;
    SphericalHarmonicsL2 harmonics;
    harmonics.AddAmbientLight(ambient);
    for (const RoomLight& light : room.lights()) {
        const float strength = Strength(light, camera);
        if (strength <= 0) {
            continue;
        }
        const glm::vec3 toward = TowardLight(light, camera.position);
        total += strength;
        strongest = std::max(strongest, strength);
        // Equal lights on opposite sides cancel out here, and the main direction is then left
        // unset.
        travel -= toward * strength;
        mixed = mixed + light.color * strength;
        const float weight = strength * Luminance(light.color);
        mireds += weight * (1e6f / std::max(light.temperature, 1000.0f));
        miredWeight += weight;
        harmonics.AddDirectionalLight(toward, light.color, strength);
    }
    const Color mainColor = total > 0 ? mixed * (1 / total) : Color::White();

    if (Has(parts, ArLightEstimation::AmbientIntensity)) {
        // Ambient luminance 0.2 and one white light of strength 1 give 0.2 + 0.3 = 0.5.
        const float lit = ambientLuminance + kBrightnessPerStrength * total * Luminance(mainColor);
        estimate.averageBrightness = std::clamp(lit, 0.0f, 1.0f);
    }
    if (Has(parts, ArLightEstimation::AmbientColor)) {
        estimate.averageColorTemperature =
            miredWeight > 0 ? 1e6f / (mireds / miredWeight) : kAmbientTemperature;
        const Color seen = ambient + mixed * kBrightnessPerStrength;
        // The small floor avoids dividing by zero when nothing is lit; the tint is then black.
        const float peak = std::max({seen.r, seen.g, seen.b, 1e-6f});
        estimate.colorCorrection = Color{seen.r / peak, seen.g / peak, seen.b / peak, 1};
    }
    if (Has(parts, ArLightEstimation::MainLightDirection) && glm::length(travel) > 1e-6f) {
        estimate.mainLightDirection = glm::normalize(travel);
    }
    if (Has(parts, ArLightEstimation::MainLightIntensity) && total > 0) {
        // Colour and brightness follow the strongest light, lumens the sum: two lights of strength
        // 1 give 2000 lumens but a brightness of 1.
        const Color c = mainColor * (strongest * kPi);
        estimate.mainLightColor = Color{c.r, c.g, c.b, kPi};
        estimate.mainLightIntensityLumens = total * kLumensPerUnit;
        estimate.averageMainLightBrightness = strongest;
    }
    if (Has(parts, ArLightEstimation::AmbientSphericalHarmonics)) {
        estimate.ambientSphericalHarmonics = harmonics;
    }
    return estimate;
}

}  // namespace kiln
