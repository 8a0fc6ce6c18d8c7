/*
 * Paints into a PixelBuffer in software. Transformed quads, textures and glyph coverage go through
 * Rasterise, which maps pixel centres back to local space and hands a callback one clipped span
 * per row; upright textures without a fill go to DrawAligned, which samples by column and row
 * taps. DrawAligned and DrawNineSlice first try Cached, which runs the draw with record_ set, so
 * that At sends its writes into a cache entry, then replays that entry under the caller's clip.
 * clip_ stays inside the target, which lets the row loops write without bounds checks. columns_,
 * samples_ and mixed_ are scratch shared by successive draws, so their contents do not outlive
 * one.
 */
#include "engine/render/Painter2D.h"

#include "engine/render/detail/PixelRows.h"
#include "engine/render/detail/TexelLanes.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <glm/common.hpp>

// Sections, in file order (search for the marker):
//   [SECTION] shapes: radial fills, transformed sampling, span limits
//   [SECTION] clip and rasterising
//   [SECTION] solid fills
//   [SECTION] textures, transformed
//   [SECTION] textures, axis-aligned
//   [SECTION] nine-slice
//   [SECTION] coverage (glyphs)

namespace kiln {

// [SECTION] shapes: radial fills, transformed sampling, span limits ----------------------------------------

namespace {

using pixel_rows::Blend;
using pixel_rows::BlendCoverageRow;
using pixel_rows::BlendPixelRow;
using pixel_rows::BlendSolidRow;
using pixel_rows::MakeSource;
using pixel_rows::MakeTint;
using pixel_rows::MixRows;
using pixel_rows::Source;
using pixel_rows::SourceOf;
using pixel_rows::Tint;
using pixel_rows::TintTexel;
using texel::Div255;
using texel::MixTexels;

// Positive when b lies counter-clockwise of a, negative when clockwise and zero when they are
// parallel: (1, 0) and (0, 1) give 1. RadialTest decides sides by this sign alone, so its vectors
// need no common length.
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
            // A start of 0 with a sweep of -pi/2 becomes a start of -pi/2 with a sweep of pi/2.
            // The edge that moves with the amount is then from_ instead of to_, which Inside has
            // to know.
            start += sweep;
            sweep = -sweep;
            movingFrom_ = true;
        }
        // At a full turn from_ and to_ point the same way, and the sign tests could not tell that
        // from no sweep at all, so both ends of the range get a flag of their own.
        full_ = sweep >= 6.2831853f - 1e-6f;
        empty_ = sweep <= 0;
        wide_ = sweep > 3.14159265f;
        from_ = {std::cos(start), std::sin(start)};
        to_ = {std::cos(start + sweep), std::sin(start + sweep)};
    }

    bool empty() const { return empty_; }

    // Angles are measured in the unit square, not in pixels: with the centre at (0.5, 0.5), an
    // edge at 45 degrees runs into the corner of a 200 by 100 rectangle. The division relies on
    // Rasterise having turned away rectangles without a positive size before any span is shaded.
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
        // Up to half a turn the wedge is where both half-planes meet; beyond that it is everything
        // either one covers. For a sweep of 270 degrees from angle 0, p = (-1, -1) gives start -1
        // and end 1 and is inside, while (1, -1) gives -1 and -1 and is outside.
        return wide_ ? (afterStart || beforeEnd) : (afterStart && beforeEnd);
    }

private:
    PaintFill fill_;
    Rect local_;
    // Unit vectors along the two edges of the wedge, counter-clockwise from from_ to to_ once a
    // negative sweep has been turned round.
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
    // Keeps a pointer to the texture's texels, so the texture must outlive the sampler.
    Sampler(const Texture& texture, const Rect& uv) : texels_(&texture.texels()) {
        width_ = texels_->width();
        height_ = texels_->height();
        repeat_ = texture.wrapMode() == TextureWrapMode::Repeat;
        bilinear_ = texture.filterMode() == FilterMode::Bilinear;
        const float w = static_cast<float>(width_);
        const float h = static_cast<float>(height_);
        // The region is inclusive at both ends, and the 1e-3 absorbs rounding in the uv: an edge
        // at 15.9998 texels still starts at texel 16, and one at 32.0002 still ends at texel 31
        // instead of letting in a neighbour.
        minX_ = std::clamp(static_cast<int>(std::floor(uv.x * w + 1e-3f)), 0, width_ - 1);
        maxX_ = std::clamp(static_cast<int>(std::ceil(uv.xMax() * w - 1e-3f)) - 1, minX_, width_ - 1);
        minY_ = std::clamp(static_cast<int>(std::floor(uv.y * h + 1e-3f)), 0, height_ - 1);
        maxY_ = std::clamp(static_cast<int>(std::ceil(uv.yMax() * h - 1e-3f)) - 1, minY_, height_ - 1);
    }

    bool usable() const { return width_ > 0 && height_ > 0; }
    bool bilinear() const { return bilinear_; }

    // s and t in texels (texel i covers [i, i + 1)).
    std::uint32_t Point(float s, float t) const {
        // floor, not a plain cast, which would round -0.3 to texel 0; it must become -1 so that a
        // repeating texture wraps to its last texel.
        return Fetch(static_cast<int>(std::floor(s)), static_cast<int>(std::floor(t)));
    }

    // Texel centres sit at i + 0.5, hence the half-texel shift before the split into index and
    // weight. An s of 3.75 becomes 3.25: texels 3 and 4, with 64 of 256 parts towards texel 4.
    std::uint32_t Bilinear(float s, float t) const {
        const float sx = s - 0.5f;
        const float ty = t - 0.5f;
        const float fx0 = std::floor(sx);
        const float fy0 = std::floor(ty);
        const auto wx = static_cast<std::uint32_t>((sx - fx0) * 256.0f + 0.5f);
        const auto wy = static_cast<std::uint32_t>((ty - fy0) * 256.0f + 0.5f);
        const int x0 = static_cast<int>(fx0);
        const int y0 = static_cast<int>(fy0);
        // Right on a texel centre the other three texels would weigh nothing, so one fetch does.
        if (wx == 0 && wy == 0) {
            return Fetch(x0, y0);
        }
        const std::uint32_t a = Fetch(x0, y0);
        const std::uint32_t b = Fetch(x0 + 1, y0);
        const std::uint32_t c = Fetch(x0, y0 + 1);
        const std::uint32_t d = Fetch(x0 + 1, y0 + 1);
        return MixTexels(MixTexels(a, b, wx), MixTexels(c, d, wx), wy);
    }

