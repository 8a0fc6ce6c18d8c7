/*
 * Divides the safe area's corners by the screen size to get anchors: 50 to 950 on a 1000-pixel
 * width becomes 0.05 to 0.95.
 */
#include "engine/ui/SafeAreaFitter.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectSetters.h"

namespace kiln::ui {

void SafeAreaFitter::LayoutSelf(RectTransform& self, const Rect& /*parentRect*/) {
    const Screen& screen = engine().screen();
    const glm::vec2 size{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    const Rect safe = screen.safeArea();
    SetAnchorsIfChanged(self, safe.min() / size, safe.max() / size);
    // Zero size and offset leave the anchors alone to decide the rectangle.
    SetSizeDeltaIfChanged(self, {0, 0});
    SetAnchoredPositionIfChanged(self, {0, 0});
}

}  // namespace kiln::ui
