/*
 * Finds the rect transform by dynamic cast and mixes the drawn colour, where the node's alpha
 * scales only the alpha channel.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace kiln::ui {

RectTransform* Graphic::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

Color Graphic::DrawColor(const UiNode& node) const {
    Color c = color_ * tint_;
    c.a *= node.alpha;
    return c;
}

}  // namespace kiln::ui