private:
    std::uint32_t Fetch(int x, int y) const {
        // Repeat wraps over the whole texture and ignores the uv region. The remainder of a
        // negative index is negative in C++, so -1 in a width of 8 gives -1 and is lifted to 7.
        if (repeat_) {
            x %= width_;
            y %= height_;
            x += x < 0 ? width_ : 0;
            y += y < 0 ? height_ : 0;
        } else {
            // Clamping to the region, not to the texture, keeps bilinear reads at a sprite's edge
            // from picking up whatever lies next to it in the same texture.
            x = std::clamp(x, minX_, maxX_);
            y = std::clamp(y, minY_, maxY_);
        }
        return texels_->at(x, y);
    }

    const PixelBuffer* texels_;
    int width_ = 0;
    int height_ = 0;
    bool repeat_ = false;
    bool bilinear_ = false;
    int minX_ = 0, maxX_ = 0, minY_ = 0, maxY_ = 0;
};

// The pixel indices i with lo <= start + i * step < hi, intersected into [first, last).
inline void NarrowSpan(float start, float step, float lo, float hi, int& first, int& last) {
    // A coordinate that does not move along the row keeps all the pixels or none. The test is
    // written as a negation so that a NaN start empties the span.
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
        // With start 0.5, step 1 and the range [2, 5), a is 1.5 and b is 4.5, so pixels 2, 3 and 4
        // remain, at 2.5, 3.5 and 4.5. Half-open ends give a centre that lies on an edge shared by
        // two rectangles to just one of them.
        from = static_cast<int>(std::ceil(a));
        to = static_cast<int>(std::ceil(b));
    } else {
        // A falling coordinate meets hi first, and the open end changes sides with it. With start
        // 4.5, step -1 and the range [2, 5), b is -0.5 and a is 2.5, so pixels 0, 1 and 2 remain.
        from = static_cast<int>(std::floor(b)) + 1;
        to = static_cast<int>(std::floor(a)) + 1;
    }
    // The result may be crossed, first beyond last; Rasterise treats that as an empty row.
    first = std::max(first, from);
    last = std::min(last, to);
}

}  // namespace

// [SECTION] clip and rasterising ---------------------------------------------------------------------------

struct Painter2D::Span {
    int y;
    // Target columns [x0, x1), already cut to the clip and at least one pixel wide.
    int x0;
    int x1;
    glm::vec2 local;  // local point at the centre of pixel x0
    glm::vec2 step;   // local change from one pixel to the next
};

// Inverts the two axes as a 2 by 2 matrix, then picks the origin that sends the old one to zero.
// Axes (2, 0) and (0, 4) with origin (10, 20) give (0.5, 0), (0, 0.25) and (-5, -5). out must be
// another object than this one, since its axes are written while the source axes are still being
// read.
bool PaintTransform::Inverse(PaintTransform& out) const {
    const float det = Determinant();
    // The negated comparison also catches a NaN determinant. A flattened transform leaves out at
    // its default and returns false, and Rasterise then draws nothing.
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

// The target is held by pointer and not owned, so it must outlive the painter.
Painter2D::Painter2D(PixelBuffer& target) : target_(&target) {
    ResetClip();
}

// Replaces the clip instead of narrowing the current one. The cut to the target is what the
// drawing code relies on when it writes through row pointers unchecked.
void Painter2D::SetClip(const RectInt& clip) {
    clip_ = clip.Intersect({0, 0, target_->width(), target_->height()});
}

void Painter2D::ResetClip() {
    clip_ = {0, 0, target_->width(), target_->height()};
}

// Takes all four corners because under a rotation any of them can be the extreme one. The result
// is cut to the current clip, so a caller that wants the whole extent must open the clip first, as
// DrawNineSlice does.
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
    // One pixel of slack on the far sides: 2.3 to 5.6 gives columns 2 to 6. The box only has to
    // contain the shape, since NarrowSpan makes the exact cut.
    const int x1 = static_cast<int>(std::ceil(hi.x)) + 1;
    const int y1 = static_cast<int>(std::ceil(hi.y)) + 1;
    return RectInt{x0, y0, x1 - x0, y1 - y0}.Intersect(clip_);
}

