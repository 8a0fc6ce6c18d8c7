/*
 * Paints the node's rectangle as a tinted part of the texture, or as a plain fill in the same
 * colour when the texture reference yields null.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiPaint.h"
#include "engine/ui/UiTree.h"

namespace kiln::ui {

void RawImage::Paint(UiPaint& paint, const UiNode& node, const PaintTransform& toPixels) {
    const Color color = DrawColor(node);
    if (color.a <= 0) {
        return;
    }
    if (const Texture* texture = texture_.get()) {
        paint.painter.DrawTexture(toPixels, node.rect, *texture, uvRect_, color);
        return;
    }
    paint.painter.FillQuad(toPixels, node.rect, color);
}

}  // namespace kiln::ui
