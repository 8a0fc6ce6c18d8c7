#include "engine/render/Rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

#include "engine/render/ImageOps.h"
#include "engine/render/ShadowMap.h"

namespace kiln {
namespace {

using Projected = Rasterizer::Projected;
constexpr int kMax = Rasterizer::kMaxAttributes;

// q / 255 exactly as a division gives it, so a byte read back compares equal to the same byte's value
// computed anywhere else (the alpha cut-off depends on it).
struct UnitTable {
    float value[256];
    constexpr UnitTable() : value() {
        for (int q = 0; q < 256; ++q) {
            value[q] = static_cast<float>(q) / 255.0f;
        }
    }
};
constexpr UnitTable kUnit;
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

inline int FastFloor(float x) {
    if (!(x > -1e8f && x < 1e8f)) {
        return 0;
    }
    const int i = static_cast<int>(x);
    return i - (x < static_cast<float>(i) ? 1 : 0);
}

// One texel coordinate pair with wrapping; `size` > 0.
inline void WrapPair(int& i0, int& i1, int size, bool clamp) {
    if (clamp) {
        i0 = std::clamp(i0, 0, size - 1);
        i1 = std::clamp(i1, 0, size - 1);
        return;
    }
    i0 = i0 < 0 ? i0 + size : (i0 >= size ? i0 - size : i0);
    i1 = i1 >= size ? i1 - size : (i1 < 0 ? i1 + size : i1);
}

inline std::uint32_t Sample(const TextureSampler& s, float u, float v) {
    if (s.clamp) {
        u = u > 0 ? (u < 1 ? u : 1) : 0;
        v = v > 0 ? (v < 1 ? v : 1) : 0;
    } else {
        u -= static_cast<float>(FastFloor(u));
        v -= static_cast<float>(FastFloor(v));
    }
    const float fw = static_cast<float>(s.width);
    const float fh = static_cast<float>(s.height);
    if (!s.bilinear) {
        const int x = std::min(static_cast<int>(u * fw), s.width - 1);
        const int y = std::min(static_cast<int>(v * fh), s.height - 1);
        return s.texels[static_cast<std::size_t>(y) * static_cast<std::size_t>(s.width) +
                        static_cast<std::size_t>(x)];
    }
    const float tx = u * fw - 0.5f;
    const float ty = v * fh - 0.5f;
    int x0 = FastFloor(tx);
    int y0 = FastFloor(ty);
    const auto wx = static_cast<std::uint32_t>((tx - static_cast<float>(x0)) * 256.0f);
    const auto wy = static_cast<std::uint32_t>((ty - static_cast<float>(y0)) * 256.0f);
    int x1 = x0 + 1;
    int y1 = y0 + 1;
    WrapPair(x0, x1, s.width, s.clamp);
    WrapPair(y0, y1, s.height, s.clamp);
    const std::uint32_t* r0 = s.texels + static_cast<std::size_t>(y0) * static_cast<std::size_t>(s.width);
    const std::uint32_t* r1 = s.texels + static_cast<std::size_t>(y1) * static_cast<std::size_t>(s.width);
    return image_ops::Lerp8(image_ops::Lerp8(r0[x0], r0[x1], wx), image_ops::Lerp8(r1[x0], r1[x1], wx), wy);
}

inline std::uint32_t ToByte(float v) {
    v = v > 0 ? v : 0;
    v = v < 1 ? v : 1;
    return static_cast<std::uint32_t>(v * 255.0f + 0.5f);
}

inline std::uint32_t Pack(float r, float g, float b, float a) {
    return ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(a) << 24);
}

inline std::uint32_t BlendOver(std::uint32_t dst, float r, float g, float b, float a) {
    a = a > 0 ? (a < 1 ? a : 1) : 0;
    const float keep = 1 - a;
    const float dr = kUnit.value[dst & 0xFF];
    const float dg = kUnit.value[(dst >> 8) & 0xFF];
    const float db = kUnit.value[(dst >> 16) & 0xFF];
    const float da = kUnit.value[dst >> 24];
    return Pack(r * a + dr * keep, g * a + dg * keep, b * a + db * keep, a + da * keep);
}

// Smallest i >= 0 with e + s * i >= 0 (s > 0, e < 0), exactly, from a floating estimate.
inline std::int64_t FirstInside(std::int64_t e, std::int64_t s, double inverse) {
    auto i = static_cast<std::int64_t>(std::ceil(static_cast<double>(-e) * inverse));
    while (i > 0 && e + s * (i - 1) >= 0) {
        --i;
    }
    while (e + s * i < 0) {
        ++i;
    }
    return i;
}

// Largest i with e + s * i >= 0 (s < 0, e >= 0), exactly.
inline std::int64_t LastInside(std::int64_t e, std::int64_t s, double inverse) {
    auto i = static_cast<std::int64_t>(std::floor(static_cast<double>(e) * -inverse));
    while (e + s * i < 0) {
        --i;
    }
    while (e + s * (i + 1) >= 0) {
        ++i;
    }
    return i;
}

struct Edge {
    std::int64_t value;  // at the first pixel centre, minus one unless the edge is top or left
    std::int64_t stepX;
    std::int64_t stepY;
    double inverseX;
};

// Limits [lo, hi] to the pixels of one row inside the edge; false when none is.
inline bool Limit(const Edge& edge, std::int64_t e, std::int64_t& lo, std::int64_t& hi) {
    if (edge.stepX == 0) {
        return e >= 0;
    }
    if (edge.stepX > 0) {
        if (e < 0) {
            lo = std::max(lo, FirstInside(e, edge.stepX, edge.inverseX));
        }
    } else {
        if (e < 0) {
            return false;
        }
        hi = std::min(hi, LastInside(e, edge.stepX, edge.inverseX));
    }
    return lo <= hi;
}

struct Tri {
    const Projected* v[3];
    const float* a[3];
};

template <bool Tex, bool Col, bool Shadow, bool AlphaTest, bool Blend>
void FillTriangle(Tri tri, const RasterState& state, const RasterTarget& target, Rasterizer::Stats& stats) {
    constexpr int N = (Tex ? 2 : 0) + (Col ? 4 : 0) + (Shadow ? 6 : 0);
    constexpr int kTex = 0;
    constexpr int kCol = Tex ? 2 : 0;
    constexpr int kShadow = kCol + (Col ? 4 : 0);
    constexpr bool kFlat = !Tex && !Col && !Shadow;

    const Projected* p0 = tri.v[0];
    const Projected* p1 = tri.v[1];
    const Projected* p2 = tri.v[2];
    const float* a0 = tri.a[0];
    const float* a1 = tri.a[1];
    const float* a2 = tri.a[2];

    std::int64_t area = static_cast<std::int64_t>(p1->x - p0->x) * (p2->y - p0->y) -
                        static_cast<std::int64_t>(p2->x - p0->x) * (p1->y - p0->y);
    if (area == 0) {
        return;
    }
    // Clockwise on a y-up screen is a negative area: the front.
    const bool front = area < 0;
    if (!front && state.cull == RasterState::Cull::Back) {
        return;
    }
    if (front) {
        std::swap(p1, p2);
        std::swap(a1, a2);
        area = -area;
    }

    const RectInt& vp = target.viewport;
    const std::int32_t minFx = std::min({p0->x, p1->x, p2->x});
    const std::int32_t maxFx = std::max({p0->x, p1->x, p2->x});
    const std::int32_t minFy = std::min({p0->y, p1->y, p2->y});
    const std::int32_t maxFy = std::max({p0->y, p1->y, p2->y});
    // Pixel x is a candidate when its centre x * 256 + 128 lies within [min, max].
    const auto ceilPixel = [](std::int32_t f) { return -((128 - f) >> 8); };
    const auto floorPixel = [](std::int32_t f) { return (f - 128) >> 8; };
    const int minX = std::max(vp.x, ceilPixel(minFx));
    const int maxX = std::min(vp.xMax() - 1, floorPixel(maxFx));
    const int minY = std::max(vp.y, ceilPixel(minFy));
    const int maxY = std::min(vp.yMax() - 1, floorPixel(maxFy));
    if (minX > maxX || minY > maxY) {
        return;
    }
    ++stats.drawn;

    const std::int64_t originX = static_cast<std::int64_t>(minX) * 256 + 128;
    const std::int64_t originY = static_cast<std::int64_t>(minY) * 256 + 128;
    Edge edges[3];
    const Projected* ends[4] = {p0, p1, p2, p0};
    for (int k = 0; k < 3; ++k) {
        const Projected* from = ends[k];
        const Projected* to = ends[k + 1];
        const std::int64_t dx = to->x - from->x;
        const std::int64_t dy = to->y - from->y;
        const bool topLeft = dy < 0 || (dy == 0 && dx < 0);
        Edge& edge = edges[k];
        edge.value = dx * (originY - from->y) - dy * (originX - from->x) - (topLeft ? 0 : 1);
        edge.stepX = -dy * 256;
        edge.stepY = dx * 256;
        edge.inverseX = edge.stepX != 0 ? 1.0 / static_cast<double>(edge.stepX) : 0.0;
    }

    // Planes of the interpolated values over the pixel grid, relative to the first pixel centre.
    const float x0 = static_cast<float>(p0->x) * (1.0f / 256.0f);
    const float y0 = static_cast<float>(p0->y) * (1.0f / 256.0f);
    const float e1x = static_cast<float>(p1->x - p0->x) * (1.0f / 256.0f);
    const float e1y = static_cast<float>(p1->y - p0->y) * (1.0f / 256.0f);
    const float e2x = static_cast<float>(p2->x - p0->x) * (1.0f / 256.0f);
    const float e2y = static_cast<float>(p2->y - p0->y) * (1.0f / 256.0f);
    const float invDet = 1.0f / (e1x * e2y - e2x * e1y);
    const float ox = static_cast<float>(minX) + 0.5f - x0;
    const float oy = static_cast<float>(minY) + 0.5f - y0;
    struct Plane {
        float at;
        float dx;
        float dy;
    };
    const auto plane = [&](float v0, float v1, float v2) {
        const float d1 = v1 - v0;
        const float d2 = v2 - v0;
        const float dx = (d1 * e2y - d2 * e1y) * invDet;
        const float dy = (d2 * e1x - d1 * e2x) * invDet;
        return Plane{v0 + dx * ox + dy * oy, dx, dy};
    };
    const Plane zPlane = plane(p0->z, p1->z, p2->z);
    Plane qPlane{};
    Plane attr[N > 0 ? N : 1];
    if constexpr (N > 0) {
        qPlane = plane(p0->q, p1->q, p2->q);
        for (int k = 0; k < N; ++k) {
            attr[k] = plane(a0[k], a1[k], a2[k]);
        }
    }

    const bool depthTest = state.depthTest && target.depth != nullptr;
    const bool depthWrite = state.depthWrite && target.depth != nullptr;
    const bool colorWrite = state.colorWrite && target.color != nullptr;
    const std::int64_t width = maxX - minX;
    std::size_t pixels = 0;

    for (int y = minY; y <= maxY; ++y) {
        const int j = y - minY;
        const std::int64_t e0 = edges[0].value + edges[0].stepY * j;
        const std::int64_t e1 = edges[1].value + edges[1].stepY * j;
        const std::int64_t e2 = edges[2].value + edges[2].stepY * j;
        std::int64_t lo = 0;
        std::int64_t hi = width;
        if (!Limit(edges[0], e0, lo, hi) || !Limit(edges[1], e1, lo, hi) || !Limit(edges[2], e2, lo, hi)) {
            continue;
        }
        const float fj = static_cast<float>(j);
        const float zRow = zPlane.at + zPlane.dy * fj;
        float qRow = 0;
        float attrRow[N > 0 ? N : 1];
        if constexpr (N > 0) {
            qRow = qPlane.at + qPlane.dy * fj;
            for (int k = 0; k < N; ++k) {
                attrRow[k] = attr[k].at + attr[k].dy * fj;
            }
        }
        const std::size_t rowStart = static_cast<std::size_t>(y) * static_cast<std::size_t>(target.width) +
                                     static_cast<std::size_t>(minX);
        float* depthRow = target.depth != nullptr ? target.depth + rowStart : nullptr;
        std::uint32_t* colorRow = target.color != nullptr ? target.color + rowStart : nullptr;

        for (auto i = static_cast<int>(lo); i <= static_cast<int>(hi); ++i) {
            const float fi = static_cast<float>(i);
            const float z = zRow + zPlane.dx * fi;
            if (depthTest && !(z < depthRow[i])) {
                continue;
            }
            std::uint32_t out = state.flatColor;
            float r = state.constant[0];
            float g = state.constant[1];
            float b = state.constant[2];
            float alpha = state.constant[3];
            if constexpr (!kFlat) {
                const float w = 1.0f / (qRow + qPlane.dx * fi);
                float v[N > 0 ? N : 1];
                for (int k = 0; k < N; ++k) {
                    v[k] = (attrRow[k] + attr[k].dx * fi) * w;
                }
                if constexpr (Col) {
                    r = v[kCol];
                    g = v[kCol + 1];
                    b = v[kCol + 2];
                    alpha = v[kCol + 3];
                }
                if constexpr (Shadow) {
                    const float seen =
                        state.shadow->Visibility(v[kShadow + 3], v[kShadow + 4], v[kShadow + 5]);
                    const float lit = 1 - state.shadowStrength * (1 - seen);
                    r += v[kShadow] * lit;
                    g += v[kShadow + 1] * lit;
                    b += v[kShadow + 2] * lit;
                }
                if constexpr (Tex) {
                    const std::uint32_t t = Sample(state.sampler, v[kTex], v[kTex + 1]);
                    r *= kUnit.value[t & 0xFF];
                    g *= kUnit.value[(t >> 8) & 0xFF];
                    b *= kUnit.value[(t >> 16) & 0xFF];
                    alpha *= kUnit.value[t >> 24];
                }
                if constexpr (AlphaTest) {
                    if (!(alpha >= state.cutoff)) {
                        continue;
                    }
                }
                if constexpr (!Blend) {
                    out = state.exact ? state.flatColor : Pack(r, g, b, alpha);
                }
            }
            ++pixels;
            if (depthWrite) {
                depthRow[i] = z;
            }
            if (colorWrite) {
                if constexpr (Blend) {
                    colorRow[i] = BlendOver(colorRow[i], r, g, b, alpha);
                } else {
                    colorRow[i] = out;
                }
            }
        }
    }
    stats.pixels += pixels;
}

using Kernel = void (*)(Tri, const RasterState&, const RasterTarget&, Rasterizer::Stats&);

template <std::size_t... I>
constexpr std::array<Kernel, sizeof...(I)> MakeKernels(std::index_sequence<I...>) {
    return {&FillTriangle<(I & 1) != 0, (I & 2) != 0, (I & 4) != 0, (I & 8) != 0, (I & 16) != 0>...};
}

constexpr auto kKernels = MakeKernels(std::make_index_sequence<32>());

Kernel PickKernel(const RasterState& s) {
    const std::size_t index = (s.textured ? 1u : 0u) | (s.colored ? 2u : 0u) | (s.shadowed ? 4u : 0u) |
                              (s.alphaTest ? 8u : 0u) | (s.blend ? 16u : 0u);
    return kKernels[index];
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

TextureSampler TextureSampler::From(const Texture& texture) {
    const Image& texels = texture.texels();
    TextureSampler sampler;
    sampler.texels = texels.data();
    sampler.width = texels.width();
    sampler.height = texels.height();
    sampler.bilinear = texture.filterMode() == FilterMode::Bilinear;
    sampler.clamp = texture.wrapMode() == TextureWrapMode::Clamp;
    return sampler;
}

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
