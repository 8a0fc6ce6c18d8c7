#pragma once

#include "engine/core/Component.h"

namespace kiln::ui {

// Base of the interface's components. The layout, drawing and hit-testing walks visit every object under
// a canvas each frame; a role mask lets them tell what a component is with one cast instead of one per
// kind.
class UiBehaviour : public Component {
public:
    enum Role : unsigned {
        kGraphic = 1u << 0,
        kCanvas = 1u << 1,
        kCanvasGroup = 1u << 2,
        kMask = 1u << 3,
        kLayout = 1u << 4,
    };

    virtual unsigned uiRoles() const { return 0; }
};

}  // namespace kiln::ui
