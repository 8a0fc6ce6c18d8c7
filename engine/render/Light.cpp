/*
 * Keeps a light registered with the Renderer while it is enabled, and works out its direction and
 * final colour from its transform and settings.
 */
#include "engine/render/Light.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace kiln {

glm::vec3 Light::direction() const {
    return transform().forward();
}

Color Light::finalColor() const {
    Color c = color_ * intensity_;
    if (useTemperature_) {
        c = c * ColorFromTemperature(temperature_);
    }
    c.a = 1;
    return c;
}

void Light::OnEnable() {
    renderer_ = engine().FindService<Renderer>();
    if (renderer_ != nullptr) {
        renderer_->Register(*this);
    }
}

// Uses the pointer found in OnEnable; without a Renderer both calls do nothing.
void Light::OnDisable() {
    if (renderer_ != nullptr) {
        renderer_->Unregister(*this);
    }
}

Color ColorFromTemperature(float kelvin) {
    // A fit to the black-body curve in sRGB (after Tanner Helland), in hundreds of kelvin.
    const float t = std::clamp(kelvin, 1000.0f, 40000.0f) / 100.0f;
    float r = 255;
    float g = 0;
    float b = 255;
    if (t <= 66) {
        g = 99.4708025861f * std::log(t) - 161.1195681661f;
        // The cut at 1900 K gives no blue and also keeps the logarithm away from t = 10, where its
        // argument would be 0.
        b = t <= 19 ? 0 : 138.5177312231f * std::log(t - 10) - 305.0447927307f;
    } else {
        r = 329.698727446f * std::pow(t - 60, -0.1332047592f);
        g = 288.1221695283f * std::pow(t - 60, -0.0755148492f);
    }
    auto unit = [](float v) { return std::clamp(v, 0.0f, 255.0f) / 255.0f; };
    return {unit(r), unit(g), unit(b), 1};
}

}  // namespace kiln
