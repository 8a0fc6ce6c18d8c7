/*
 * Runs a scanning overlay from one per-frame update, which fades the grid and dots, counts down
 * the time left, scrolls the grid and then moves the line. The countdown alone decides the fade
 * direction; the sweep ignores it. Textures handed over through Own are kept until OnDestroy
 * destroys them.
 */
#include "scene/ScannerOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/math/MathUtil.h"
#include "engine/math/VectorUtil.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

namespace wispdeck {

namespace {

void MoveTo(kiln::RectTransform& rect, glm::vec2 target, float maxDistance) {
    const glm::vec3 at = rect.position();
    const glm::vec2 moved = kiln::MoveTowards(glm::vec2(at.x, at.y), target, maxDistance);
    rect.SetPosition({moved.x, moved.y, at.z});
}

}  // namespace

void ScannerOverlay::Update() {
    const float frameTime = engine().time().deltaTime();
    Fade(frameTime);
    timeToScan -= frameTime;
    if (scannerGrid) {
        const kiln::Rect uv = scannerGrid->uvRect();
        const float t = engine().time().time();
        // The offset comes from the total running time, so the scroll speed does not depend on the
        // frame rate.
        scannerGrid->SetUvRect({-t, t, uv.width, uv.height});
    }
    Sweep(frameTime);
}

void ScannerOverlay::Fade(float frameTime) {
    const bool scanning = timeToScan > 0;
    if (scannerGrid) {
        kiln::Color color = scannerGrid->color();
        // At 1 per second the grid needs 0.8 s to reach its 0.8 alpha; the dots, at 2 per second,
        // reach 1 in 0.5 s.
        color.a = kiln::MoveTowards(color.a, scanning ? kGridAlpha : 0.0f, kGridFade * frameTime);
        scannerGrid->SetColor(color);
    }
    for (const kiln::Ref<kiln::ui::Image>& dot : scannerDot) {
        if (!dot) {
            continue;
        }
        kiln::Color color = dot->color();
        color.a = kiln::MoveTowards(color.a, scanning ? 1.0f : 0.0f, kDotFade * frameTime);
        dot->SetColor(color);
    }
}

void ScannerOverlay::Sweep(float frameTime) {
    if (!scanLine) {
        return;
    }
    const auto height = static_cast<float>(engine().screen().height());
    if (goingUp) {
        MoveTo(*scanLine, {0, height}, kRiseSpeed * frameTime);
    } else {
        // Half a screen per second: with a height of 2000 and a 0.02 s frame the step is 20
        // pixels, so falling from the top to 0 takes two seconds.
        const float step = height / 2 * frameTime;
        MoveTo(*scanLine, {0, -height}, step);
        for (kiln::RectTransform* dot : {scanDot1.get(), scanDot2.get()}) {
            if (dot != nullptr) {
                MoveTo(*dot, {dot->position().x, -height}, step);
            }
        }
    }
    const float y = scanLine->position().y;
    if (y >= height / 2) {
        goingUp = false;
    }
    // Reaching 0 sends the line and dots back to the top for the next downward pass; the dots keep
    // their own x.
    if (y > 0) {
        return;
    }
    goingUp = false;
    const glm::vec3 line = scanLine->position();
    scanLine->SetPosition({0, height, line.z});
    for (kiln::RectTransform* dot : {scanDot1.get(), scanDot2.get()}) {
        if (dot != nullptr) {
            const glm::vec3 at = dot->position();
            dot->SetPosition({at.x, height, at.z});
        }
    }
}

void ScannerOverlay::Own(kiln::Ref<kiln::Asset> asset) {
    owned_.push_back(std::move(asset));
}

void ScannerOverlay::OnDestroy() {
    for (kiln::Ref<kiln::Asset>& asset : owned_) {
        if (asset) {
            engine().Destroy(*asset);
        }
    }
    owned_.clear();
}

}  // namespace wispdeck
