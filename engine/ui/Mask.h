#pragma once

#include "engine/ui/UiBehaviour.h"

namespace kiln::ui {

// Clips its children to its rectangle (the bounding box on the screen when it is turned), in drawing and
// in touches: a touch outside the mask never reaches a child. Its own graphic draws unless
// showMaskGraphic is off.
class Mask : public UiBehaviour {
public:
    unsigned uiRoles() const override { return kMask; }

    bool showMaskGraphic() const { return showMaskGraphic_; }
    void SetShowMaskGraphic(bool on) { showMaskGraphic_ = on; }

private:
    bool showMaskGraphic_ = true;
};

}  // namespace kiln::ui
