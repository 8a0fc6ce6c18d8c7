/*
 * Turns a list of canvases into flat, sorted layers of graphics and answers point queries against
 * them. Build resets the layers and starts a recursive Visit at each active root canvas; every
 * step derives its own WalkState from its parent's and hands that to its children, so rectangles,
 * poses, opacity and clipping flow only downward. Graphics are appended as they are met, which
 * makes list order drawing order. Raycast reads those lists backwards, so it needs a Build first,
 * and the node pointer it returns lasts only until the next Build.
 */
#include "engine/ui/UiTree.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutController.h"
#include "engine/ui/Mask.h"

namespace kiln::ui {

struct UiTree::WalkState {
    Rect rect;
    PaintTransform toSurface;
    float alpha = 1;
    bool blocks = true;
    bool clipped = false;
    // On the canvas surface, not in any object's own space; read only while `clipped` is set.
    Rect clip;
    float referencePixelsPerUnit = 100;
};

namespace {

// What one object carries that the walk cares about.
struct Parts {
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    Canvas* canvas = nullptr;
    LayoutController* layout[4] = {};
    int layoutCount = 0;
};

// The first enabled graphic, group and mask win, and layout controllers past the fourth are
// ignored. The role bits alone justify the static_casts, so uiRoles() must match the component's
// real type.
Parts Inspect(const GameObject& object) {
    Parts parts;
    for (const auto& component : object.components()) {
        auto* ui = dynamic_cast<UiBehaviour*>(component.get());
        if (ui == nullptr) {
            continue;
        }
        const unsigned roles = ui->uiRoles();
        if (roles == 0) {
            continue;
        }
        const bool on = ui->enabled();
        if ((roles & UiBehaviour::kCanvas) != 0) {
            // A disabled canvas still counts: it hides what is below it.
            parts.canvas = static_cast<Canvas*>(ui);
        }
        if (!on) {
            continue;
        }
        if ((roles & UiBehaviour::kGraphic) != 0 && parts.graphic == nullptr) {
            parts.graphic = static_cast<Graphic*>(ui);
        }
        if ((roles & UiBehaviour::kCanvasGroup) != 0 && parts.group == nullptr) {
            parts.group = static_cast<CanvasGroup*>(ui);
        }
        if ((roles & UiBehaviour::kMask) != 0 && parts.mask == nullptr) {
            parts.mask = static_cast<Mask*>(ui);
        }
        if ((roles & UiBehaviour::kLayout) != 0 && parts.layoutCount < 4) {
            parts.layout[parts.layoutCount++] = static_cast<LayoutController*>(ui);
        }
    }
    return parts;
}

// All four corners are mapped because a rotation can make any of them the extreme one. The result
// is upright: a 10 by 10 square turned 45 degrees gives a box about 14.1 on a side, so a turned
// mask cuts to that larger box.
Rect SurfaceBounds(const PaintTransform& toSurface, const Rect& rect) {
    const glm::vec2 corners[4] = {toSurface.Apply(rect.min()), toSurface.Apply({rect.x, rect.yMax()}),
                                  toSurface.Apply(rect.max()), toSurface.Apply({rect.xMax(), rect.y})};
    glm::vec2 lo = corners[0];
    glm::vec2 hi = corners[0];
    for (const glm::vec2& c : corners) {
        lo = glm::min(lo, c);
        hi = glm::max(hi, c);
    }
    return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

// Rectangles that do not meet give a zero size, not a negative one: spans 0 to 10 and 20 to 30
// give x0 = 20, x1 = 10 and a width of 0.
Rect Intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x);
    const float y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.xMax(), b.xMax());
    const float y1 = std::min(a.yMax(), b.yMax());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// The object's own pose in its parent's space, flattened onto the canvas plane.
PaintTransform LocalPose(const Transform& transform, glm::vec2 position) {
    // Only the x and y of the turned axes are kept, so a tilt out of the plane shows as
    // foreshortening: 60 degrees about y halves the width.
    const glm::quat rotation = transform.localRotation();
    const glm::vec3 scale = transform.localScale();
    const glm::vec3 x = rotation * glm::vec3(scale.x, 0, 0);
    const glm::vec3 y = rotation * glm::vec3(0, scale.y, 0);
    return {{x.x, x.y}, {y.x, y.y}, position};
}

}  // namespace

