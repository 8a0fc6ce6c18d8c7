#pragma once

#include <glm/vec2.hpp>

#include "engine/core/RectTransform.h"

namespace kiln::ui {

// Layout writes every frame; a write that changes nothing would still tell every child its pose moved,
// so these write only a value that differs.
inline void SetAnchorsIfChanged(RectTransform& rect, glm::vec2 min, glm::vec2 max) {
    if (rect.anchorMin() != min || rect.anchorMax() != max) {
        rect.SetAnchors(min, max);
    }
}

inline void SetSizeDeltaIfChanged(RectTransform& rect, glm::vec2 size) {
    if (rect.sizeDelta() != size) {
        rect.SetSizeDelta(size);
    }
}

inline void SetAnchoredPositionIfChanged(RectTransform& rect, glm::vec2 position) {
    if (rect.anchoredPosition() != position) {
        rect.SetAnchoredPosition(position);
    }
}

}  // namespace kiln::ui
