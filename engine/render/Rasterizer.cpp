#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/render/TriangleKernel.h"

namespace kiln {
namespace {

using Projected = Rasterizer::Projected;
constexpr int kMax = Rasterizer::kMaxAttributes;

// Triangles reaching beyond this many viewports (in clip space) are clipped, so that fixed-point screen
// positions stay far inside the 32-bit range.
constexpr float kGuardBand = 8.0f;

// Reject codes: outside the view volume. Clip codes: outside the guard band or the depth range.
enum : std::uint8_t {
    kLeft = 1,
    kRight = 2,
    kBottom = 4,
    kTop = 8,
    kNear = 16,
    kFar = 32,
    kBroken = 0xFF,
};

std::uint8_t RejectCode(const glm::vec4& p) {
    std::uint8_t code = 0;
    code |= p.x < -p.w ? kLeft : 0;
    code |= p.x > p.w ? kRight : 0;
    code |= p.y < -p.w ? kBottom : 0;
    code |= p.y > p.w ? kTop : 0;
    code |= p.z < 0 ? kNear : 0;
    code |= p.z > p.w ? kFar : 0;
    // A position with a NaN or infinity drops every triangle that uses it.
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z) || !std::isfinite(p.w)) {
        code = kBroken;
    }
    return code;
}

std::uint8_t ClipCode(const glm::vec4& p) {
    const float g = kGuardBand * p.w;
    std::uint8_t code = 0;
    code |= p.x < -g ? kLeft : 0;
    code |= p.x > g ? kRight : 0;
    code |= p.y < -g ? kBottom : 0;
    code |= p.y > g ? kTop : 0;
    code |= p.z < 0 ? kNear : 0;
    code |= p.z > p.w ? kFar : 0;
    return code;
}

using triangle_kernel::FillTriangle;
using triangle_kernel::Tri;
using Kernel = void (*)(Tri, const RasterState&, const RasterTarget&, Rasterizer::Stats&);

template <std::size_t Sample, std::size_t... I>
constexpr std::array<Kernel, sizeof...(I)> MakeKernels(std::index_sequence<I...>) {
    constexpr auto kMode = static_cast<TextureSampler::Mode>(Sample);
    return {&FillTriangle<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0, kMode>...};
}

// By feature bits, then by sampling mode (only textured kernels differ between modes).
constexpr std::array<std::array<Kernel, 32>, 4> kKernels = {
    MakeKernels<0>(std::make_index_sequence<32>()), MakeKernels<1>(std::make_index_sequence<32>()),
    MakeKernels<2>(std::make_index_sequence<32>()), MakeKernels<3>(std::make_index_sequence<32>())};

Kernel PickKernel(const RasterState& s) {
    const std::size_t index = (s.textured ? 1u : 0u) | (s.colored ? 2u : 0u) | (s.shadowed ? 4u : 0u) |
                              (s.alphaTest ? 8u : 0u) | (s.blend ? 16u : 0u);
    const std::size_t mode = s.textured ? static_cast<std::size_t>(s.sampler.mode) : 0;
    return kKernels[mode][index];
}

struct ClipVertex {
    glm::vec4 p;
    float a[kMax];
};

float PlaneDistance(const glm::vec4& p, int plane) {
    const float g = kGuardBand * p.w;
    switch (plane) {
        case 0:
            return p.z;
        case 1:
            return p.w - p.z;
        case 2:
            return g + p.x;
        case 3:
            return g - p.x;
        case 4:
            return g + p.y;
        default:
            return g - p.y;
    }
}

// Sutherland-Hodgman against the depth range and the guard band; returns the vertex count.
int ClipPolygon(ClipVertex* poly, int count, std::uint8_t codes, int attributes) {
    ClipVertex scratch[9];
    ClipVertex* in = poly;
    ClipVertex* out = scratch;
    static constexpr std::uint8_t kPlaneBits[6] = {kNear, kFar, kLeft, kRight, kBottom, kTop};
    for (int plane = 0; plane < 6 && count > 0; ++plane) {
        if ((codes & kPlaneBits[plane]) == 0) {
            continue;
        }
        int made = 0;
        for (int i = 0; i < count; ++i) {
            const ClipVertex& a = in[i];
            const ClipVertex& b = in[(i + 1) % count];
            const float da = PlaneDistance(a.p, plane);
            const float db = PlaneDistance(b.p, plane);
            if (da >= 0) {
                out[made++] = a;
            }
            if ((da >= 0) != (db >= 0)) {
                const float t = da / (da - db);
                ClipVertex& m = out[made++];
                m.p = a.p + (b.p - a.p) * t;
                for (int k = 0; k < attributes; ++k) {
                    m.a[k] = a.a[k] + (b.a[k] - a.a[k]) * t;
                }
            }
        }
        count = made;
        std::swap(in, out);
    }
    if (in != poly) {
        std::copy(in, in + count, poly);
    }
    return count;
}

}  // namespace

