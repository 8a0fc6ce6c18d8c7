#pragma once

#include "engine/ui/UiBehaviour.h"

namespace kiln::ui {

// Settings for everything below it: alpha multiplies into every graphic; interactable off makes its
// buttons, sliders and drop-downs ignore touches; blocksRaycasts off lets touches pass through its
// graphics to what lies under them. Groups nest (alphas multiply, either off wins) unless a group
// ignores the groups above it.
class CanvasGroup : public UiBehaviour {
public:
    unsigned uiRoles() const override { return kCanvasGroup; }

    float alpha() const { return alpha_; }
    // Clamped to [0, 1]; NaN reads as 0.
    void SetAlpha(float alpha) { alpha_ = alpha > 0 ? (alpha < 1 ? alpha : 1.0f) : 0.0f; }
    bool interactable() const { return interactable_; }
    void SetInteractable(bool on) { interactable_ = on; }
    bool blocksRaycasts() const { return blocksRaycasts_; }
    void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }
    bool ignoreParentGroups() const { return ignoreParentGroups_; }
    void SetIgnoreParentGroups(bool on) { ignoreParentGroups_ = on; }

private:
    float alpha_ = 1;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace kiln::ui
