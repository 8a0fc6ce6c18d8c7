#pragma once

#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/math/Rect.h"
#include "engine/render/Color.h"
#include "engine/render/PaintCache.h"
#include "engine/render/PixelBuffer.h"
#include "engine/render/RectInt.h"
#include "engine/render/Texture.h"

namespace kiln {

// An affine map from a flat local space onto target pixels: p' = origin + p.x * axisX + p.y * axisY.
struct PaintTransform {
    glm::vec2 axisX{1, 0};
    glm::vec2 axisY{0, 1};
    glm::vec2 origin{0, 0};

    glm::vec2 Apply(glm::vec2 p) const { return origin + p.x * axisX + p.y * axisY; }
    glm::vec2 ApplyVector(glm::vec2 v) const { return v.x * axisX + v.y * axisY; }
    // this after inner: first inner, then this.
    PaintTransform Then(const PaintTransform& inner) const {
        return {ApplyVector(inner.axisX), ApplyVector(inner.axisY), Apply(inner.origin)};
    }
    float Determinant() const { return axisX.x * axisY.y - axisX.y * axisY.x; }
    // False (and identity) when the map squashes the plane to a line or a point.
    bool Inverse(PaintTransform& out) const;
    // Neither rotated nor sheared nor mirrored.
    bool AxisAligned() const { return axisX.y == 0 && axisY.x == 0 && axisX.x > 0 && axisY.y > 0; }

    static PaintTransform Translation(glm::vec2 offset) { return {{1, 0}, {0, 1}, offset}; }
    static PaintTransform Scaling(glm::vec2 scale) { return {{scale.x, 0}, {0, scale.y}, {0, 0}}; }
};

// An 8-bit coverage bitmap (a glyph), rows from the top down as rasterisers make them.
struct CoverageView {
    const std::uint8_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;  // bytes from one row to the next
};

// How a filled image hides part of its rectangle. Amounts run 0 to 1; angles in radians, counter-clockwise
// from +x in the rectangle's normalised space (0..1 on both axes).
struct PaintFill {
    enum class Kind { None, Radial };
    Kind kind = Kind::None;
    glm::vec2 center{0.5f, 0.5f};
    float startAngle = 0;
    float sweep = 0;  // signed: negative runs clockwise
};

// The 2D pixel work of the interface: rectangles, textures, nine-slices, fills and glyphs drawn into an
// RGBA8 image (rows bottom first, y up), blended over what is there with straight alpha and cut to a
// clip rectangle. A pixel belongs to a shape when its centre lies inside it (left and bottom edges in,
// right and top edges out), so edges never blend and shapes that share an edge never overlap.
// All arithmetic after the pixel coverage test is integer, so pictures are the same on every run. A painter
// lives for one frame's drawing: it remembers what it learnt of the textures it read until then.
class Painter2D {
public:
    explicit Painter2D(PixelBuffer& target);

    PixelBuffer& target() const { return *target_; }
    // Cut to the target; an empty clip draws nothing.
    void SetClip(const RectInt& clip);
    void ResetClip();
    const RectInt& clip() const { return clip_; }

    // Where resampled sprite draws are kept between frames (null: every draw is worked out afresh). The
    // pixels come out the same either way.
    void SetCache(PaintCache* cache) { cache_ = cache; }

    // Pixels outside the target are cut.
    void FillRect(const RectInt& rect, Color color);
    // A local rectangle through the transform, in one colour.
    void FillQuad(const PaintTransform& toTarget, const Rect& local, Color color);
    // `uv` (0 to 1 across the texture, y up) is spread over the local rectangle. Clamp-mode textures keep
    // their samples inside `uv`, so a sprite cut from a sheet never bleeds in its neighbours.
    void DrawTexture(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                     const Rect& uv, Color tint, const PaintFill& fill = {});
    // The same with a solid colour where a texture would be: the fill still applies.
    void FillQuad(const PaintTransform& toTarget, const Rect& local, Color color, const PaintFill& fill);
    // Nine parts: the corners keep their size, the edges stretch along one axis, the centre along both.
    // borderTexels and borderLocal are left, bottom, right, top; local borders wider than the rectangle are
    // scaled down together.
    void DrawNineSlice(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                       const Rect& texels, glm::vec4 borderTexels, glm::vec4 borderLocal, Color tint,
                       bool fillCenter = true);
    // Glyph coverage tinted by the colour, its top-left pixel at (x, top) and rows going down.
    void BlitCoverage(const CoverageView& coverage, int x, int top, Color color);
    // Coverage stretched over a local rectangle through any transform (rotated text), sampled at pixel
    // centres.
    void DrawCoverage(const PaintTransform& toTarget, const Rect& local, const CoverageView& coverage,
                      Color color);

    // Whole pixels the transform of a local rectangle touches, cut to the clip.
    RectInt Bounds(const PaintTransform& toTarget, const Rect& local) const;

private:
    struct Span;
    template <class Shade>
    void Rasterise(const PaintTransform& toTarget, const Rect& local, Shade&& shade);
    // Neither turned nor filled: texel columns are worked out once per draw, and a row of samples is
    // reused by every target row that reads the same texel rows.
    void DrawAligned(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                     const Rect& uv, Color tint);
    void DrawNineSliceParts(const PaintTransform& toTarget, const Rect& local, const Texture& texture,
                            const Rect& texels, glm::vec4 borderTexels, glm::vec4 borderLocal, Color tint,
                            bool fillCenter);
    // Replays a kept draw cut to the clip, recording it first when it is new (draw() then writes samples
    // through At); false when the cache will not keep it and the caller draws.
    template <class Draw>
    bool Cached(const PaintCache::Key& key, const RectInt& whole, Draw&& draw);
    // Target pixel (x, y), or while recording the sample kept for it.
    std::uint32_t* At(int x, int y);

    struct UniformityMemo {
        const PixelBuffer* texels;
        int x0, x1, y0, y1;
        bool rowsSame;
        bool columnsSame;
    };
    void Uniformity(const PixelBuffer& texels, int x0, int x1, int y0, int y1, bool& rowsSame,
                    bool& columnsSame);

    PixelBuffer* target_;
    RectInt clip_;
    PaintCache* cache_ = nullptr;
    // While a draw is recorded: the entry written instead of the target, and the boxes its parts drew.
    PaintCache::Entry* record_ = nullptr;
    std::vector<RectInt> recorded_;
    std::vector<UniformityMemo> uniformity_;
    // Scratch of DrawAligned, kept to spare allocations.
    std::vector<std::int32_t> columns_;
    std::vector<std::uint32_t> samples_;
    std::vector<std::uint32_t> mixed_;
};

}  // namespace kiln
