#pragma once

#include <vector>

#include <glm/vec4.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/DrawCommand.h"
#include "engine/render/RasterState.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SceneLighting.h"

namespace kiln {

class Material;
class Mesh;

// Turns draw commands into rasteriser input: the material picks the raster state, the vertex stage
// transforms positions to clip space and computes per-vertex colour (lighting for lit materials, with the
// shadow-map position of each vertex when it receives shadows).
class DrawPass {
public:
    void Draw(const DrawCommand& command, const CameraView& view, const SceneLighting& lighting,
              const RasterTarget& target);
    // Depth of a shadow caster into a shadow map (viewProjection maps the map's box to clip space).
    void DrawCaster(const DrawCommand& command, const glm::mat4& viewProjection, const RasterTarget& target);

    Rasterizer& rasterizer() { return rasterizer_; }

private:
    bool StateFor(const DrawCommand& command, const SceneLighting& lighting, RasterState& state) const;
    void TransformPositions(const Mesh& mesh, const glm::mat4& mvp);

    Rasterizer rasterizer_;
    std::vector<glm::vec4> clip_;
    std::vector<float> attributes_;
};

}  // namespace kiln
