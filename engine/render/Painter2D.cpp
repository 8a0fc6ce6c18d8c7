#include "engine/render/Painter2D.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

namespace kiln {

namespace {

constexpr std::uint32_t kLow = 0x00FF00FFu;

// round(t / 255) for t up to 255 * 255, in each 16-bit lane of a word.
inline std::uint32_t Div255Lanes(std::uint32_t t) {
    return ((t + 0x00800080u + ((t >> 8) & kLow)) >> 8) & kLow;
}

inline std::uint32_t Div255(std::uint32_t t) {
    return (t + 128 + ((t + 128) >> 8)) >> 8;
}

// A source colour ready to blend: its red/blue and green/alpha lanes already times its alpha (the alpha
// lane as 255, so the result's alpha is a + dst * (1 - a)).
struct Source {
    std::uint32_t rb = 0;
    std::uint32_t ga = 0;
    std::uint32_t alpha = 0;
    std::uint32_t opaque = 0;  // the packed pixel when alpha is 255
};

inline Source MakeSource(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint32_t a) {
    return {(r | (b << 16)) * a, (g | (255u << 16)) * a, a, PackRgba8(r, g, b, 255)};
}

inline void Blend(std::uint32_t& dst, const Source& src) {
    if (src.alpha == 0) {
        return;
    }
    if (src.alpha == 255) {
        dst = src.opaque;
        return;
    }
    const std::uint32_t keep = 255 - src.alpha;
    const std::uint32_t rb = Div255Lanes((dst & kLow) * keep + src.rb);
    const std::uint32_t ga = Div255Lanes(((dst >> 8) & kLow) * keep + src.ga);
    dst = rb | (ga << 8);
}

struct Tint {
    std::uint32_t r, g, b, a;
};

inline Tint MakeTint(Color c) {
    return {UnitToByte(c.r), UnitToByte(c.g), UnitToByte(c.b), UnitToByte(c.a)};
}

// A texel times the tint, as a blend source.
inline Source Tinted(std::uint32_t texel, const Tint& tint) {
    const std::uint32_t r = Div255((texel & 0xFF) * tint.r);
    const std::uint32_t g = Div255(((texel >> 8) & 0xFF) * tint.g);
    const std::uint32_t b = Div255(((texel >> 16) & 0xFF) * tint.b);
    const std::uint32_t a = Div255((texel >> 24) * tint.a);
    return MakeSource(r, g, b, a);
}

inline float Cross(glm::vec2 a, glm::vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Whether a point of the normalised rectangle lies in the swept part of a radial fill.
class RadialTest {
public:
    RadialTest(const PaintFill& fill, const Rect& local) : fill_(fill), local_(local) {
        float sweep = std::clamp(fill.sweep, -6.2831853f, 6.2831853f);
        // Work counter-clockwise: a clockwise sweep is the same wedge started at its other end.
        float start = fill.startAngle;
        if (sweep < 0) {
            start += sweep;
            sweep = -sweep;
            movingFrom_ = true;
        }
        full_ = sweep >= 6.2831853f - 1e-6f;
        empty_ = sweep <= 0;
        wide_ = sweep > 3.14159265f;
        from_ = {std::cos(start), std::sin(start)};
        to_ = {std::cos(start + sweep), std::sin(start + sweep)};
    }

    bool empty() const { return empty_; }

    bool Inside(glm::vec2 localPoint) const {
        if (full_) {
            return true;
        }
        const glm::vec2 n{(localPoint.x - local_.x) / local_.width,
                          (localPoint.y - local_.y) / local_.height};
        const glm::vec2 p = n - fill_.center;
        // The edge that moves with the amount leaves out the pixels right on it, so a fill of a and one of
        // 1 - a from the other side share no pixel.
        const float start = Cross(from_, p);
        const float end = Cross(p, to_);
        const bool afterStart = movingFrom_ ? start > 0 : start >= 0;
        const bool beforeEnd = movingFrom_ ? end >= 0 : end > 0;
        return wide_ ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
    }

private:
    PaintFill fill_;
    Rect local_;
    glm::vec2 from_{1, 0};
    glm::vec2 to_{1, 0};
    bool full_ = false;
    bool empty_ = false;
    bool wide_ = false;
    bool movingFrom_ = false;
};

// Texel coordinates of a texture read through a uv rectangle, with the clamp region of that rectangle.
class Sampler {
public:
    Sampler(const Texture& texture, const Rect& uv) : texels_(&texture.texels()) {
        width_ = texels_->width();
        height_ = texels_->height();
        repeat_ = texture.wrapMode() == TextureWrapMode::Repeat;
        bilinear_ = texture.filterMode() == FilterMode::Bilinear;
        const float w = static_cast<float>(width_);
        const float h = static_cast<float>(height_);
        minX_ = std::clamp(static_cast<int>(std::floor(uv.x * w + 1e-3f)), 0, width_ - 1);
        maxX_ = std::clamp(static_cast<int>(std::ceil(uv.xMax() * w - 1e-3f)) - 1, minX_, width_ - 1);
        minY_ = std::clamp(static_cast<int>(std::floor(uv.y * h + 1e-3f)), 0, height_ - 1);
        maxY_ = std::clamp(static_cast<int>(std::ceil(uv.yMax() * h - 1e-3f)) - 1, minY_, height_ - 1);
    }

    bool usable() const { return width_ > 0 && height_ > 0; }
    bool bilinear() const { return bilinear_; }

    // s and t in texels (texel i covers [i, i + 1)).
    std::uint32_t Point(float s, float t) const {
        return Fetch(static_cast<int>(std::floor(s)), static_cast<int>(std::floor(t)));
    }

    std::uint32_t Bilinear(float s, float t) const {
        const float sx = s - 0.5f;
        const float ty = t - 0.5f;
        const float fx0 = std::floor(sx);
        const float fy0 = std::floor(ty);
        const auto wx = static_cast<std::uint32_t>((sx - fx0) * 256.0f + 0.5f);
        const auto wy = static_cast<std::uint32_t>((ty - fy0) * 256.0f + 0.5f);
        const int x0 = static_cast<int>(fx0);
        const int y0 = static_cast<int>(fy0);
        if (wx == 0 && wy == 0) {
            return Fetch(x0, y0);
        }
        const std::uint32_t a = Fetch(x0, y0);
        const std::uint32_t b = Fetch(x0 + 1, y0);
        const std::uint32_t c = Fetch(x0, y0 + 1);
        const std::uint32_t d = Fetch(x0 + 1, y0 + 1);
        return Mix(Mix(a, b, wx), Mix(c, d, wx), wy);
    }

private:
    // w of 256 is all of `to`.
    static std::uint32_t Mix(std::uint32_t from, std::uint32_t to, std::uint32_t w) {
        if (w == 0) {
            return from;
        }
        if (w >= 256) {
            return to;
        }
        const std::uint32_t keep = 256 - w;
        const std::uint32_t rb = (((from & kLow) * keep + (to & kLow) * w + 0x00800080u) >> 8) & kLow;
        const std::uint32_t ga =
            ((((from >> 8) & kLow) * keep + ((to >> 8) & kLow) * w + 0x00800080u) >> 8) & kLow;
        return rb | (ga << 8);
    }

    std::uint32_t Fetch(int x, int y) const {
        if (repeat_) {
            x %= width_;
            y %= height_;
            x += x < 0 ? width_ : 0;
            y += y < 0 ? height_ : 0;
        } else {
            x = std::clamp(x, minX_, maxX_);
            y = std::clamp(y, minY_, maxY_);
        }
        return texels_->at(x, y);
    }

    const Image* texels_;
    int width_ = 0;
    int height_ = 0;
    bool repeat_ = false;
    bool bilinear_ = false;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

// The pixel indices i with lo <= start + i * step < hi, intersected into [first, last).
inline void NarrowSpan(float start, float step, float lo, float hi, int& first, int& last) {
    if (step == 0) {
        if (!(start >= lo && start < hi)) {
            last = first;
        }
        return;
    }
    const float a = (lo - start) / step;
    const float b = (hi - start) / step;
    int from = 0;
    int to = 0;
    if (step > 0) {
        from = static_cast<int>(std::ceil(a));
        to = static_cast<int>(std::ceil(b));
    } else {
        from = static_cast<int>(std::floor(b)) + 1;
        to = static_cast<int>(std::floor(a)) + 1;
    }
    first = std::max(first, from);
    last = std::min(last, to);
}

}  // namespace

struct Painter2D::Span {
    int y;
    int x0;
    int x1;
    glm::vec2 local;  // local point at the centre of pixel x0
    glm::vec2 step;   // local change from one pixel to the next
};

bool PaintTransform::Inverse(PaintTransform& out) const {
    const float det = Determinant();
    if (!(std::fabs(det) > 1e-12f) || !std::isfinite(det)) {
        out = {};
        return false;
    }
    const float inv = 1.0f / det;
    out.axisX = {axisY.y * inv, -axisX.y * inv};
    out.axisY = {-axisY.x * inv, axisX.x * inv};
    out.origin = -(origin.x * out.axisX + origin.y * out.axisY);
    return true;
}

Painter2D::Painter2D(Image& target) : target_(&target) {
    ResetClip();
}

void Painter2D::SetClip(const RectInt& clip) {
    clip_ = clip.Intersect({0, 0, target_->width(), target_->height()});
}

void Painter2D::ResetClip() {
    clip_ = {0, 0, target_->width(), target_->height()};
}

RectInt Painter2D::Bounds(const PaintTransform& toTarget, const Rect& local) const {
    const std::array<glm::vec2, 4> corners{
        toTarget.Apply({local.x, local.y}), toTarget.Apply({local.x, local.yMax()}),
        toTarget.Apply({local.xMax(), local.yMax()}), toTarget.Apply({local.xMax(), local.y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    if (!std::isfinite(lo.x) || !std::isfinite(lo.y) || !std::isfinite(hi.x) || !std::isfinite(hi.y)) {
        return {};
    }
    // Keep the numbers in int range before the cut.
    const float limit = 1 << 24;
    lo = glm::clamp(lo, glm::vec2(-limit), glm::vec2(limit));
    hi = glm::clamp(hi, glm::vec2(-limit), glm::vec2(limit));
    const int x0 = static_cast<int>(std::floor(lo.x));
    const int y0 = static_cast<int>(std::floor(lo.y));
    const int x1 = static_cast<int>(std::ceil(hi.x)) + 1;
    const int y1 = static_cast<int>(std::ceil(hi.y)) + 1;
    return RectInt{x0, y0, x1 - x0, y1 - y0}.Intersect(clip_);
}

template <class Shade>
void Painter2D::Rasterise(const PaintTransform& toTarget, const Rect& local, Shade&& shade) {
    if (!(local.width > 0) || !(local.height > 0)) {
        return;
    }
    PaintTransform toLocal;
    if (!toTarget.Inverse(toLocal)) {
        return;
    }
    const RectInt box = Bounds(toTarget, local);
    if (box.empty()) {
        return;
    }
    const glm::vec2 step = toLocal.axisX;
    for (int y = box.y; y < box.yMax(); ++y) {
        const glm::vec2 start =
            toLocal.Apply({static_cast<float>(box.x) + 0.5f, static_cast<float>(y) + 0.5f});
        int first = 0;
        int last = box.width;
        NarrowSpan(start.x, step.x, local.x, local.xMax(), first, last);
        NarrowSpan(start.y, step.y, local.y, local.yMax(), first, last);
        if (first >= last) {
            continue;
        }
        shade(Span{y, box.x + first, box.x + last, start + static_cast<float>(first) * step, step});
    }
}

void Painter2D::FillRect(const RectInt& rect, Color color) {
    const RectInt box = rect.Intersect(clip_);
    const Tint tint = MakeTint(color);
    const Source src = MakeSource(tint.r, tint.g, tint.b, tint.a);
    if (box.empty() || src.alpha == 0) {
        return;
    }
    for (int y = box.y; y < box.yMax(); ++y) {
        std::uint32_t* row = target_->row(y);
        if (src.alpha == 255) {
            std::fill(row + box.x, row + box.xMax(), src.opaque);
            continue;
        }
        for (int x = box.x; x < box.xMax(); ++x) {
            Blend(row[x], src);
        }
    }
}

void Painter2D::FillQuad(const PaintTransform& toTarget, const Rect& local, Color color) {
    FillQuad(toTarget, local, color, PaintFill{});
}

void Painter2D::FillQuad(const PaintTransform& toTarget, const Rect& local, Color color,
                         const PaintFill& fill) {
    const Tint tint = MakeTint(color);
    const Source src = MakeSource(tint.r, tint.g, tint.b, tint.a);
    if (src.alpha == 0) {
        return;
    }
    const RadialTest radial(fill, local);
    const bool masked = fill.kind == PaintFill::Kind::Radial;
    if (masked && radial.empty()) {
        return;
    }
    Rasterise(toTarget, local, [&](const Span& span) {
        std::uint32_t* row = target_->row(span.y);
        if (!masked && src.alpha == 255) {
            std::fill(row + span.x0, row + span.x1, src.opaque);
            return;
        }
        glm::vec2 p = span.local;
        for (int x = span.x0; x < span.x1; ++x, p += span.step) {
            if (!masked || radial.Inside(p)) {
                Blend(row[x], src);
            }
        }
    });
}

void Painter2D::DrawTexture(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                            const Rect& uv, Color tintColor, const PaintFill& fill) {
    const Sampler sampler(texture, uv);
    const Tint tint = MakeTint(tintColor);
    if (!sampler.usable() || tint.a == 0) {
        return;
    }
    const RadialTest radial(fill, local);
    const bool masked = fill.kind == PaintFill::Kind::Radial;
    if (masked && radial.empty()) {
        return;
    }
    // Local point to texel coordinates.
    const float texW = static_cast<float>(texture.texels().width());
    const float texH = static_cast<float>(texture.texels().height());
    const glm::vec2 scale{uv.width * texW / local.width, uv.height * texH / local.height};
    const glm::vec2 offset{uv.x * texW - local.x * scale.x, uv.y * texH - local.y * scale.y};
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    Rasterise(toTarget, local, [&](const Span& span) {
        std::uint32_t* row = target_->row(span.y);
        glm::vec2 p = span.local;
        const glm::vec2 st0 = p * scale + offset;
        const glm::vec2 dst = span.step * scale;
        glm::vec2 st = st0;
        for (int x = span.x0; x < span.x1; ++x, p += span.step, st += dst) {
            if (masked && !radial.Inside(p)) {
                continue;
            }
            const std::uint32_t texel =
                sampler.bilinear() ? sampler.Bilinear(st.x, st.y) : sampler.Point(st.x, st.y);
            if (white && (texel >> 24) == 255) {
                row[x] = texel;
                continue;
            }
            Blend(row[x], Tinted(texel, tint));
        }
    });
}

void Painter2D::DrawNineSlice(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                              const Rect& texels, glm::vec4 borderTexels, glm::vec4 borderLocal, Color tint,
                              bool fillCenter) {
    if (!(local.width > 0) || !(local.height > 0)) {
        return;
    }
    // Borders that do not fit shrink in proportion, as a button squeezed smaller than its corners.
    const float across = borderLocal.x + borderLocal.z;
    const float up = borderLocal.y + borderLocal.w;
    if (across > local.width && across > 0) {
        borderLocal.x *= local.width / across;
        borderLocal.z *= local.width / across;
    }
    if (up > local.height && up > 0) {
        borderLocal.y *= local.height / up;
        borderLocal.w *= local.height / up;
    }
    const float texW = static_cast<float>(texture.texels().width());
    const float texH = static_cast<float>(texture.texels().height());
    const std::array<float, 4> xs{local.x, local.x + borderLocal.x, local.xMax() - borderLocal.z,
                                  local.xMax()};
    const std::array<float, 4> ys{local.y, local.y + borderLocal.y, local.yMax() - borderLocal.w,
                                  local.yMax()};
    const std::array<float, 4> us{texels.x / texW, (texels.x + borderTexels.x) / texW,
                                  (texels.xMax() - borderTexels.z) / texW, texels.xMax() / texW};
    const std::array<float, 4> vs{texels.y / texH, (texels.y + borderTexels.y) / texH,
                                  (texels.yMax() - borderTexels.w) / texH, texels.yMax() / texH};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) {
                continue;
            }
            const Rect part{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            const Rect partUv{us[i], vs[j], us[i + 1] - us[i], vs[j + 1] - vs[j]};
            if (part.width <= 0 || part.height <= 0) {
                continue;
            }
            DrawTexture(toTarget, part, texture, partUv, tint);
        }
    }
}

void Painter2D::BlitCoverage(const CoverageView& coverage, int x, int top, Color color) {
    const Tint tint = MakeTint(color);
    if (coverage.pixels == nullptr || tint.a == 0) {
        return;
    }
    const RectInt box =
        RectInt{x, top - coverage.height + 1, coverage.width, coverage.height}.Intersect(clip_);
    if (box.empty()) {
        return;
    }
    const std::uint32_t rb = tint.r | (tint.b << 16);
    const std::uint32_t ga = tint.g | (255u << 16);
    const std::uint32_t opaque = PackRgba8(tint.r, tint.g, tint.b, 255);
    for (int y = box.y; y < box.yMax(); ++y) {
        const std::uint8_t* src = coverage.pixels + static_cast<std::ptrdiff_t>(top - y) * coverage.stride;
        std::uint32_t* row = target_->row(y);
        for (int px = box.x; px < box.xMax(); ++px) {
            const std::uint32_t cover = src[px - x];
            if (cover == 0) {
                continue;
            }
            const std::uint32_t a = tint.a == 255 ? cover : Div255(cover * tint.a);
            Blend(row[px], Source{rb * a, ga * a, a, opaque});
        }
    }
}

void Painter2D::DrawCoverage(const PaintTransform& toTarget, const Rect& local, const CoverageView& coverage,
                             Color color) {
    const Tint tint = MakeTint(color);
    if (coverage.pixels == nullptr || coverage.width <= 0 || coverage.height <= 0 || tint.a == 0) {
        return;
    }
    const std::uint32_t rb = tint.r | (tint.b << 16);
    const std::uint32_t ga = tint.g | (255u << 16);
    const std::uint32_t opaque = PackRgba8(tint.r, tint.g, tint.b, 255);
    const glm::vec2 scale{static_cast<float>(coverage.width) / local.width,
                          static_cast<float>(coverage.height) / local.height};
    Rasterise(toTarget, local, [&](const Span& span) {
        std::uint32_t* row = target_->row(span.y);
        glm::vec2 p = span.local;
        for (int x = span.x0; x < span.x1; ++x, p += span.step) {
            const int cx = std::clamp(static_cast<int>((p.x - local.x) * scale.x), 0, coverage.width - 1);
            // Coverage rows run top down; local y runs up.
            const int cy =
                std::clamp(static_cast<int>((local.yMax() - p.y) * scale.y), 0, coverage.height - 1);
            const std::uint32_t cover =
                coverage.pixels[static_cast<std::ptrdiff_t>(cy) * coverage.stride + cx];
            if (cover == 0) {
                continue;
            }
            const std::uint32_t a = Div255(cover * tint.a);
            Blend(row[x], Source{rb * a, ga * a, a, opaque});
        }
    });
}

}  // namespace kiln
