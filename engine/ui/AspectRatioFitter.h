#pragma once

#include "engine/ui/LayoutController.h"

namespace kiln::ui {

// Keeps its rectangle at a width-to-height ratio: the width sets the height, the height sets the width, or
// the rectangle is made as large as fits inside the parent (FitInParent) or as small as covers it
// (EnvelopeParent), centred on it.
class AspectRatioFitter : public LayoutController {
public:
    enum class AspectMode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };

    AspectMode aspectMode() const { return mode_; }
    void SetAspectMode(AspectMode mode) { mode_ = mode; }
    float aspectRatio() const { return ratio_; }
    // Ratios at or below 0 (or NaN) are refused with an error.
    void SetAspectRatio(float ratio);

    void LayoutSelf(RectTransform& self, const Rect& parentRect) override;

private:
    AspectMode mode_ = AspectMode::None;
    float ratio_ = 1;
};

}  // namespace kiln::ui
