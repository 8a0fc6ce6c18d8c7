#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Sprite.h"

namespace kiln::ui {

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A sprite (or, without one, a plain rectangle) in the colour. Sliced draws the sprite's borders
// unstretched; Filled shows only `fillAmount` of it, from `fillOrigin`:
//   Horizontal 0 left, 1 right; Vertical 0 bottom, 1 top;
//   Radial90 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right (the corner it turns about);
//   Radial180 0 bottom, 1 left, 2 top, 3 right (the edge it turns about);
//   Radial360 0 bottom, 1 right, 2 top, 3 left (where the sweep starts).
class Image : public Graphic {
public:
    const Ref<Sprite>& sprite() const { return sprite_; }
    void SetSprite(Ref<Sprite> sprite) { sprite_ = std::move(sprite); }
    ImageType type() const { return type_; }
    void SetType(ImageType type) { type_ = type; }
    bool fillCenter() const { return fillCenter_; }
    void SetFillCenter(bool on) { fillCenter_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method) { fillMethod_ = method; }
    // Clamped to [0, 1]; NaN reads as 0.
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int origin) { fillOrigin_ = origin & 3; }
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }

    void Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) override;
    bool CoversOpaquely(const UiNode& node, SpriteOpacity& opacity) const override;

private:
    void PaintPart(UiPaint& paint, const PaintTransform& toPixels, const Rect& rect, const Rect& uv,
                   Color color, const PaintFill& fill) const;
    void PaintFilled(UiPaint& paint, const PaintTransform& toPixels, const Rect& rect, Color color) const;

    Ref<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    bool fillCenter_ = true;
    bool preserveAspect_ = false;
    FillMethod fillMethod_ = FillMethod::Radial360;
    float fillAmount_ = 1;
    int fillOrigin_ = 0;
    bool fillClockwise_ = true;
};

}  // namespace kiln::ui
