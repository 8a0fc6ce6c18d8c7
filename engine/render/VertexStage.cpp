/*
 * Turns a draw command into input for rasterising: a RasterState, clip-space positions, the
 * submesh's triangles and a packed run of floats per vertex. Prepare serves camera draws and takes
 * its state from StateFor; PrepareCaster builds a depth-only state of its own for shadow casters.
 * Both return false when the command has nothing to draw. The flags in the state decide which
 * floats each vertex carries, so the state and the loops that write attributes must change
 * together. SharesAttributes tells when two commands would get the same attributes.
 */
#include "engine/render/VertexStage.h"

#include <algorithm>
#include <cstring>
#include <glm/geometric.hpp>
#include <glm/mat3x3.hpp>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/detail/ShadowMap.h"

namespace kiln {
namespace {

// The range test comes first because shifting a 32-bit value by a negative amount or by 32 or more
// is undefined. Mask 5 holds layers 0 and 2.
bool LayerIn(std::uint32_t mask, int layer) {
    return layer >= 0 && layer < 32 && (mask >> layer & 1u) != 0;
}

// The command's texture takes precedence over the material's. If it has no texels the result is
// null, without falling back to the material's.
const Texture* UsableTexture(const DrawCommand& command) {
    const Texture* texture =
        command.texture != nullptr ? command.texture : command.material->mainTexture().get();
    if (texture == nullptr || texture->texels().empty()) {
        return nullptr;
    }
    return texture;
}

}  // namespace

// Returns false only for a cut-out whose single alpha is below the cutoff, since then every pixel
// would fail the test.
bool VertexStage::StateFor(const DrawCommand& command, const SceneLighting& lighting, RasterState& state) {
    const Material& m = *command.material;
    const Mesh& mesh = *command.mesh;
    state = RasterState{};
    state.cull = m.twoSided() ? RasterState::Cull::None : RasterState::Cull::Back;
    const Color color = m.color();
    const Texture* texture = UsableTexture(command);
    if (texture != nullptr) {
        state.sampler = TextureSampler::From(*texture);
    }
    const BlendMode mode = m.blendMode();
    switch (m.shader()) {
        case ShaderKind::DepthOnly:
            // Returns before the blend mode is looked at, so a depth-only material is neither
            // alpha tested nor blended.
            state.colorWrite = false;
            return true;
        case ShaderKind::FlatColor:
            // The exact colour, never blended; a cut-out may still take its alpha from the texture.
            state.exact = true;
            state.flatColor = PackColor(color);
            if (mode == BlendMode::Cutout) {
                if (texture == nullptr) {
                    return color.a >= m.cutoff();
                }
                state.textured = true;
                state.alphaTest = true;
                state.cutoff = m.cutoff();
                state.constant[3] = color.a;
            }
            return true;
        case ShaderKind::Unlit:
            state.textured = texture != nullptr;
            // Without vertex colours the material colour is the same everywhere and goes in the
            // constant instead of in each vertex.
            state.colored = mesh.hasColors();
            break;
        case ShaderKind::Lit:
            state.textured = texture != nullptr;
            // Light is worked out per vertex, so a lit draw carries colours even when the mesh has
            // none, and is never flat below.
            state.colored = true;
            // The index is checked for -1 before it is used. A light whose mask leaves out this
            // layer does not light the object, so it has no shadow to show on it either.
            state.shadowed =
                lighting.shadowMap != nullptr && lighting.shadowLight >= 0 && command.receiveShadows &&
                LayerIn(lighting.lights[static_cast<std::size_t>(lighting.shadowLight)].cullingMask,
                        command.layer);
            state.shadow = lighting.shadowMap;
            state.shadowStrength = lighting.shadowStrength;
            break;
    }
    state.constant[0] = color.r;
    state.constant[1] = color.g;
    state.constant[2] = color.b;
    state.constant[3] = color.a;
    // With neither texture nor vertex colours one packed colour covers the draw, and a cut-out is
    // decided here once instead of per pixel.
    const bool flat = !state.textured && !state.colored;
    if (flat) {
        state.flatColor = PackColor(color);
    }
    if (mode == BlendMode::Cutout) {
        if (flat) {
            return color.a >= m.cutoff();
        }
        state.alphaTest = true;
        state.cutoff = m.cutoff();
    } else if (mode == BlendMode::Transparent) {
        state.blend = true;
        // Blended surfaces leave depth alone, so they do not hide what is drawn later behind them.
        state.depthWrite = false;
    }
    return true;
}

void VertexStage::TransformPositions(const Mesh& mesh, const glm::mat4& mvp, std::vector<glm::vec4>& clip) {
    const auto& vertices = mesh.vertices();
    clip.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const glm::vec3& v = vertices[i];
        // The same as mvp * vec4(v, 1). The result is not divided by w.
        clip[i] = mvp[0] * v.x + mvp[1] * v.y + mvp[2] * v.z + mvp[3];
    }
}

