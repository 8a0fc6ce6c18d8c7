#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>

#include "engine/math/Rect.h"
#include "engine/render/Painter2D.h"

namespace kiln {
class Camera;
class GameObject;
class RectTransform;
class Screen;
}  // namespace kiln

namespace kiln::ui {

class Canvas;
class Font;
class Graphic;

// One graphic as a walk of its canvas found it, with everything drawing and hit-testing need.
struct UiNode {
    Graphic* graphic = nullptr;
    GameObject* object = nullptr;
    RectTransform* rectTransform = nullptr;
    Rect rect;  // in the object's own space
    glm::vec2 pivot{0.5f, 0.5f};
    PaintTransform toSurface;    // own space to the canvas surface (screen pixels for screen space)
    float alpha = 1;             // canvas groups' alphas multiplied
    bool blocksRaycasts = true;  // every canvas group above blocks
    bool clipped = false;        // a mask above cuts it to `clip`
    Rect clip;                   // on the surface
    float referencePixelsPerUnit = 100;
};

// The graphics of one canvas (or of a nested canvas that overrides sorting) in drawing order.
struct UiLayer {
    Canvas* canvas = nullptr;
    int sortingOrder = 0;
    std::uint64_t sequence = 0;
    bool worldSpace = false;
    glm::mat4 surfaceToWorld{1};  // world-space canvases: the root's own space to the world
    Camera* eventCamera = nullptr;
    std::vector<UiNode> nodes;
};

// A touch's landing place: the graphic and, for a world-space canvas, the camera it was seen through.
struct UiHit {
    const UiNode* node = nullptr;
    Camera* camera = nullptr;
    glm::vec2 surfacePoint{0, 0};

    explicit operator bool() const { return node != nullptr; }
};

// Walks the canvases from their roots: works out every rectangle and pose from the parents down (without
// the per-read recursion of rect transforms), applies layout controllers when asked, and lists the graphics
// of each canvas in drawing order. Built fresh by each pass, so it never holds an object across the destroy
// stage.
class UiTree {
public:
    // With `layout`, layout controllers place rectangles and texts fit themselves (defaultFont for texts
    // without a font of their own) as the walk passes them.
    void Build(const std::vector<Canvas*>& canvases, const Screen& screen, bool layout = false,
               const Font* defaultFont = nullptr);

    // Screen-space layers, bottom first (rising sorting order, ties in creation order).
    const std::vector<UiLayer*>& overlayLayers() const { return overlay_; }
    const std::vector<UiLayer*>& worldLayers() const { return world_; }

    // The topmost graphic at a screen point that takes touches: raycast target on, active and enabled,
    // every canvas group above blocking, inside every mask above. Screen-space canvases lie above
    // world-space ones.
    UiHit Raycast(glm::vec2 screenPoint) const;

private:
    struct WalkState;
    void Visit(GameObject& object, const WalkState& parent, UiLayer& layer, bool root);
    UiLayer& NewLayer(Canvas& canvas, bool worldSpace);
    static bool HitsNode(const UiNode& node, glm::vec2 surfacePoint);

    std::vector<std::unique_ptr<UiLayer>> pool_;
    std::size_t used_ = 0;
    std::vector<UiLayer*> overlay_;
    std::vector<UiLayer*> world_;
    bool layout_ = false;
    const Font* defaultFont_ = nullptr;
};

}  // namespace kiln::ui
