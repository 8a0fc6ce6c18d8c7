#pragma once

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace kiln::ui {

// A whole texture (a camera's render texture, a photo) in the colour; `uvRect` picks the part shown, in
// 0-to-1 texture coordinates (beyond 1 repeats when the texture does). Without a texture, a plain rectangle.
class RawImage : public Graphic {
public:
    const Ref<Texture>& texture() const { return texture_; }
    void SetTexture(Ref<Texture> texture) { texture_ = std::move(texture); }
    Rect uvRect() const { return uvRect_; }
    void SetUvRect(Rect uv) { uvRect_ = uv; }

    void Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) override;

private:
    Ref<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace kiln::ui
