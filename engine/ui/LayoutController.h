#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace kiln {
class RectTransform;
}

namespace kiln::ui {

// A component the layout pass asks to place rectangles. The pass walks each canvas from the root down, so
// a parent is settled before its children are read.
class LayoutController : public UiBehaviour {
public:
    unsigned uiRoles() const override { return kLayout; }

    // Before the object's own rectangle is read: fitters size it within the parent's rectangle.
    virtual void LayoutSelf(RectTransform& /*self*/, const Rect& /*parentRect*/) {}
    // After: groups place the children in it.
    virtual void LayoutChildren(RectTransform& /*self*/, const Rect& /*ownRect*/) {}
};

}  // namespace kiln::ui
