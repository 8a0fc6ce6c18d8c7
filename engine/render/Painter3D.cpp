/*
 * Draws a flat picture by working backwards from target pixels to the picture. The map from the
 * picture's plane to pixels is built as a 3x3 matrix and inverted, then each pixel centre in a
 * bounding box is taken through the inverse to its place (u, v) on the picture. Pixels that land
 * inside it, lie in front of the camera and pass the depth test get a bilinear sample blended over
 * the colour buffer. Depth is read but not written, and nothing is kept between calls.
 */
#include "engine/render/Painter3D.h"

#include "engine/render/detail/PixelRows.h"
#include "engine/render/detail/TexelLanes.h"

#include <algorithm>
#include <cmath>

#include <glm/mat3x3.hpp>
#include <glm/matrix.hpp>

namespace kiln {

namespace {

constexpr auto Mix = texel::MixTexels;

// s and t are in texels, with texel centres at halves, hence the shift by 0.5. Clamping repeats
// the edge texels outwards. In a picture 4 wide, s = 2.25 gives x = 1.75: columns 1 and 2 with wx
// = 192 of 256.
std::uint32_t Sample(const PixelBuffer& picture, float s, float t) {
    const float x = std::clamp(s - 0.5f, 0.0f, static_cast<float>(picture.width() - 1));
    const float y = std::clamp(t - 0.5f, 0.0f, static_cast<float>(picture.height() - 1));
    const int x0 = static_cast<int>(x);
    const int y0 = static_cast<int>(y);
    const int x1 = std::min(x0 + 1, picture.width() - 1);
    const int y1 = std::min(y0 + 1, picture.height() - 1);
    const auto wx = static_cast<std::uint32_t>((x - static_cast<float>(x0)) * 256.0f);
    const auto wy = static_cast<std::uint32_t>((y - static_cast<float>(y0)) * 256.0f);
    const std::uint32_t top = Mix(picture.at(x0, y0), picture.at(x1, y0), wx);
    const std::uint32_t bottom = Mix(picture.at(x0, y1), picture.at(x1, y1), wx);
    return Mix(top, bottom, wy);
}

}  // namespace

void Painter3D::DrawPicture(const RasterTarget& target, const glm::mat4& worldToClip,
                            const std::array<glm::vec3, 4>& corners, const PixelBuffer& picture) {
    if (target.color == nullptr || picture.empty() || target.viewport.empty()) {
        return;
    }
    // The picture's plane: p(u, v) = lower-left + u * across + v * up, u and v from 0 to 1, in clip space.
    const glm::vec4 origin = worldToClip * glm::vec4(corners[0], 1);
    // Edges are directions, so they take 0 as fourth component and the matrix's translation stays
    // out of them. Three corners fix the plane; corners[2] counts only towards the bounding box.
    const glm::vec4 across = worldToClip * glm::vec4(corners[3] - corners[0], 0);
    const glm::vec4 up = worldToClip * glm::vec4(corners[1] - corners[0], 0);
    // Clip space to target pixels, times w.
    const RectInt& vp = target.viewport;
    const float hw = static_cast<float>(vp.width) * 0.5f;
    const float hh = static_cast<float>(vp.height) * 0.5f;
    // glm takes columns, so the last one holds the viewport's centre. With vp.x = 0 and a width of
    // 200, x / w = 0.5 lands on pixel 150.
    const glm::mat3 toPixels(glm::vec3(hw, 0, 0), glm::vec3(0, hh, 0),
                             glm::vec3(static_cast<float>(vp.x) + hw, static_cast<float>(vp.y) + hh, 1));
    // Clip z is left out to keep the map square and invertible; depth is worked out per pixel
    // below.
    const glm::mat3 plane(glm::vec3(across.x, across.y, across.w), glm::vec3(up.x, up.y, up.w),
                          glm::vec3(origin.x, origin.y, origin.w));
    const glm::mat3 forward = toPixels * plane;
    if (std::fabs(glm::determinant(forward)) < 1e-12f) {
        return;  // seen edge on
    }
    const glm::mat3 backward = glm::inverse(forward);

    RectInt box = vp;
    // With every corner in front of the camera, only their bounding box can be covered.
    bool inFront = true;
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (const glm::vec3& corner : corners) {
        const glm::vec4 c = worldToClip * glm::vec4(corner, 1);
        // Dividing by a w that is zero or negative would put the corner in a false place, so the
        // whole viewport is searched instead. The negated test also catches NaN.
        if (!(c.w > 1e-6f)) {
            inFront = false;
            break;
        }
        const glm::vec3 p = toPixels * glm::vec3(c.x, c.y, c.w) / c.w;
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    if (inFront) {
        const int bx0 = static_cast<int>(std::floor(std::max(x0, -1e8f)));
        const int by0 = static_cast<int>(std::floor(std::max(y0, -1e8f)));
        // The box is rounded outwards with a pixel to spare; the u and v test decides what is
        // really covered.
        const int bx1 = static_cast<int>(std::ceil(std::min(x1, 1e8f))) + 1;
        const int by1 = static_cast<int>(std::ceil(std::min(y1, 1e8f))) + 1;
        box = box.Intersect({bx0, by0, bx1 - bx0, by1 - by0});
    }
    // Rows are addressed by target.width, so a viewport reaching past the target has to be cut
    // before the loops.
    box = box.Intersect({0, 0, target.width, target.height});
    const float width = static_cast<float>(picture.width());
    const float height = static_cast<float>(picture.height());
    for (int y = box.y; y < box.yMax(); ++y) {
        std::uint32_t* color = target.color + static_cast<std::ptrdiff_t>(y) * target.width;
        const float* depth =
            target.depth != nullptr ? target.depth + static_cast<std::ptrdiff_t>(y) * target.width : nullptr;
        for (int x = box.x; x < box.xMax(); ++x) {
            // q is (u, v, 1) divided by w, so dividing by q.z gives perspective-correct u and v. A
            // zero q.z lies on the plane's horizon and has no such point.
            const glm::vec3 q =
                backward * glm::vec3(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, 1);
            if (q.z == 0) {
                continue;
            }
            const float u = q.x / q.z;
            const float v = q.y / q.z;
            if (!(u >= 0 && u < 1 && v >= 0 && v < 1)) {
                continue;
            }
            // The division by q.z cancels the sign of w, so points behind the camera also yield a
            // valid u and v; this test drops them.
            const float w = origin.w + u * across.w + v * up.w;
            if (!(w > 1e-6f)) {
                continue;
            }
            const float z = (origin.z + u * across.z + v * up.z) / w;
            // A picture at exactly the stored depth is still drawn.
            if (!(z >= 0 && z <= 1) || (depth != nullptr && z > depth[x])) {
                continue;
            }
            pixel_rows::Blend(color[x], pixel_rows::SourceOf(Sample(picture, u * width, v * height)));
        }
    }
}

}  // namespace kiln