// Layers are reused from walk to walk, so each field must be set again here or it would keep an
// earlier canvas's value. The pool holds pointers, which keeps a layer's address good when a
// nested canvas makes the pool grow in the middle of Visit.
UiLayer& UiTree::NewLayer(Canvas& canvas, bool worldSpace) {
    if (used_ == pool_.size()) {
        pool_.push_back(std::make_unique<UiLayer>());
    }
    UiLayer& layer = *pool_[used_++];
    layer.canvas = &canvas;
    layer.sortingOrder = canvas.sortingOrder();
    layer.sequence = canvas.sequence();
    layer.worldSpace = worldSpace;
    layer.surfaceToWorld = glm::mat4(1);
    layer.eventCamera = nullptr;
    layer.nodes.clear();
    (worldSpace ? world_ : overlay_).push_back(&layer);
    return layer;
}

void UiTree::Build(const std::vector<Canvas*>& canvases, const Screen& screen, bool layout,
                   const Font* defaultFont) {
    used_ = 0;
    overlay_.clear();
    world_.clear();
    layout_ = layout;
    defaultFont_ = defaultFont;
    for (Canvas* canvas : canvases) {
        // Nested canvases are skipped because Visit meets them below their root; walking them here
        // too would list their graphics twice.
        if (!canvas->isActiveAndEnabled() || !canvas->isRootCanvas()) {
            continue;
        }
        const bool world = canvas->renderMode() == RenderMode::WorldSpace;
        if (!world) {
            // Must come before Visit, which reads the root's transform.
            canvas->FitToScreen(screen);
        }
        UiLayer& layer = NewLayer(*canvas, world);
        WalkState state;
        state.referencePixelsPerUnit = canvas->referencePixelsPerUnit();
        if (world) {
            layer.surfaceToWorld = canvas->transform().localToWorldMatrix();
            layer.eventCamera = canvas->eventCamera();
        }
        Visit(canvas->gameObject(), state, layer, true);
    }
    auto order = [](const UiLayer* a, const UiLayer* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder
                                                  : a->sequence < b->sequence;
    };
    std::stable_sort(overlay_.begin(), overlay_.end(), order);
    std::stable_sort(world_.begin(), world_.end(), order);
}

// The order of steps matters: LayoutSelf runs before this rectangle is read, LayoutChildren once
// it is known but before the children are visited, and the graphic is listed ahead of its children
// so that they draw over it.
void UiTree::Visit(GameObject& object, const WalkState& parent, UiLayer& layer, bool root) {
    // What is marked for destroy goes at this frame's destroy stage: it is neither laid out nor hit.
    if (!object.activeInHierarchy() || object.markedForDestroy()) {
        return;
    }
    const Parts parts = Inspect(object);
    UiLayer* target = &layer;
    if (!root && parts.canvas != nullptr) {
        if (!parts.canvas->enabled()) {
            return;
        }
        // The new layer changes only where the nodes are listed; rectangle, alpha and clip still
        // come from the parent state. The matrix and camera are copied because NewLayer resets
        // them, and without a camera Raycast would pass a world layer by.
        if (parts.canvas->overrideSorting()) {
            target = &NewLayer(*parts.canvas, layer.worldSpace);
            target->surfaceToWorld = layer.surfaceToWorld;
            target->eventCamera = layer.eventCamera;
        }
    }

    Transform& transform = object.transform();
    auto* rect = dynamic_cast<RectTransform*>(&transform);
    if (layout_ && rect != nullptr) {
        for (int i = 0; i < parts.layoutCount; ++i) {
            parts.layout[i]->LayoutSelf(*rect, parent.rect);
        }
    }

    WalkState state = parent;
    glm::vec2 position{0, 0};
    if (rect != nullptr) {
        // Anchors 0 and 1 in a parent 200 wide with a sizeDelta of -20 give 200 - 20 = 180. With a
        // pivot of 0.5 the rectangle runs from -90 to 90, since its own space has the pivot at the
        // origin.
        const glm::vec2 size =
            (rect->anchorMax() - rect->anchorMin()) * parent.rect.size() + rect->sizeDelta();
        const glm::vec2 pivot = rect->pivot();
        state.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
        const glm::vec2 lower = parent.rect.min() + rect->anchorMin() * parent.rect.size();
        const glm::vec2 upper = parent.rect.min() + rect->anchorMax() * parent.rect.size();
        position = lower + (upper - lower) * pivot + rect->anchoredPosition();
    } else {
        state.rect = {};
        position = glm::vec2(transform.localPosition());
    }
    // A world-space canvas's surface is its root's own space; the root's pose goes to the world matrix.
    state.toSurface =
        root && layer.worldSpace ? PaintTransform{} : parent.toSurface.Then(LocalPose(transform, position));

    if (parts.group != nullptr) {
        // With a parent alpha of 0.5 and 0.5 here, the product is 0.25; a group that ignores its
        // parents starts over at 0.5 and can also block again below one that does not.
        if (parts.group->ignoreParentGroups()) {
            state.alpha = parts.group->alpha();
            state.blocks = parts.group->blocksRaycasts();
        } else {
            state.alpha *= parts.group->alpha();
            state.blocks = state.blocks && parts.group->blocksRaycasts();
        }
    }

    if (layout_ && rect != nullptr) {
        for (int i = 0; i < parts.layoutCount; ++i) {
            parts.layout[i]->LayoutChildren(*rect, state.rect);
        }
    }

    if (parts.graphic != nullptr) {
        if (layout_) {
            parts.graphic->LayoutPass(state.rect, defaultFont_);
        }
        // The graphic of a hidden mask is still listed, at alpha 0, and can still take touches,
        // since HitsNode does not look at alpha.
        const bool hidden = parts.mask != nullptr && !parts.mask->showMaskGraphic();
        UiNode node;
        node.graphic = parts.graphic;
        node.object = &object;
        node.rectTransform = rect;
        node.rect = state.rect;
        node.pivot = rect != nullptr ? rect->pivot() : glm::vec2(0.5f);
        node.toSurface = state.toSurface;
        node.alpha = hidden ? 0.0f : state.alpha;
        node.blocksRaycasts = state.blocks;
        node.clipped = state.clipped;
        node.clip = state.clip;
        node.referencePixelsPerUnit = state.referencePixelsPerUnit;
        target->nodes.push_back(node);
    }

    // Applied after the node is stored, so a mask clips its descendants but not its own graphic.
    // Nested masks can only narrow the clip.
    if (parts.mask != nullptr) {
        const Rect bounds = SurfaceBounds(state.toSurface, state.rect);
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }

    for (std::size_t i = 0; i < transform.childCount(); ++i) {
        Visit(transform.GetChild(i).gameObject(), state, *target, false);
    }
}

