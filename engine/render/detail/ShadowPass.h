#pragma once

#include <vector>

#include <glm/vec3.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/VertexStage.h"
#include "engine/render/detail/DrawCommand.h"
#include "engine/render/detail/ShadowMap.h"

namespace kiln {

class RasterQueue;
struct PreparedDraw;

// Renders the casters of one directional light into a shadow map whose box covers the camera's view out to
// the shadow distance, stretched towards the light far enough to hold every caster in front of it.
class ShadowPass {
public:
    struct Settings {
        float distance = 20;
        int resolution = 1024;
        float bias = 0.05f;  // metres
        bool hard = false;
    };

    // Returns the metres one map texel spans, for the receivers' normal offset.
    float Build(const CameraView& view, glm::vec3 lightDirection, std::uint32_t casterMask,
                const std::vector<DrawCommand>& commands, const Settings& settings, RasterQueue& queue);

    const ShadowMap& map() const { return map_; }

private:
    ShadowMap map_;
    std::vector<PreparedDraw> casters_;
};

}  // namespace kiln
