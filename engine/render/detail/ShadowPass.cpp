/*
 * Fits a box in light space around the part of the camera's view that receives shadows, then draws
 * the casters' depths into the map through it. Build clears the map, sizes and snaps the box,
 * derives the matrices from it, prepares the casters through the queue and rasterises them. The
 * matrix used for drawing is also the base of worldToMap, so lookups land on the texels the
 * casters wrote.
 */
#include "engine/render/detail/ShadowPass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/math/MathUtil.h"
#include "engine/math/Rotation.h"
#include "engine/render/Mesh.h"
#include "engine/render/RasterQueue.h"

namespace kiln {
namespace {

// How far behind the view's box (towards the light) casters are still looked for, in metres.
constexpr float kCasterReach = 200;

// The near four corners come first, then the far four. An orthographic view has the same half
// height at both distances; a perspective one widens with d.
std::array<glm::vec3, 8> FrustumCorners(const CameraView& view, float farDistance) {
    std::array<glm::vec3, 8> corners{};
    const float distances[2] = {view.nearPlane, farDistance};
    int at = 0;
    for (float d : distances) {
        float halfH =
            view.orthographic ? view.orthographicSize : d * std::tan(view.fieldOfView * kDeg2Rad * 0.5f);
        float halfW = halfH * view.aspect;
        for (int sy = -1; sy <= 1; sy += 2) {
            for (int sx = -1; sx <= 1; sx += 2) {
                corners[static_cast<std::size_t>(at++)] = view.position + view.forward * d +
                                                          view.right * (halfW * static_cast<float>(sx)) +
                                                          view.up * (halfH * static_cast<float>(sy));
            }
        }
    }
    return corners;
}

// The range test comes first because shifting a 32-bit mask by a negative count or by 32 or more
// is undefined.
bool LayerIn(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0;
}

}  // namespace

float ShadowPass::Build(const CameraView& view, glm::vec3 lightDirection, std::uint32_t casterMask,
                        const std::vector<DrawCommand>& commands, const Settings& settings,
                        RasterQueue& queue) {
    const int size = std::clamp(settings.resolution, 16, 8192);
    map_.Resize(size);
    // Resize refills only when the size changes, so last build's depths must be cleared here. 1 is
    // the far end of the box, which leaves uncovered texels lit.
    std::fill(map_.depth(), map_.depth() + static_cast<std::size_t>(size) * static_cast<std::size_t>(size),
              1.0f);

    // The transpose of a rotation is its inverse, so this takes world positions into the light's
    // axes, with z growing along the light's direction.
    const glm::mat3 toLight = glm::transpose(glm::mat3_cast(LookRotation(lightDirection)));
    const float reach = std::min(view.farPlane, std::max(settings.distance, view.nearPlane * 2));
    glm::vec3 lo(1e30f);
    glm::vec3 hi(-1e30f);
    for (const glm::vec3& corner : FrustumCorners(view, reach)) {
        const glm::vec3 p = toLight * corner;
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    // Casters between the box and the light still throw shadows into it.
    const float nearest = lo.z - kCasterReach;
    // Only lo.z moves: a caster beyond hi.z cannot shade the box. With lo.z = 5, a caster starting
    // at -30 pulls it to -30, but one at -500 only to -195, which keeps a distant caster from
    // using up the depth range.
    for (const DrawCommand& command : commands) {
        if (!command.castShadows || !LayerIn(casterMask, command.layer)) {
            continue;
        }
        const Bounds b = command.bounds;
        float minZ = 1e30f;
        for (int corner = 0; corner < 8; ++corner) {
            const glm::vec3 p = b.center + b.extents * glm::vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1,
                                                                 corner & 4 ? 1 : -1);
            minZ = std::min(minZ, (toLight * p).z);
        }
        lo.z = std::min(lo.z, std::max(minZ, nearest));
    }
    // Whole texels, so that the map does not crawl as the camera moves.
    const float texel = std::max(hi.x - lo.x, hi.y - lo.y) / static_cast<float>(size);
    // The floor keeps the divisions below from dividing by zero when the box has no width.
    const float unit = texel > 1e-6f ? texel : 1e-6f;
    lo.x = std::floor(lo.x / unit) * unit;
    lo.y = std::floor(lo.y / unit) * unit;
    hi.x = lo.x + unit * static_cast<float>(size);
    hi.y = lo.y + unit * static_cast<float>(size);
    const float depthRange = std::max(hi.z - lo.z, 1e-3f);

    // Light space to clip space (w = 1), then to texels for the lookups.
    glm::mat4 toClip(1);
    // Maps x and y from lo..hi to -1..1 and z from lo.z..hi.z to 0..1, the range that the cleared
    // depth of 1 relies on.
    toClip[0][0] = 2 / (hi.x - lo.x);
    toClip[1][1] = 2 / (hi.y - lo.y);
    toClip[2][2] = 1 / depthRange;
    toClip[3] =
        glm::vec4(-2 * lo.x / (hi.x - lo.x) - 1, -2 * lo.y / (hi.y - lo.y) - 1, -lo.z / depthRange, 1);
    const glm::mat4 lightView(toLight);
    const glm::mat4 viewProjection = toClip * lightView;
    glm::mat4 toTexels(1);
    toTexels[0][0] = 0.5f * static_cast<float>(size);
    toTexels[1][1] = 0.5f * static_cast<float>(size);
    toTexels[3] = glm::vec4(0.5f * static_cast<float>(size), 0.5f * static_cast<float>(size), 0, 1);
    map_.worldToMap = toTexels * viewProjection;
    // Stored depths run 0 to 1 over depthRange metres, so the bias is scaled alike: 0.05 m over 50
    // m becomes 0.001.
    map_.bias = settings.bias / depthRange;
    map_.hard = settings.hard;

    RasterTarget target;
    target.depth = map_.depth();
    target.width = size;
    target.height = size;
    target.viewport = RectInt{0, 0, size, size};
    std::vector<const DrawCommand*> casting;
    for (const DrawCommand& command : commands) {
        if (command.castShadows && LayerIn(casterMask, command.layer)) {
            casting.push_back(&command);
        }
    }
    // Grows but never shrinks, so entries past casting.size() may be left from an earlier build;
    // Run is therefore given only the leading part.
    if (casters_.size() < casting.size()) {
        casters_.resize(casting.size());
    }
    std::vector<char> kept(casting.size(), 0);
    std::size_t vertices = 0;
    for (const DrawCommand* command : casting) {
        vertices += command->mesh->vertexCount();
    }
    // Each call writes only its own slots of kept and casters_, so the order of calls does not
    // matter. Bytes are used since neighbours in a vector<bool> share storage.
    queue.ForEach(static_cast<int>(casting.size()), vertices, [&](int i) {
        kept[static_cast<std::size_t>(i)] =
            VertexStage::PrepareCaster(*casting[static_cast<std::size_t>(i)], viewProjection,
                                       casters_[static_cast<std::size_t>(i)])
                ? 1
                : 0;
    });
    // Dropped casters (transparent, depth-only) draw nothing.
    for (std::size_t i = 0; i < casting.size(); ++i) {
        if (kept[i] == 0) {
            casters_[i].triangles = {};
        }
    }
    queue.Run(std::span<PreparedDraw>(casters_.data(), casting.size()), target);
    return unit;
}

}  // namespace kiln