bool UiTree::HitsNode(const UiNode& node, glm::vec2 surfacePoint) {
    if (!node.graphic->raycastTarget() || !node.blocksRaycasts) {
        return false;
    }
    if (node.clipped && !node.clip.Contains(surfacePoint)) {
        return false;
    }
    PaintTransform toLocal;
    // A pose with no inverse, such as one scaled to zero, covers no area and cannot be hit.
    if (!node.toSurface.Inverse(toLocal)) {
        return false;
    }
    return node.graphic->HitTest(toLocal.Apply(surfacePoint), node.rect);
}

UiHit UiTree::Raycast(glm::vec2 screenPoint) const {
    for (auto layer = overlay_.rbegin(); layer != overlay_.rend(); ++layer) {
        for (auto node = (*layer)->nodes.rbegin(); node != (*layer)->nodes.rend(); ++node) {
            if (HitsNode(*node, screenPoint)) {
                return {&*node, nullptr, screenPoint};
            }
        }
    }
    for (auto layer = world_.rbegin(); layer != world_.rend(); ++layer) {
        Camera* camera = (*layer)->eventCamera;
        if (camera == nullptr) {
            continue;
        }
        // Where the ray through the touch meets the canvas plane (z = 0 of its root).
        const Ray ray = camera->ScreenPointToRay(screenPoint);
        // The ray is moved into the root's space instead of moving each node out. A w of 1 lets
        // the origin take the translation; a w of 0 keeps it off the direction.
        const glm::mat4 toSurface = glm::inverse((*layer)->surfaceToWorld);
        const glm::vec3 origin = glm::vec3(toSurface * glm::vec4(ray.origin, 1));
        const glm::vec3 direction = glm::vec3(toSurface * glm::vec4(ray.direction, 0));
        // A ray running along the plane never meets it, and the division below would blow up.
        if (std::fabs(direction.z) < 1e-9f) {
            continue;
        }
        // An origin at z = 10 with a direction z of -2 gives t = 5. A negative t lies behind the
        // ray's start, and the negated test below also turns away NaN.
        const float t = -origin.z / direction.z;
        if (!(t > 0) || !std::isfinite(t)) {
            continue;
        }
        const glm::vec2 point = glm::vec2(origin + direction * t);
        // World layers are tried in sorting order, not by distance, so the first hit wins even if
        // another canvas is nearer to the camera.
        for (auto node = (*layer)->nodes.rbegin(); node != (*layer)->nodes.rend(); ++node) {
            if (HitsNode(*node, point)) {
                return {&*node, camera, point};
            }
        }
    }
    return {};
}

}  // namespace kiln::ui