// Works backwards, from pixel centres to local space, so a rotated shape has no holes. shade runs
// at most once a row, bottom row first, and only for rows that have pixels to draw.
template <class Shade>
void Painter2D::Rasterise(const PaintTransform& toTarget, const Rect& local, Shade&& shade) {
    // Written as negations so that NaN sizes are turned away too. The callbacks and their set-up
    // divide by these sizes, and nothing they computed is used once this returns.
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
    // When local x does not move with the row, every row starts at the same local x: its columns are
    // worked out once (two divisions and two roundings a row were most of a narrow fill's time).
    const bool upright = toLocal.axisY.x == 0;
    int columnsFirst = 0;
    int columnsLast = box.width;
    if (upright) {
        const glm::vec2 start =
            toLocal.Apply({static_cast<float>(box.x) + 0.5f, static_cast<float>(box.y) + 0.5f});
        NarrowSpan(start.x, step.x, local.x, local.xMax(), columnsFirst, columnsLast);
    }
    for (int y = box.y; y < box.yMax(); ++y) {
        const glm::vec2 start =
            toLocal.Apply({static_cast<float>(box.x) + 0.5f, static_cast<float>(y) + 0.5f});
        int first = columnsFirst;
        int last = columnsLast;
        if (!upright) {
            NarrowSpan(start.x, step.x, local.x, local.xMax(), first, last);
        }
        // Local y is narrowed on each row even for an upright shape. Without shear step.y is 0 and
        // this keeps or drops the row as a whole; with it, the span is cut at a slant.
        NarrowSpan(start.y, step.y, local.y, local.yMax(), first, last);
        if (first >= last) {
            continue;
        }
        // The local point is moved on by first steps, since the span starts at x0 and not at the
        // left of the box.
        shade(Span{y, box.x + first, box.x + last, start + static_cast<float>(first) * step, step});
    }
}

// [SECTION] solid fills ------------------------------------------------------------------------------------

