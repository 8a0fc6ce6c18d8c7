/*
 * Draws a sprite, or a flat rectangle when there is no texture, as a whole, in nine slices or
 * partly filled. Paint mixes the colour, fits the aspect and picks the path by image type; the
 * simple and filled paths both end in PaintPart, while bordered sliced sprites go directly to the
 * painter. Straight fills crop the rectangle and its texture coordinates together, whereas radial
 * fills keep both whole and pass an angular range to the painter. CoversOpaquely answers
 * separately whether the result hides what is beneath it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Canvas.h"
#include "engine/ui/SpriteOpacity.h"
#include "engine/ui/UiPaint.h"
#include "engine/ui/UiTree.h"

namespace kiln::ui {

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// The centre a radial fill turns about and the counter-clockwise range of angles it covers.
struct RadialShape {
    // A fraction of the rectangle, with (0, 0) at the bottom left; the angles are in radians.
    glm::vec2 center;
    float from;
    float range;
};

// The origin indexes four-entry tables unchecked, so it must be 0 to 3, which SetFillOrigin
// ensures by masking. Each range opens into the rectangle: Radial90 at origin 1 turns about the
// top-left corner from -pi/2 (down) to 0 (right).
RadialShape ShapeOf(FillMethod method, int origin) {
    switch (method) {
        case FillMethod::Radial90: {
            static constexpr glm::vec2 corners[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
            static constexpr float starts[] = {0, -0.5f, 1, 0.5f};
            return {corners[origin], starts[origin] * kPi, kPi * 0.5f};
        }
        case FillMethod::Radial180: {
            static constexpr glm::vec2 edges[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
            static constexpr float starts[] = {0, -0.5f, 1, 0.5f};
            return {edges[origin], starts[origin] * kPi, kPi};
        }
        default: {
            static constexpr float starts[] = {-0.5f, 0, 0.5f, 1};
            return {{0.5f, 0.5f}, starts[origin] * kPi, 2 * kPi};
        }
    }
}

// Shrinks one side to reach the aspect and shares the freed space by the pivot: 300 x 100 at
// aspect 2 becomes 200 x 100, moved right by 50 for a pivot of 0.5. The negated tests also return
// the rectangle unchanged for NaN.
Rect FitAspect(const Rect& rect, float aspect, glm::vec2 pivot) {
    if (!(aspect > 0) || !(rect.width > 0) || !(rect.height > 0)) {
        return rect;
    }
    Rect fitted = rect;
    if (rect.width / rect.height > aspect) {
        fitted.width = rect.height * aspect;
        fitted.x = rect.x + (rect.width - fitted.width) * pivot.x;
    } else {
        fitted.height = rect.width / aspect;
        fitted.y = rect.y + (rect.height - fitted.height) * pivot.y;
    }
    return fitted;
}

}  // namespace

bool Image::CoversOpaquely(const UiNode& node, SpriteOpacity& opacity) const {
    // Fitting the aspect can leave bare strips, and a rotated rectangle does not fill its bounds
    // on the surface, so neither counts as covering.
    if (DrawColor(node).a < 1 || preserveAspect_ || !node.toSurface.AxisAligned()) {
        return false;
    }
    if (type_ == ImageType::Filled && fillAmount_ < 1) {
        return false;
    }
    if (type_ == ImageType::Sliced && !fillCenter_) {
        return false;
    }
    const Sprite* sprite = sprite_.get();
    // Without a sprite the image is a flat fill, and its alpha has already been checked.
    return sprite == nullptr || opacity.Opaque(*sprite);
}

void Image::SetFillAmount(float amount) {
    // NaN fails the comparison and so takes the zero branch.
    fillAmount_ = amount > 0 ? std::min(amount, 1.0f) : 0.0f;
}

void Image::PaintPart(UiPaint& paint, const PaintTransform& toPixels, const Rect& rect, const Rect& uv,
                      Color color, const PaintFill& fill) const {
    const Sprite* sprite = sprite_.get();
    const Texture* texture = sprite != nullptr ? sprite->texture().get() : nullptr;
    // A sprite without a texture is drawn like no sprite at all, and uv is then ignored.
    if (texture == nullptr) {
        paint.painter.FillQuad(toPixels, rect, color, fill);
        return;
    }
    paint.painter.DrawTexture(toPixels, rect, *texture, uv, color, fill);
}

void Image::PaintFilled(UiPaint& paint, const PaintTransform& toPixels, const Rect& rect, Color color) const {
    if (fillAmount_ <= 0) {
        return;
    }
    const Sprite* sprite = sprite_.get();
    const Rect uv = sprite != nullptr ? sprite->uvRect() : Rect{0, 0, 1, 1};
    const float amount = fillAmount_;
    if (fillMethod_ == FillMethod::Horizontal || fillMethod_ == FillMethod::Vertical) {
        Rect part = rect;
        Rect partUv = uv;
        // Only the lowest bit of the origin matters here, so 2 acts as 0 and 3 as 1.
        const bool fromEnd = (fillOrigin_ & 1) == 1;
        if (fillMethod_ == FillMethod::Horizontal) {
            part.width = rect.width * amount;
            // Cropping the texture by the same share reveals the picture instead of squeezing it.
            // At amount 0.25 from the right, a rectangle 200 wide draws its last 50 units with the
            // last quarter of the texture.
            partUv.width = uv.width * amount;
            if (fromEnd) {
                part.x = rect.xMax() - part.width;
                partUv.x = uv.xMax() - partUv.width;
            }
        } else {
            part.height = rect.height * amount;
            partUv.height = uv.height * amount;
            if (fromEnd) {
                part.y = rect.yMax() - part.height;
                partUv.y = uv.yMax() - partUv.height;
            }
        }
        PaintPart(paint, toPixels, part, partUv, color, {});
        return;
    }
    const RadialShape shape = ShapeOf(fillMethod_, fillOrigin_);
    PaintFill fill;
    fill.kind = PaintFill::Kind::Radial;
    fill.center = shape.center;
    if (fillClockwise_) {
        // Clockwise runs from the far end of the range back towards its start; a full turn starts where
        // it ends.
        fill.startAngle = shape.range >= 2 * kPi ? shape.from : shape.from + shape.range;
        // A negative sweep turns clockwise: Radial90 at origin 0 and amount 0.5 starts at pi/2 and
        // stops at pi/4.
        fill.sweep = -amount * shape.range;
    } else {
        fill.startAngle = shape.from;
        fill.sweep = amount * shape.range;
    }
    PaintPart(paint, toPixels, rect, uv, color, fill);
}

void Image::Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) {
    const Color color = DrawColor(node);
    if (color.a <= 0) {
        return;
    }
    const Sprite* sprite = sprite_.get();
    Rect rect = node.rect;
    // Sliced images stretch to the full rectangle, so they skip the fitting; the height test
    // guards the division.
    if (preserveAspect_ && sprite != nullptr && type_ != ImageType::Sliced && sprite->rect().height > 0) {
        rect = FitAspect(rect, sprite->rect().width / sprite->rect().height,
                         node.rectTransform != nullptr ? node.pivot : glm::vec2(0.5f));
    }
    switch (type_) {
        case ImageType::Filled:
            PaintFilled(paint, toPixels, rect, color);
            return;
        case ImageType::Sliced:
            if (sprite != nullptr && sprite->texture() && sprite->border() != glm::vec4(0)) {
                // Converts border texels to the canvas's units: with 100 reference pixels per unit
                // and a sprite at 200, a border of 12 texels is drawn 6 units wide.
                const float unitsPerTexel = node.referencePixelsPerUnit / sprite->pixelsPerUnit();
                paint.painter.DrawNineSlice(toPixels, rect, *sprite->texture(), sprite->rect(),
                                            sprite->border(), sprite->border() * unitsPerTexel, color,
                                            fillCenter_);
                return;
            }
            // A sliced image without a texture or borders has nothing to keep unstretched, so it
            // is drawn like a simple one.
            break;
        case ImageType::Simple:
            break;
    }
    PaintPart(paint, toPixels, rect, sprite != nullptr ? sprite->uvRect() : Rect{0, 0, 1, 1}, color, {});
}

}  // namespace kiln::ui