void Rasterizer::Project(const glm::vec4& clip, const float* attributes, int count,
                         const RasterTarget& target, Projected& out, float* outAttributes) const {
    const float q = 1.0f / clip.w;
    const RectInt& vp = target.viewport;
    const float sx = (clip.x * q * 0.5f + 0.5f) * static_cast<float>(vp.width) + static_cast<float>(vp.x);
    const float sy = (clip.y * q * 0.5f + 0.5f) * static_cast<float>(vp.height) + static_cast<float>(vp.y);
    out.x = static_cast<std::int32_t>(std::floor(sx * 256.0f + 0.5f));
    out.y = static_cast<std::int32_t>(std::floor(sy * 256.0f + 0.5f));
    out.z = clip.z * q;
    out.q = q;
    for (int k = 0; k < count; ++k) {
        outAttributes[k] = attributes[k] * q;
    }
}

void Rasterizer::Draw(std::span<const glm::vec4> clip, std::span<const float> attributes,
                      std::span<const std::uint32_t> indices, const RasterState& state,
                      const RasterTarget& target) {
    const int n = state.attributeCount();
    const std::size_t vertexCount = clip.size();
    if (target.viewport.empty() || indices.size() < 3 || vertexCount == 0 || n > kMax ||
        attributes.size() < vertexCount * static_cast<std::size_t>(n)) {
        return;
    }
    if ((state.textured &&
         (state.sampler.texels == nullptr || state.sampler.width <= 0 || state.sampler.height <= 0)) ||
        (state.shadowed && (state.shadow == nullptr || !state.colored))) {
        return;
    }
    projected_.resize(vertexCount);
    scaled_.resize(vertexCount * static_cast<std::size_t>(n));
    reject_.resize(vertexCount);
    clipCodes_.resize(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i) {
        reject_[i] = RejectCode(clip[i]);
        clipCodes_[i] = reject_[i] == kBroken ? static_cast<std::uint8_t>(kBroken) : ClipCode(clip[i]);
        if (clipCodes_[i] == 0) {
            Project(clip[i], attributes.data() + i * static_cast<std::size_t>(n), n, target, projected_[i],
                    scaled_.data() + i * static_cast<std::size_t>(n));
        }
    }

    const Kernel kernel = PickKernel(state);
    const std::size_t triangles = indices.size() / 3;
    stats_.triangles += triangles;
    for (std::size_t t = 0; t < triangles; ++t) {
        const std::uint32_t i0 = indices[t * 3];
        const std::uint32_t i1 = indices[t * 3 + 1];
        const std::uint32_t i2 = indices[t * 3 + 2];
        if (i0 >= vertexCount || i1 >= vertexCount || i2 >= vertexCount) {
            continue;
        }
        if ((reject_[i0] & reject_[i1] & reject_[i2]) != 0 || reject_[i0] == kBroken ||
            reject_[i1] == kBroken || reject_[i2] == kBroken) {
            continue;
        }
        const std::uint8_t codes = clipCodes_[i0] | clipCodes_[i1] | clipCodes_[i2];
        if (codes == 0) {
            Tri tri{{&projected_[i0], &projected_[i1], &projected_[i2]},
                    {scaled_.data() + i0 * static_cast<std::size_t>(n),
                     scaled_.data() + i1 * static_cast<std::size_t>(n),
                     scaled_.data() + i2 * static_cast<std::size_t>(n)}};
            kernel(tri, state, target, stats_);
            continue;
        }
        ClipVertex poly[9];
        const std::uint32_t ids[3] = {i0, i1, i2};
        for (int k = 0; k < 3; ++k) {
            poly[k].p = clip[ids[k]];
            std::copy_n(attributes.data() + ids[k] * static_cast<std::size_t>(n), n, poly[k].a);
        }
        const int count = ClipPolygon(poly, 3, codes, n);
        if (count < 3) {
            continue;
        }
        Projected projected[9];
        float scaled[9][kMax];
        for (int k = 0; k < count; ++k) {
            Project(poly[k].p, poly[k].a, n, target, projected[k], scaled[k]);
        }
        for (int k = 1; k + 1 < count; ++k) {
            Tri tri{{&projected[0], &projected[k], &projected[k + 1]}, {scaled[0], scaled[k], scaled[k + 1]}};
            kernel(tri, state, target, stats_);
        }
    }
}

}  // namespace kiln
