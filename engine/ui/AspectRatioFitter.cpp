/*
 * Turns a rectangle's own size, or its parent's, into one with the wanted ratio. LayoutSelf writes
 * the result as a size delta, which is the size minus the span between the anchors. SetAspectRatio
 * keeps the ratio positive and finite, so the divisions by it hold.
 */
#include "engine/ui/AspectRatioFitter.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/ui/RectSetters.h"

namespace kiln::ui {

void AspectRatioFitter::SetAspectRatio(float ratio) {
    if (!(ratio > 0) || !std::isfinite(ratio)) {
        log().Error("AspectRatioFitter: ratio {} is not positive; kept {}", ratio, ratio_);
        return;
    }
    ratio_ = ratio;
}

void AspectRatioFitter::LayoutSelf(RectTransform& self, const Rect& parentRect) {
    const glm::vec2 parent = parentRect.size();
    const glm::vec2 span = (self.anchorMax() - self.anchorMin()) * parent;
    const glm::vec2 size = span + self.sizeDelta();
    switch (mode_) {
        case AspectMode::None:
            return;
        case AspectMode::WidthControlsHeight:
            SetSizeDeltaIfChanged(self, {self.sizeDelta().x, size.x / ratio_ - span.y});
            return;
        case AspectMode::HeightControlsWidth:
            SetSizeDeltaIfChanged(self, {size.y * ratio_ - span.x, self.sizeDelta().y});
            return;
        case AspectMode::FitInParent:
        case AspectMode::EnvelopeParent: {
            if (!(parent.y > 0)) {
                return;
            }
            const bool wider = parent.x / parent.y > ratio_;
            // For a 200 x 100 parent and ratio 1 the parent is wider: fitting follows the height
            // and gives 100 x 100, enveloping follows the width and gives 200 x 200.
            const bool heightLeads = mode_ == AspectMode::FitInParent ? wider : !wider;
            const glm::vec2 fitted =
                heightLeads ? glm::vec2(parent.y * ratio_, parent.y) : glm::vec2(parent.x, parent.x / ratio_);
            SetAnchorsIfChanged(self, {0, 0}, {1, 1});
            SetAnchoredPositionIfChanged(self, {0, 0});
            // With the anchors on the parent's corners the span is the parent itself, so (100,
            // 100) in a 200 x 100 parent is stored as (-100, 0).
            SetSizeDeltaIfChanged(self, fitted - parent);
            return;
        }
    }
}

}  // namespace kiln::ui