// Without a shadow map, attributes depend on the model matrix only through its 3x3 part, so copies
// of a mesh that differ just in position match. Shadow map coordinates depend on position, hence
// the refusal when there is a map. The submesh is not compared because attributes cover all the
// mesh's vertices. The bitwise comparison may tell 0 from -0, which merely misses a match.
bool VertexStage::SharesAttributes(const DrawCommand& a, const DrawCommand& b,
                                   const SceneLighting& lighting) {
    const glm::mat3 ra(a.model);
    const glm::mat3 rb(b.model);
    return lighting.shadowMap == nullptr && a.mesh == b.mesh && a.material == b.material &&
           a.texture == b.texture && a.layer == b.layer && a.receiveShadows == b.receiveShadows &&
           std::memcmp(&ra, &rb, sizeof(glm::mat3)) == 0;
}

bool VertexStage::Prepare(const DrawCommand& command, const CameraView& view, const SceneLighting& lighting,
                          PreparedDraw& out, bool withAttributes) {
    RasterState& state = out.state;
    if (!StateFor(command, lighting, state)) {
        return false;
    }
    const Mesh& mesh = *command.mesh;
    const Material& material = *command.material;
    TransformPositions(mesh, view.viewProjection * command.model, out.clip);
    out.triangles = mesh.GetTriangles(command.submesh);
    // Positions and triangles are fresh at this point, but out.attributes keeps whatever it held,
    // so the caller needs matching attributes from elsewhere.
    if (!withAttributes) {
        return true;
    }

    // Must equal what the loop writes: 2 floats when textured, 4 when coloured and 6 more when
    // shadowed. A textured, shadowed vertex takes 12, so vertex 1 starts at float 12.
    const int n = state.attributeCount();
    const std::size_t count = mesh.vertexCount();
    std::vector<float>& attributes = out.attributes;
    attributes.resize(count * static_cast<std::size_t>(n));
    if (n > 0) {
        const bool hasUV = mesh.hasUVs();
        const bool hasColors = mesh.hasColors();
        const bool hasNormals = mesh.hasNormals();
        const glm::vec2 scale = material.mainTextureScale();
        const glm::vec2 offset = material.mainTextureOffset();
        const Color tint = material.color();
        const bool lit = material.shader() == ShaderKind::Lit;
        // The inverse transpose keeps normals perpendicular under uneven scale. Scaling x by 2
        // turns normal (1, 1, 0) into (0.5, 1, 0), still at right angles to the surface direction
        // (1, -1, 0), which becomes (2, -1, 0).
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(command.model)));

        std::vector<const SceneLighting::Directional*> lights;
        const SceneLighting::Directional* shadowLight = nullptr;
        for (std::size_t l = 0; l < lighting.lights.size(); ++l) {
            const auto& light = lighting.lights[l];
            if (!LayerIn(light.cullingMask, command.layer)) {
                continue;
            }
            // The shadowing light stays out of the common sum, so its share can be written
            // separately and shadowed without darkening the rest. When the draw is not shadowed it
            // counts as an ordinary light.
            if (state.shadowed && static_cast<int>(l) == lighting.shadowLight) {
                shadowLight = &light;
            } else {
                lights.push_back(&light);
            }
        }

        for (std::size_t i = 0; i < count; ++i) {
            float* at = attributes.data() + i * static_cast<std::size_t>(n);
            if (state.textured) {
                const glm::vec2 uv = hasUV ? mesh.uv()[i] : glm::vec2(0);
                *at++ = uv.x * scale.x + offset.x;
                *at++ = uv.y * scale.y + offset.y;
            }
            if (!state.colored) {
                continue;
            }
            Color base = tint;
            if (hasColors) {
                base = base * mesh.colors()[i];
            }
            if (!lit) {
                *at++ = base.r;
                *at++ = base.g;
                *at++ = base.b;
                *at++ = base.a;
                continue;
            }
            glm::vec3 normal(0, 1, 0);
            if (hasNormals) {
                const glm::vec3 world = normalMatrix * mesh.normals()[i];
                const float length = glm::length(world);
                // A normal too short to normalise becomes straight up, as for a mesh without
                // normals, rather than dividing by almost zero.
                normal = length > 1e-12f ? world / length : glm::vec3(0, 1, 0);
            }
            Color light = lighting.ambient.Evaluate(normal);
            for (const SceneLighting::Directional* d : lights) {
                // Light from behind adds nothing instead of subtracting. Normal (0, 1, 0) and
                // towardLight (0, 0.6, 0.8) give 0.6.
                const float facing = std::max(0.0f, glm::dot(normal, d->towardLight));
                light = light + d->color * facing;
            }
            *at++ = base.r * light.r;
            *at++ = base.g * light.g;
            *at++ = base.b * light.b;
            *at++ = base.a;
            if (!state.shadowed) {
                continue;
            }
            const float facing =
                shadowLight != nullptr ? std::max(0.0f, glm::dot(normal, shadowLight->towardLight)) : 0;
            const Color direct = shadowLight != nullptr ? shadowLight->color * facing : Color{};
            *at++ = base.r * direct.r;
            *at++ = base.g * direct.g;
            *at++ = base.b * direct.b;
            // Moving the point out along its normal makes it less likely that the surface shadows
            // itself.
            const glm::vec3 position =
                glm::vec3(command.model * glm::vec4(mesh.vertices()[i], 1)) + normal * lighting.normalOffset;
            // Only x, y and z are kept, without a divide, which relies on worldToMap leaving w at
            // 1.
            const glm::vec4 map = lighting.shadowMap->worldToMap * glm::vec4(position, 1);
            *at++ = map.x;
            *at++ = map.y;
            *at++ = map.z;
        }
    }
    return true;
}

