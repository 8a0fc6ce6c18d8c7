#pragma once

#include "engine/ui/LayoutController.h"

namespace kiln::ui {

// Fits its rectangle to the screen's safe area (clear of a display cut-out) by its anchors. Meant for a
// direct child of a screen-space canvas, whose rectangle is the whole screen.
class SafeAreaFitter : public LayoutController {
public:
    void LayoutSelf(RectTransform& self, const Rect& parentRect) override;
};

}  // namespace kiln::ui
