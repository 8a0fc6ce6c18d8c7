#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

#include "engine/render/CameraView.h"
#include "engine/render/Rasterizer.h"
#include "engine/render/SceneLighting.h"
#include "engine/render/detail/DrawCommand.h"
#include "engine/render/detail/RasterState.h"

namespace kiln {

class Material;
class Mesh;

// One draw ready for the rasteriser: its raster state, clip-space positions and per-vertex attributes,
// and the mesh's triangles.
struct PreparedDraw {
    RasterState state;
    std::vector<glm::vec4> clip;
    std::vector<float> attributes;
    std::span<const std::uint32_t> triangles;

    // Filled by Rasterizer::Project.
    bool ready = false;
    std::vector<Rasterizer::Projected> projected;
    std::vector<float> scaled;  // attributes over w
    std::vector<std::uint8_t> reject;
    std::vector<std::uint8_t> codes;
    int firstRow = 0;
    int lastRow = -1;
};

// Turns draw commands into rasteriser input: the material picks the raster state, the vertex stage
// transforms positions to clip space and computes per-vertex colour (lighting for lit materials, with the
// shadow-map position of each vertex when it receives shadows). Reads only its arguments, so draws can be
// prepared side by side.
class VertexStage {
public:
    // False when the draw fills nothing (a cut-out whose colour alone is below its cut-off). Without
    // `withAttributes`, out.attributes is left for the caller to fill (from a draw that SharesAttributes).
    static bool Prepare(const DrawCommand& command, const CameraView& view, const SceneLighting& lighting,
                        PreparedDraw& out, bool withAttributes = true);
    // Whether two draws' vertex attributes come out the same: one mesh, material, texture and layer, the
    // same rotation and scale, and no shadow map (whose positions differ from draw to draw).
    static bool SharesAttributes(const DrawCommand& a, const DrawCommand& b, const SceneLighting& lighting);
    // Depth of a shadow caster into a shadow map (viewProjection maps the map's box to clip space).
    static bool PrepareCaster(const DrawCommand& command, const glm::mat4& viewProjection, PreparedDraw& out);

private:
    static bool StateFor(const DrawCommand& command, const SceneLighting& lighting, RasterState& state);
    static void TransformPositions(const Mesh& mesh, const glm::mat4& mvp, std::vector<glm::vec4>& clip);
};

}  // namespace kiln