// Depth-only and transparent materials cast no shadow.
bool VertexStage::PrepareCaster(const DrawCommand& command, const glm::mat4& viewProjection,
                                PreparedDraw& out) {
    const Material& material = *command.material;
    if (material.shader() == ShaderKind::DepthOnly || material.blendMode() == BlendMode::Transparent) {
        return false;
    }
    RasterState& state = out.state;
    state = RasterState{};
    state.colorWrite = false;
    // Both sides cast, whatever the material's own culling.
    state.cull = RasterState::Cull::None;
    const Mesh& mesh = *command.mesh;
    const Texture* texture = UsableTexture(command);
    if (material.blendMode() == BlendMode::Cutout) {
        const float alpha = material.color().a;
        if (texture == nullptr && alpha < material.cutoff()) {
            return false;
        }
        // Only cut-outs need the texture here; other casters fill their whole outline and carry no
        // attributes.
        if (texture != nullptr) {
            state.textured = true;
            state.alphaTest = true;
            state.cutoff = material.cutoff();
            state.sampler = TextureSampler::From(*texture);
            state.constant[3] = alpha;
        }
    }
    TransformPositions(mesh, viewProjection * command.model, out.clip);
    out.triangles = mesh.GetTriangles(command.submesh);
    // Drops what an earlier use of out may have left, since an untextured caster writes none.
    out.attributes.clear();
    if (state.textured) {
        const glm::vec2 scale = material.mainTextureScale();
        const glm::vec2 offset = material.mainTextureOffset();
        const bool hasUV = mesh.hasUVs();
        out.attributes.resize(mesh.vertexCount() * 2);
        for (std::size_t i = 0; i < mesh.vertexCount(); ++i) {
            const glm::vec2 uv = hasUV ? mesh.uv()[i] : glm::vec2(0);
            // The same scale and offset as in Prepare, so holes in the shadow line up with holes
            // in the drawn surface.
            out.attributes[i * 2] = uv.x * scale.x + offset.x;
            out.attributes[i * 2 + 1] = uv.y * scale.y + offset.y;
        }
    }
    return true;
}

}  // namespace kiln