void Painter2D::FillRect(const RectInt& rect, Color color) {
    // The rectangle is in target pixels already, so no transform and no centre test are needed,
    // just the cut to the clip.
    const RectInt box = rect.Intersect(clip_);
    const Tint tint = MakeTint(color);
    const Source src = MakeSource(tint.r, tint.g, tint.b, tint.a);
    if (box.empty() || src.alpha == 0) {
        return;
    }
    for (int y = box.y; y < box.yMax(); ++y) {
        BlendSolidRow(target_->row(y) + box.x, static_cast<std::size_t>(box.width), src);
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
    // The wedge is built for every kind of fill, but its emptiness counts only for a radial one;
    // another kind may carry a zero sweep and still has to draw.
    if (masked && radial.empty()) {
        return;
    }
    Rasterise(toTarget, local, [&](const Span& span) {
        std::uint32_t* row = target_->row(span.y);
        if (!masked) {
            BlendSolidRow(row + span.x0, static_cast<std::size_t>(span.x1 - span.x0), src);
            return;
        }
        // p is stepped along with x so that it stays the local point at that pixel's centre, which
        // is what Inside expects.
        glm::vec2 p = span.local;
        for (int x = span.x0; x < span.x1; ++x, p += span.step) {
            if (!masked || radial.Inside(p)) {
                Blend(row[x], src);
            }
        }
    });
}

// [SECTION] textures, transformed --------------------------------------------------------------------------

void Painter2D::DrawTexture(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                            const Rect& uv, Color tintColor, const PaintFill& fill) {
    // Cached recordings depend on this branch: DrawAligned writes through At, while the loop below
    // writes to the target directly. A fill keeps even an upright draw here, as it needs a test
    // for each pixel.
    if (fill.kind == PaintFill::Kind::None && toTarget.AxisAligned()) {
        DrawAligned(toTarget, local, texture, uv, tintColor);
        return;
    }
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
    // Texels per local unit, then the shift that puts local.x on the region's first texel. A uv
    // from 0.25 to 0.75 of 64 texels over local x 10 to 26 gives scale 2 and offset -4, so 10
    // reads at 16 and 26 at 48.
    const glm::vec2 scale{uv.width * texW / local.width, uv.height * texH / local.height};
    const glm::vec2 offset{uv.x * texW - local.x * scale.x, uv.y * texH - local.y * scale.y};
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    Rasterise(toTarget, local, [&](const Span& span) {
        std::uint32_t* row = target_->row(span.y);
        glm::vec2 p = span.local;
        const glm::vec2 st0 = p * scale + offset;
        // The mapping is affine, so one pixel to the right is the same texel step all along the
        // row and no multiplication is needed per pixel.
        const glm::vec2 dst = span.step * scale;
        glm::vec2 st = st0;
        for (int x = span.x0; x < span.x1; ++x, p += span.step, st += dst) {
            if (masked && !radial.Inside(p)) {
                continue;
            }
            const std::uint32_t texel =
                sampler.bilinear() ? sampler.Bilinear(st.x, st.y) : sampler.Point(st.x, st.y);
            // An opaque texel under a white tint would blend to itself, so it is stored without
            // reading the target.
            if (white && (texel >> 24) == 255) {
                row[x] = texel;
                continue;
            }
            Blend(row[x], SourceOf(TintTexel(texel, tint)));
        }
    });
}

// [SECTION] textures, axis-aligned -------------------------------------------------------------------------

namespace {

// Texel index along one axis for a target pixel, wrapped or clamped, with its bilinear weight (0 to 255
// towards the next texel).
struct Tap {
    std::int32_t first;
    std::int32_t second;
    std::uint32_t weight;
};

// Repeat ignores lo and hi and wraps by size: in a size of 8, -1 gives 7 and 9 gives 1. Otherwise
// the index is held in [lo, hi], both ends included.
inline std::int32_t Place(std::int32_t i, std::int32_t lo, std::int32_t hi, std::int32_t size, bool repeat) {
    if (repeat) {
        i %= size;
        return i < 0 ? i + size : i;
    }
    return std::clamp(i, lo, hi);
}

// Does for one axis what Sampler does for a point, so a draw can work out its columns once and
// reuse them on every row. Bilinear at 10.75 gives texels 10 and 11 with weight 64.
inline Tap TapAt(float s, bool bilinear, std::int32_t lo, std::int32_t hi, std::int32_t size, bool repeat) {
    if (!bilinear) {
        const auto i = Place(static_cast<std::int32_t>(std::floor(s)), lo, hi, size, repeat);
        return {i, i, 0};
    }
    s -= 0.5f;
    const float base = std::floor(s);
    auto weight = static_cast<std::uint32_t>((s - base) * 256.0f + 0.5f);
    auto i = static_cast<std::int32_t>(base);
    // A fraction just under 1 rounds to 256. That is the next texel unmixed, and saying so keeps
    // the weight below 256 and lets callers take a weight of 0 as a sign that no mixing is needed.
    if (weight >= 256) {
        ++i;
        weight = 0;
    }
    const std::int32_t a = Place(i, lo, hi, size, repeat);
    const std::int32_t b = Place(i + 1, lo, hi, size, repeat);
    // At a clamped edge both indices can be the same texel, as with 15.75 in a region that ends at
    // 15; a zero weight then spares a mix that would change nothing.
    return {a, b, a == b ? 0u : weight};
}

// Which ways the texels of a region repeat: every row one colour, every column one colour. Large regions
// are not looked at (a photo is neither, and reading it all would cost more than it saves).
void RegionUniformity(const PixelBuffer& texels, int x0, int x1, int y0, int y1, bool& rowsSame,
                      bool& columnsSame) {
    rowsSame = false;
    columnsSame = false;
    // The bounds are inclusive, hence the + 1. A region of 128 by 128 is still examined; anything
    // with more texels leaves both answers false, which only means the general sampling route is
    // taken.
    if ((x1 - x0 + 1) * (y1 - y0 + 1) > 16384) {
        return;
    }
    // Each row is compared with its own first texel, so rows may differ from one another: a
    // vertical gradient passes here and fails the column test, a horizontal one the other way
    // round. Passing both means one colour.
    rowsSame = true;
    for (int y = y0; y <= y1 && rowsSame; ++y) {
        const std::uint32_t* row = texels.row(y);
        for (int x = x0 + 1; x <= x1; ++x) {
            if (row[x] != row[x0]) {
                rowsSame = false;
                break;
            }
        }
    }
    columnsSame = true;
    const std::uint32_t* first = texels.row(y0);
    for (int y = y0 + 1; y <= y1 && columnsSame; ++y) {
        const std::uint32_t* row = texels.row(y);
        for (int x = x0; x <= x1; ++x) {
            if (row[x] != first[x]) {
                columnsSame = false;
                break;
            }
        }
    }
}

}  // namespace

void Painter2D::Uniformity(const PixelBuffer& texels, int x0, int x1, int y0, int y1, bool& rowsSame,
                           bool& columnsSame) {
    // The same few sprite regions come again and again in one frame (every row's panel, every piece of an
    // occluded backdrop), and their texels cannot change while a painter draws.
    for (const UniformityMemo& memo : uniformity_) {
        // The buffer's address stands for its content here, so a match is only right while the
        // same texels stay at that address.
        if (memo.texels == &texels && memo.x0 == x0 && memo.x1 == x1 && memo.y0 == y0 && memo.y1 == y1) {
            rowsSame = memo.rowsSame;
            columnsSame = memo.columnsSame;
            return;
        }
    }
    RegionUniformity(texels, x0, x1, y0, y1, rowsSame, columnsSame);
    // The memo is searched from end to end, so it is kept to 32 regions; new ones go to the back,
    // which makes the one dropped the oldest.
    if (uniformity_.size() >= 32) {
        uniformity_.erase(uniformity_.begin());
    }
    uniformity_.push_back({&texels, x0, x1, y0, y1, rowsSame, columnsSame});
}

namespace {

// What a draw reads besides its texture: where it goes, its rectangle, its tint and the target's size.
void AddPlacement(PaintCache::Key& key, const PaintTransform& toTarget, const Rect& local, Color tint,
                  const PixelBuffer& target) {
    for (float v :
         {toTarget.axisX.x, toTarget.axisX.y, toTarget.axisY.x, toTarget.axisY.y, toTarget.origin.x,
          toTarget.origin.y, local.x, local.y, local.width, local.height, tint.r, tint.g, tint.b, tint.a}) {
        key.Add(v);
    }
    // The target's size counts because the kept box is cut to the target's edges. The clip is left
    // out on purpose: a recording ignores it and each replay applies it, so one entry serves any
    // clip.
    key.Add(static_cast<std::uint32_t>(target.width()));
    key.Add(static_cast<std::uint32_t>(target.height()));
}

void AddRect(PaintCache::Key& key, const Rect& rect) {
    for (float v : {rect.x, rect.y, rect.width, rect.height}) {
        key.Add(v);
    }
}

}  // namespace

// Where a draw puts target pixel (x, y). While recording it is a place in the entry's samples:
// with a box at (100, 50), pixel (103, 52) is row 2, column 3. The pixel must lie in that box,
// which holds because Cached makes the box the clip.
std::uint32_t* Painter2D::At(int x, int y) {
    if (record_ != nullptr) {
        return record_->samples.row(y - record_->box.y) + (x - record_->box.x);
    }
    return target_->row(y) + x;
}

// Returns true when the draw is on the target, and false when the caller must draw it itself. draw
// has to go through DrawAligned, so that its pixels reach the samples and its boxes reach
// recorded_.
template <class Draw>
bool Painter2D::Cached(const PaintCache::Key& key, const RectInt& whole, Draw&& draw) {
    PaintCache::Entry* entry = cache_->Find(key, whole);
    if (entry == nullptr) {
        return false;
    }
    if (!entry->recorded) {
        // Recorded under the full box, not the caller's clip, or a later frame with a wider clip
        // would replay a draw with parts cut off. The clip is put back before the replay needs it.
        const RectInt clip = clip_;
        clip_ = whole;
        // While this is set, the draws inside do not look in the cache themselves, so they neither
        // recurse nor disturb the map that entry points into.
        record_ = entry;
        recorded_.clear();
        draw();
        record_ = nullptr;
        clip_ = clip;
        // Samples stand for one blend a pixel: parts that share a pixel blend twice there, so such a draw
        // is drawn afresh every time.
        for (std::size_t i = 0; i < recorded_.size(); ++i) {
            for (std::size_t j = i + 1; j < recorded_.size(); ++j) {
                if (!recorded_[i].Intersect(recorded_[j]).empty()) {
                    // Nothing has reached the target yet, so returning false lets the caller draw
                    // it normally. The mark stays on the entry, so that later frames do not record
                    // it again.
                    entry->refused = true;
                    entry->samples.Release();
                    return false;
                }
            }
        }
        // Must come before the replay, which finds its samples through the sorted rows. A draw
        // just recorded goes on to the same replay as one from an earlier frame.
        PaintCache::Seal(*entry);
    }
    const RectInt box = whole.Intersect(clip_);
    for (int y = box.y; y < box.yMax(); ++y) {
        const PaintCache::Row& row = entry->rows[static_cast<std::size_t>(y - whole.y)];
        const std::uint32_t* samples = entry->samples.row(row.sample);
        std::uint32_t* pixels = target_->row(y);
        // Columns of the box, cut to the clip.
        auto put = [&](int from, int to, bool opaque) {
            // The run is moved to target columns and cut, and the source follows the cut: with the
            // box at 100, a run from column 4 and a clip starting at 110, reading begins at sample
            // 10.
            from = std::max(from + whole.x, box.x);
            to = std::min(to + whole.x, box.xMax());
            if (from >= to) {
                return;
            }
            const std::uint32_t* src = samples + (from - whole.x);
            if (opaque) {
                std::copy(src, src + (to - from), pixels + from);
                return;
            }
            BlendPixelRow(pixels + from, src, static_cast<std::size_t>(to - from));
        };
        // With first 2, solid run [5, 20) and last 23, columns 2 to 4 are blended, 5 to 19 copied
        // and 20 to 22 blended. The clear ends are not touched.
        put(row.first, row.solidFirst, false);
        put(row.solidFirst, row.solidLast, true);
        put(row.solidLast, row.last, false);
    }
    return true;
}

// Draws by one of three routes: a plain fill for a single colour, texel rows read straight at the
// sprite's own size, or samples built from column and row taps. It reads just the diagonal of the
// transform, so the axes must not be rotated or sheared. While record_ is set, all three store
// unblended colours.
void Painter2D::DrawAligned(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                            const Rect& uv, Color tintColor) {
    const PixelBuffer& texels = texture.texels();
    const Tint tint = MakeTint(tintColor);
    const int width = texels.width();
    const int height = texels.height();
    if (width <= 0 || height <= 0 || tint.a == 0 || !(local.width > 0) || !(local.height > 0)) {
        return;
    }
    const float px0 = toTarget.origin.x + local.x * toTarget.axisX.x;
    const float px1 = toTarget.origin.x + local.xMax() * toTarget.axisX.x;
    const float py0 = toTarget.origin.y + local.y * toTarget.axisY.y;
    const float py1 = toTarget.origin.y + local.yMax() * toTarget.axisY.y;
    if (!std::isfinite(px0) || !std::isfinite(px1) || !std::isfinite(py0) || !std::isfinite(py1)) {
        return;
    }
    const float limit = 1 << 24;
    auto firstInside = [&](float edge) {
        // The first pixel whose centre is at or past the edge: 10.5 gives 10 and 10.6 gives 11.
        // Two rectangles that meet at the same edge value therefore leave no gap and share no
        // pixel.
        return static_cast<int>(std::ceil(std::clamp(edge, -limit, limit) - 0.5f));
    };
    const RectInt unclipped{firstInside(px0), firstInside(py0), firstInside(px1) - firstInside(px0),
                            firstInside(py1) - firstInside(py0)};
    const RectInt box = unclipped.Intersect(clip_);
    if (box.empty()) {
        return;
    }
    // Noted before any route can return, so that Cached can test every part that writes pixels for
    // overlap.
    if (record_ != nullptr) {
        recorded_.push_back(box);
    }
    const bool bilinear = texture.filterMode() == FilterMode::Bilinear;
    const bool repeat = texture.wrapMode() == TextureWrapMode::Repeat;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // The same inclusive region, with the same tolerance, that Sampler works out.
    const int rx0 = std::clamp(static_cast<int>(std::floor(uv.x * w + 1e-3f)), 0, width - 1);
    const int rx1 = std::clamp(static_cast<int>(std::ceil(uv.xMax() * w - 1e-3f)) - 1, rx0, width - 1);
    const int ry0 = std::clamp(static_cast<int>(std::floor(uv.y * h + 1e-3f)), 0, height - 1);
    const int ry1 = std::clamp(static_cast<int>(std::ceil(uv.yMax() * h - 1e-3f)) - 1, ry0, height - 1);
    // Texels per target pixel. A box that is not empty means the edges are apart, so neither
    // division is by zero.
    const float ds = uv.width * w / (px1 - px0);
    const float dt = uv.height * h / (py1 - py0);

    const auto n = static_cast<std::size_t>(box.width);
    bool rowsSame = false;
    bool columnsSame = false;
    // A repeating texture can be read outside the uv region, so what holds within the region
    // proves nothing and both flags stay false.
    if (!repeat) {
        Uniformity(texels, rx0, rx1, ry0, ry1, rowsSame, columnsSame);
    }
    const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
    if (rowsSame && columnsSame) {
        // One colour throughout (a panel's middle): filtering changes nothing, so fill.
        std::uint32_t texel = texels.at(rx0, ry0);
        if (!white) {
            texel = TintTexel(texel, tint);
        }
        const Source src = SourceOf(texel);
        for (int y = box.y; y < box.yMax(); ++y) {
            if (record_ != nullptr) {
                // A recording keeps the colour itself; blending it here would mix it with the
                // samples, and the replay would blend it again.
                FillWords(At(box.x, y), n, texel);
                continue;
            }
            BlendSolidRow(target_->row(y) + box.x, n, src);
        }
        return;
    }
    columns_.resize(n * 3);
    bool anyWeight = false;
    // Columns one texel apart from a first one: the texel row can be read straight, unfiltered. A sprite
    // drawn at its own size is known to be so without tapping every column.
    auto columnAt = [&](std::size_t c) {
        // The distance is taken from the unclipped edge px0, so a draw cut by the clip still reads
        // the right texels. With px0 and box.x at 10, ds 0.5 and the region starting at texel 8,
        // column 3 reads at 9.75.
        return TapAt(uv.x * w + (static_cast<float>(box.x + static_cast<int>(c)) + 0.5f - px0) * ds, bilinear,
                     rx0, rx1, width, repeat);
    };
    const Tap firstColumn = columnAt(0);
    const Tap lastColumn = columnAt(n - 1);
    // The last index also proves that no wrap or clamp happened on the way: 16 columns from texel
    // 4 must end at 19, and in a repeating width of 16 they would end at 3. The tint must be white
    // because this route copies texels as they are.
    const bool straight = white && !rowsSame && ds == 1 && firstColumn.weight == 0 &&
                          lastColumn.weight == 0 &&
                          lastColumn.first == firstColumn.first + static_cast<std::int32_t>(n) - 1;
    if (cache_ != nullptr && record_ == nullptr) {
        // Kept, a resampled sprite costs no resampling, and any sprite's opaque middle is copied.
        PaintCache::Key key;
        // Tells a plain texture draw, 1, from a nine-slice, 2, so that the two cannot share an
        // entry.
        key.Add(std::uint32_t{1});
        AddPlacement(key, toTarget, local, tintColor, *target_);
        key.Add(texture);
        AddRect(key, uv);
        // Cut to the target but not to the clip, so the samples fit any clip while a sprite larger
        // than the target keeps only what could show.
        const RectInt whole = unclipped.Intersect({0, 0, target_->width(), target_->height()});
        if (Cached(key, whole, [&] { DrawAligned(toTarget, local, texture, uv, tintColor); })) {
            return;
        }
    }
    // The scratch is filled only from here on, because a recording in Cached runs this method
    // again and overwrites it. These start crossed, so that the first column sets both.
    std::int32_t lowest = width;
    std::int32_t highest = 0;
    if (straight) {
        columns_[0] = firstColumn.first;
        lowest = firstColumn.first;
        highest = lastColumn.first;
    }
    for (std::size_t c = 0; c < n && !straight; ++c) {
        const float s = uv.x * w + (static_cast<float>(box.x + static_cast<int>(c)) + 0.5f - px0) * ds;
        const Tap tap = TapAt(s, bilinear, rx0, rx1, width, repeat);
        columns_[c * 3] = tap.first;
        columns_[c * 3 + 1] = tap.second;
        columns_[c * 3 + 2] = static_cast<std::int32_t>(tap.weight);
        anyWeight = anyWeight || tap.weight != 0;
        lowest = std::min({lowest, tap.first, tap.second});
        highest = std::max({highest, tap.first, tap.second});
    }
    samples_.resize(n);
    // Only the texel columns between the lowest and highest read are mixed, not the full width of
    // the texture.
    mixed_.resize(static_cast<std::size_t>(std::max(0, highest - lowest + 1)));
    // Placed indices are not negative, so this matches no row and the first one is always sampled.
    Tap last{-1, -1, 0};
    bool opaque = false;
    for (int y = box.y; y < box.yMax(); ++y) {
        Tap tap =
            TapAt(uv.y * h + (static_cast<float>(y) + 0.5f - py0) * dt, bilinear, ry0, ry1, height, repeat);
        if (columnsSame) {
            // Every texel row reads the same: one row of samples serves the whole draw.
            tap = {ry0, ry0, 0};
        }
        std::uint32_t* row = At(box.x, y);
        // An enlarged sprite reads the same texels for several target rows: at four times its size
        // with point sampling, about one row in four is sampled and the rest reuse samples_.
        const bool fresh = tap.first != last.first || tap.second != last.second || tap.weight != last.weight;
        last = tap;
        // The texel row between the two rows read, mixed once for every column.
        const std::uint32_t* source = texels.row(tap.first);
        if (tap.weight != 0 && fresh && !rowsSame) {
            MixRows(source + lowest, texels.row(tap.second) + lowest, mixed_.size(), tap.weight,
                    mixed_.data());
        }
        if (tap.weight != 0 && !rowsSame) {
            // mixed_ starts at texel column lowest; moving the pointer back by that much lets the
            // code below index it by texel column, just like a real texel row.
            source = mixed_.data() - lowest;
        }
        if (straight) {
            if (record_ != nullptr) {
                std::copy(source + columns_[0], source + columns_[0] + n, row);
                continue;
            }
            BlendPixelRow(row, source + columns_[0], n);
            continue;
        }
        if (fresh) {
            opaque = true;
            // A row of one colour needs one sample, which is then spread over the width.
            const std::size_t count = rowsSame ? 1 : n;
            for (std::size_t c = 0; c < count; ++c) {
                std::uint32_t texel = source[columns_[c * 3]];
                if (anyWeight) {
                    texel = MixTexels(texel, source[columns_[c * 3 + 1]],
                                      static_cast<std::uint32_t>(columns_[c * 3 + 2]));
                }
                // The row mix above was skipped for such rows, so the step between the two texel
                // rows is made here, for the single sample.
                if (rowsSame && tap.weight != 0) {
                    texel = MixTexels(texel, texels.row(tap.second)[columns_[c * 3]], tap.weight);
                }
                if (!white) {
                    texel = TintTexel(texel, tint);
                }
                samples_[c] = texel;
                opaque = opaque && (texel >> 24) == 255;
            }
            if (rowsSame) {
                std::fill(samples_.begin() + 1, samples_.end(), samples_[0]);
            }
        }
        // opaque still describes samples_ on rows that reuse them. A recording copies whatever the
        // alpha is, since the blend belongs to the replay.
        if (opaque || record_ != nullptr) {
            std::copy(samples_.begin(), samples_.end(), row);
            continue;
        }
        BlendPixelRow(row, samples_.data(), n);
    }
}

// [SECTION] nine-slice -------------------------------------------------------------------------------------

void Painter2D::DrawNineSlice(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                              const Rect& texels, glm::vec4 borderTexels, glm::vec4 borderLocal, Color tint,
                              bool fillCenter) {
    // Only upright slices can be kept, as parts under a rotation are drawn straight to the target
    // and would leave the entry empty.
    if (cache_ != nullptr && record_ == nullptr && toTarget.AxisAligned()) {
        // Nine parts cost nine set-ups a row; kept, the whole slice is one copy a row.
        PaintCache::Key key;
        key.Add(std::uint32_t{2});
        AddPlacement(key, toTarget, local, tint, *target_);
        key.Add(texture);
        AddRect(key, texels);
        for (float v : {borderTexels.x, borderTexels.y, borderTexels.z, borderTexels.w, borderLocal.x,
                        borderLocal.y, borderLocal.z, borderLocal.w}) {
            key.Add(v);
        }
        key.Add(std::uint32_t{fillCenter ? 1u : 0u});
        const RectInt clip = clip_;
        // Bounds cuts to the clip, so the clip is opened for it, or the box would depend on a clip
        // the key does not contain. It is restored before Cached, which replays under it.
        ResetClip();
        const RectInt whole = Bounds(toTarget, local);
        clip_ = clip;
        if (Cached(key, whole, [&] {
                DrawNineSliceParts(toTarget, local, texture, texels, borderTexels, borderLocal, tint,
                                   fillCenter);
            })) {
            return;
        }
    }
    // Also reached when Cached declines, as on the first time a key comes.
    DrawNineSliceParts(toTarget, local, texture, texels, borderTexels, borderLocal, tint, fillCenter);
}

void Painter2D::DrawNineSliceParts(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                                   const Rect& texels, glm::vec4 borderTexels, glm::vec4 borderLocal,
                                   Color tint, bool fillCenter) {
    if (!(local.width > 0) || !(local.height > 0)) {
        return;
    }
    // Borders that do not fit shrink in proportion, as a button squeezed smaller than its corners.
    const float across = borderLocal.x + borderLocal.z;
    const float up = borderLocal.y + borderLocal.w;
    // Borders of 16 and 16 in a width of 20 are scaled by 20 / 32 to 10 each. The texel borders
    // stay as they are, so the corners are squeezed, not cropped, and the middle has no width
    // left.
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
    // Cut lines that pair with xs one to one: column i shows us[i] to us[i + 1] between xs[i] and
    // xs[i + 1].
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
            // A border of zero, or a middle squeezed away, leaves a part with no area, or by
            // rounding slightly less than none; it has nothing to show.
            if (part.width <= 0 || part.height <= 0) {
                continue;
            }
            // Each part passes its own uv rectangle, so on a clamped texture the filtering stops
            // at the slice lines and a stretched middle takes no colour from the corners.
            DrawTexture(toTarget, part, texture, partUv, tint);
        }
    }
}

