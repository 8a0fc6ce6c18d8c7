/*
 * Keeps a root overlay canvas matched to the screen and works out which canvas, scale and camera
 * apply. Enabling a canvas registers it with the UiSystem and fits it at once; disabling takes it
 * out again. FitToScreen takes its scale from scaleFactor, which divides the screen size by the
 * reference turned to the screen's orientation.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace kiln::ui {

void Canvas::SetReferenceResolution(glm::vec2 reference) {
    // The negated tests refuse NaN as well as zero and below; scaleFactor divides by both sides.
    if (!(reference.x > 0) || !(reference.y > 0)) {
        log().Error("Canvas: reference resolution {} x {} is not positive; kept {} x {}", reference.x,
                    reference.y, reference_.x, reference_.y);
        return;
    }
    reference_ = reference;
}

void Canvas::SetReferencePixelsPerUnit(float value) {
    if (!(value > 0) || !std::isfinite(value)) {
        log().Error("Canvas: reference pixels per unit {} is not positive; kept {}", value,
                    referencePixelsPerUnit_);
        return;
    }
    referencePixelsPerUnit_ = value;
}

void Canvas::SetPixelsPerUnit(float value) {
    if (!(value > 0) || !std::isfinite(value)) {
        log().Error("Canvas: pixels per unit {} is not positive; kept {}", value, pixelsPerUnit_);
        return;
    }
    pixelsPerUnit_ = value;
}

glm::vec2 Canvas::orientedReference() const {
    const bool landscape = attached() && engine().screen().orientation() == ScreenOrientation::LandscapeLeft;
    return landscape ? glm::vec2(reference_.y, reference_.x) : reference_;
}

float Canvas::scaleFactor() const {
    if (renderMode_ == RenderMode::WorldSpace || !attached()) {
        return 1;
    }
    const Screen& screen = engine().screen();
    const glm::vec2 reference = orientedReference();
    // The smaller ratio wins, so the whole reference area stays on the screen: 2160 x 3600 pixels
    // over 1080 x 2400 gives min(2, 1.5) = 1.5.
    return std::min(static_cast<float>(screen.width()) / reference.x,
                    static_cast<float>(screen.height()) / reference.y);
}

RectTransform* Canvas::rectTransform() const {
    return dynamic_cast<RectTransform*>(&transform());
}

bool Canvas::isRootCanvas() const {
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        const Canvas* above = at->gameObject().GetComponent<Canvas>();
        // A disabled canvas above does not count, so a canvas below it can still be the root and
        // be fitted to the screen.
        if (above != nullptr && above->enabled()) {
            return false;
        }
    }
    return true;
}

Canvas& Canvas::rootCanvas() {
    Canvas* root = this;
    for (const Transform* at = transform().parent(); at != nullptr; at = at->parent()) {
        Canvas* above = at->gameObject().GetComponent<Canvas>();
        if (above != nullptr && above->enabled()) {
            // The walk goes on to the top, so the outermost enabled canvas wins over nearer ones;
            // with none above, the canvas is its own root.
            root = above;
        }
    }
    return *root;
}

Camera* Canvas::eventCamera() const {
    // A camera that was set is returned whether or not it is active; only the tagged fallback is
    // tested for that.
    if (Camera* camera = worldCamera_.get()) {
        return camera;
    }
    for (GameObject* object : engine().FindGameObjectsWithTag("MainCamera")) {
        Camera* camera = object->GetComponent<Camera>();
        if (camera != nullptr && camera->isActiveAndEnabled()) {
            return camera;
        }
    }
    return nullptr;
}

void Canvas::FitToScreen(const Screen& screen) {
    RectTransform* rect = rectTransform();
    // A nested canvas is laid out by its parent like any other child.
    if (rect == nullptr || renderMode_ != RenderMode::ScreenSpaceOverlay || !isRootCanvas()) {
        return;
    }
    const float scale = scaleFactor();
    const glm::vec2 pixels{static_cast<float>(screen.width()), static_cast<float>(screen.height())};
    // In canvas units: 2160 x 3600 pixels at scale 1.5 make 1440 x 2400, so the height matches the
    // reference and the spare room goes to the width.
    const glm::vec2 size = pixels / scale;
    // Each write tells every child its pose moved, so write only what differs.
    if (rect->sizeDelta() != size) {
        rect->SetSizeDelta(size);
    }
    if (rect->pivot() != glm::vec2(0.5f)) {
        rect->SetPivot(glm::vec2(0.5f));
    }
    if (rect->anchorMin() != glm::vec2(0.5f) || rect->anchorMax() != glm::vec2(0.5f)) {
        rect->SetAnchors(glm::vec2(0.5f), glm::vec2(0.5f));
    }
    // With the pivot in the middle, a position of half the screen puts a corner of an unparented
    // canvas at (0, 0), which lets its world positions be screen pixels.
    if (rect->anchoredPosition() != pixels * 0.5f) {
        rect->SetAnchoredPosition(pixels * 0.5f);
    }
    if (rect->localScale() != glm::vec3(scale, scale, 1)) {
        rect->SetLocalScale({scale, scale, 1});
    }
    if (rect->localRotation() != glm::quat(1, 0, 0, 0)) {
        rect->SetLocalRotation(glm::quat(1, 0, 0, 0));
    }
}

void Canvas::Awake() {
    if (engine().FindService<UiSystem>() == nullptr) {
        log().Warning("Canvas \"{}\": no UiSystem is installed, so it is neither drawn nor touched",
                      gameObject().name());
    }
}

void Canvas::OnEnable() {
    if (UiSystem* ui = engine().FindService<UiSystem>()) {
        ui->AddCanvas(*this);
        // Fitted here too, so the canvas has its size before the next pass over the interface.
        FitToScreen(engine().screen());
    }
}

void Canvas::OnDisable() {
    if (UiSystem* ui = engine().FindService<UiSystem>()) {
        ui->RemoveCanvas(*this);
    }
}

}  // namespace kiln::ui
