#pragma once

#include <cstdint>

#include <glm/vec3.hpp>

#include "engine/core/Component.h"
#include "engine/render/Color.h"

namespace kiln {

class Renderer;

enum class LightShadows { None, Hard, Soft };

// A directional light: it shines along its object's forward axis. Lit materials add colour x intensity
// (x the colour of its temperature when that is used) times the cosine to the surface; with shadows on,
// the first shadowing light's casters darken the receivers by the shadow strength.
class Light : public Component {
public:
    Color color() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    float intensity() const { return intensity_; }
    void SetIntensity(float intensity) { intensity_ = intensity; }
    // Kelvin; 6570 K is close to white.
    float colorTemperature() const { return temperature_; }
    void SetColorTemperature(float kelvin) { temperature_ = kelvin; }
    bool useColorTemperature() const { return useTemperature_; }
    void SetUseColorTemperature(bool use) { useTemperature_ = use; }

    LightShadows shadows() const { return shadows_; }
    void SetShadows(LightShadows shadows) { shadows_ = shadows; }
    float shadowStrength() const { return shadowStrength_; }
    void SetShadowStrength(float strength) { shadowStrength_ = strength; }
    // Metres the receiver is moved towards the light before its depth is compared.
    float shadowBias() const { return shadowBias_; }
    void SetShadowBias(float bias) { shadowBias_ = bias; }

    std::uint32_t cullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }

    // Unit vector the light travels along.
    glm::vec3 direction() const;
    // colour x intensity (x the temperature's colour when used), alpha 1.
    Color finalColor() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    Renderer* renderer_ = nullptr;
    Color color_ = Color::White();
    float intensity_ = 1;
    float temperature_ = 6570;
    bool useTemperature_ = false;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1;
    float shadowBias_ = 0.05f;
    std::uint32_t cullingMask_ = 0xFFFFFFFFu;
};

// The colour of a black body at `kelvin` (1000 to 40000), normalised so its largest channel is about 1.
Color ColorFromTemperature(float kelvin);

}  // namespace kiln
