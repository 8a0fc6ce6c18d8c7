/*
 * Fills and stretches pixel rectangles, clipping each rectangle to its buffer first and then
 * working row by row on what is left. Stretch uses the clipped rectangle only to choose which
 * target pixels to write; source positions are measured from the unclipped one, so a picture
 * hanging over an edge is cut off there, not squeezed.
 */
#include "engine/render/ImageOps.h"

#include <algorithm>
#include <cmath>

namespace kiln::image_ops {

void FillRect(PixelBuffer& image, const RectInt& rect, std::uint32_t pixel) {
    const RectInt r = rect.Intersect(RectInt{0, 0, image.width(), image.height()});
    if (r.empty()) {
        return;
    }
    if (r == RectInt{0, 0, image.width(), image.height()}) {
        image.Fill(pixel);
        return;
    }
    for (int y = r.y; y < r.yMax(); ++y) {
        FillWords(image.row(y) + r.x, static_cast<std::size_t>(r.width), pixel);
    }
}

void FillRect(std::vector<float>& depth, int width, const RectInt& rect, float value) {
    if (width <= 0) {
        return;
    }
    // Whole rows only: 10 floats at width 4 make 2 rows, and the last 2 floats are left alone.
    const int height = static_cast<int>(depth.size() / static_cast<std::size_t>(width));
    const RectInt r = rect.Intersect(RectInt{0, 0, width, height});
    // Full-width rows lie end to end in memory, so one fill covers them all.
    if (r.x == 0 && r.width == width) {
        FillFloats(depth.data() + static_cast<std::size_t>(r.y) * static_cast<std::size_t>(width),
                   static_cast<std::size_t>(r.width) * static_cast<std::size_t>(r.height), value);
        return;
    }
    for (int y = r.y; y < r.yMax(); ++y) {
        FillFloats(depth.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(r.x),
                   static_cast<std::size_t>(r.width), value);
    }
}

void Stretch(const PixelBuffer& source, bool bilinear, PixelBuffer& target, const RectInt& rect) {
    const RectInt r = rect.Intersect(RectInt{0, 0, target.width(), target.height()});
    if (r.empty() || source.empty() || rect.empty()) {
        return;
    }
    const int sw = source.width();
    const int sh = source.height();
    // At equal size each pixel is copied unscaled. With rect.x at -3 the visible part starts at
    // target column 0 and reads from source column 3.
    if (sw == rect.width && sh == rect.height) {
        for (int y = r.y; y < r.yMax(); ++y) {
            const std::uint32_t* from = source.row(y - rect.y) + (r.x - rect.x);
            std::copy(from, from + r.width, target.row(y) + r.x);
        }
        return;
    }
    const float scaleX = static_cast<float>(sw) / static_cast<float>(rect.width);
    const float scaleY = static_cast<float>(sh) / static_cast<float>(rect.height);
    if (!bilinear) {
        // Source columns are the same for every row, so they are worked out once. Shrinking 4
        // texels to 2 pixels gives scale 2, centres 1.0 and 3.0, and so columns 1 and 3.
        std::vector<int> columns(static_cast<std::size_t>(r.width));
        for (int x = 0; x < r.width; ++x) {
            const float u = (static_cast<float>(r.x - rect.x + x) + 0.5f) * scaleX;
            columns[static_cast<std::size_t>(x)] = std::min(sw - 1, static_cast<int>(u));
        }
        for (int y = r.y; y < r.yMax(); ++y) {
            const float v = (static_cast<float>(y - rect.y) + 0.5f) * scaleY;
            const std::uint32_t* from = source.row(std::min(sh - 1, static_cast<int>(v)));
            std::uint32_t* to = target.row(y) + r.x;
            for (int x = 0; x < r.width; ++x) {
                to[x] = from[columns[static_cast<std::size_t>(x)]];
            }
        }
        return;
    }
    struct Tap {
        int i0;
        int i1;
        std::uint32_t weight;
    };
    // Texel i has its centre at i + 0.5, hence the half taken off; the clamp repeats the edge
    // texel beyond the outer centres. Widening 2 texels to 4 pixels puts pixel 1 at 0.75, so t is
    // 0.25 and texels 0 and 1 blend with weight 64.
    auto tap = [](float position, int size) {
        const float t = std::clamp(position - 0.5f, 0.0f, static_cast<float>(size - 1));
        const int i0 = static_cast<int>(t);
        const int i1 = std::min(i0 + 1, size - 1);
        return Tap{i0, i1, static_cast<std::uint32_t>((t - static_cast<float>(i0)) * 256.0f)};
    };
    std::vector<Tap> columns(static_cast<std::size_t>(r.width));
    for (int x = 0; x < r.width; ++x) {
        columns[static_cast<std::size_t>(x)] =
            tap((static_cast<float>(r.x - rect.x + x) + 0.5f) * scaleX, sw);
    }
    for (int y = r.y; y < r.yMax(); ++y) {
        const Tap row = tap((static_cast<float>(y - rect.y) + 0.5f) * scaleY, sh);
        const std::uint32_t* a = source.row(row.i0);
        const std::uint32_t* b = source.row(row.i1);
        std::uint32_t* to = target.row(y) + r.x;
        for (int x = 0; x < r.width; ++x) {
            const Tap& c = columns[static_cast<std::size_t>(x)];
            to[x] = Lerp8(Lerp8(a[c.i0], a[c.i1], c.weight), Lerp8(b[c.i0], b[c.i1], c.weight), row.weight);
        }
    }
}

}  // namespace kiln::image_ops
