#pragma once

#include <glm/vec2.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/UiBehaviour.h"

namespace kiln {
class RectTransform;
}

namespace kiln::ui {

enum class RenderMode { ScreenSpaceOverlay, WorldSpace };

// The root of a tree of interface objects. A screen-space canvas covers the screen: it is laid out in
// units of the reference resolution (1080 x 2400 in portrait, 2400 x 1080 in landscape) scaled by
// min(screen width / reference width, screen height / reference height), and its world positions are screen
// pixels. It draws after the cameras; canvases draw by rising sorting order, ties in creation order.
// A world-space canvas stands in the scene, sized and placed by its own rect transform, and is drawn by every
// camera whose culling mask holds its layer; touches reach it through its event camera (the main camera when
// none is set).
// A canvas below another is part of it, unless it overrides sorting: then it and its children draw and
// take touches at its own sorting order (a drop-down's list above everything).
class Canvas : public UiBehaviour {
public:
    static constexpr glm::vec2 kReferenceResolution{1080, 2400};

    unsigned uiRoles() const override { return kCanvas; }

    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode mode) { renderMode_ = mode; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    // The portrait reference; landscape swaps it.
    glm::vec2 referenceResolution() const { return reference_; }
    void SetReferenceResolution(glm::vec2 reference);
    // Sprite pixels per canvas unit are sprite.pixelsPerUnit / this.
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }
    void SetReferencePixelsPerUnit(float value);
    // Picture pixels a world-space canvas is painted at per canvas unit.
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    void SetPixelsPerUnit(float value);
    const Ref<Camera>& worldCamera() const { return worldCamera_; }
    void SetWorldCamera(Ref<Camera> camera) { worldCamera_ = std::move(camera); }

    // Screen pixels per canvas unit (1 for a world-space canvas).
    float scaleFactor() const;
    // The reference for the screen's orientation.
    glm::vec2 orientedReference() const;
    // No enabled canvas above it.
    bool isRootCanvas() const;
    Canvas& rootCanvas();
    RectTransform* rectTransform() const;
    // The camera touches reach a world-space canvas through: worldCamera, else the main camera.
    Camera* eventCamera() const;

    // Puts a root screen-space canvas over the screen: size, position and scale. The interface's passes
    // call it every frame, so a change of screen size or orientation shows in the same frame.
    void FitToScreen(const Screen& screen);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    glm::vec2 reference_ = kReferenceResolution;
    float referencePixelsPerUnit_ = 100;
    float pixelsPerUnit_ = 1;
    Ref<Camera> worldCamera_;
};

}  // namespace kiln::ui