// [SECTION] coverage (glyphs) ------------------------------------------------------------------------------

void Painter2D::BlitCoverage(const CoverageView& coverage, int x, int top, Color color) {
    const Tint tint = MakeTint(color);
    if (coverage.pixels == nullptr || tint.a == 0) {
        return;
    }
    // top is the target row of the glyph's first coverage row, and target rows run upwards: a top
    // of 20 with height 8 covers rows 13 to 20.
    const RectInt box =
        RectInt{x, top - coverage.height + 1, coverage.width, coverage.height}.Intersect(clip_);
    if (box.empty()) {
        return;
    }
    for (int y = box.y; y < box.yMax(); ++y) {
        // Row top reads coverage row 0, and each row below it one further on. Measured from top,
        // not from the clipped box, so a glyph cut by the clip keeps its place, as box.x - x does
        // for columns.
        const std::uint8_t* src = coverage.pixels + static_cast<std::ptrdiff_t>(top - y) * coverage.stride;
        BlendCoverageRow(target_->row(y) + box.x, src + (box.x - x), static_cast<std::size_t>(box.width),
                         tint);
    }
}

// The transformed counterpart of BlitCoverage: each pixel takes the one coverage value under its
// centre, unfiltered.
void Painter2D::DrawCoverage(const PaintTransform& toTarget, const Rect& local, const CoverageView& coverage,
                             Color color) {
    const Tint tint = MakeTint(color);
    if (coverage.pixels == nullptr || coverage.width <= 0 || coverage.height <= 0 || tint.a == 0) {
        return;
    }
    // Two channels share a word so that one multiplication by alpha scales both. The low product
    // is at most 255 * 255 = 65025, which stays below bit 16 and does not spill into the upper
    // channel.
    const std::uint32_t rb = tint.r | (tint.b << 16);
    const std::uint32_t ga = tint.g | (255u << 16);
    const std::uint32_t opaque = PackRgba8(tint.r, tint.g, tint.b, 255);
    const glm::vec2 scale{static_cast<float>(coverage.width) / local.width,
                          static_cast<float>(coverage.height) / local.height};
    Rasterise(toTarget, local, [&](const Span& span) {
        std::uint32_t* row = target_->row(span.y);
        glm::vec2 p = span.local;
        for (int x = span.x0; x < span.x1; ++x, p += span.step) {
            // The centre lies inside the rectangle, but rounding can still put the product on the
            // far edge, one past the last column, so the index is clamped.
            const int cx = std::clamp(static_cast<int>((p.x - local.x) * scale.x), 0, coverage.width - 1);
            // Coverage rows run top down; local y runs up.
            const int cy =
                std::clamp(static_cast<int>((local.yMax() - p.y) * scale.y), 0, coverage.height - 1);
            const std::uint32_t cover =
                coverage.pixels[static_cast<std::ptrdiff_t>(cy) * coverage.stride + cx];
            if (cover == 0) {
                continue;
            }
            // Coverage and tint alpha multiply: 128 under an alpha of 128 gives 64. The result
            // scales the packed colour as well, so the source is premultiplied.
            const std::uint32_t a = Div255(cover * tint.a);
            Blend(row[x], Source{rb * a, ga * a, a, opaque});
        }
    });
}

}  // namespace kiln
