/*
 * Scrolls by writing the content's anchored position, then measuring and correcting it. Drags,
 * glides and normalized positions all go through Move, which pulls the content back within its
 * ends and reports a change. During a drag the finger sets the position and LateUpdate derives a
 * velocity from it; once the drag ends, LateUpdate spends that velocity as a glide. When neither
 * is happening, LateUpdate still calls Move each frame, so a resized content or viewport is
 * corrected without a notification.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectSetters.h"

namespace kiln::ui {

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* set = viewport_.get()) {
        return set;
    }
    // Null when the object's transform is no RectTransform; callers check for it.
    return dynamic_cast<RectTransform*>(&transform());
}

bool ScrollRect::Measure(Extent& out) const {
    const RectTransform* content = content_.get();
    const RectTransform* view = viewport();
    if (content == nullptr || view == nullptr) {
        return false;
    }
    const Rect viewRect = view->rect();
    const Rect contentRect = content->rect();
    // Adding the local position brings the content's rectangle into the viewport's space, which
    // relies on the content being its direct child.
    const glm::vec2 at = glm::vec2(content->localPosition());
    out = {viewRect.min(), viewRect.size(), at + contentRect.min(), contentRect.size()};
    return true;
}

glm::vec2 ScrollRect::Overshoot(const Extent& e) const {
    glm::vec2 offset{0, 0};
    const bool axes[2] = {horizontal_, vertical_};
    for (int i = 0; i < 2; ++i) {
        if (!axes[i]) {
            continue;
        }
        const float viewMax = e.viewMin[i] + e.viewSize[i];
        const float contentMax = e.contentMin[i] + e.contentSize[i];
        if (e.contentSize[i] <= e.viewSize[i]) {
            // Short content sits at the start: the top for a list, the left for a row.
            offset[i] = i == 1 ? viewMax - contentMax : e.viewMin[i] - e.contentMin[i];
        } else if (e.contentMin[i] > e.viewMin[i]) {
            // A gap has opened at the low end: with the viewport from 0 to 100 and content from 20
            // to 320, the offset is -20. The branch below handles the high end: content from -220
            // to 80 gives +20.
            offset[i] = e.viewMin[i] - e.contentMin[i];
        } else if (contentMax < viewMax) {
            offset[i] = viewMax - contentMax;
        }
    }
    return offset;
}

void ScrollRect::Move(glm::vec2 contentPosition) {
    RectTransform* content = content_.get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 before = content->anchoredPosition();
    // Written before measuring, because Measure reads the content where it now stands. The
    // correction is then added on top.
    SetAnchoredPositionIfChanged(*content, contentPosition);
    Extent extent;
    if (Measure(extent)) {
        const glm::vec2 fix = Overshoot(extent);
        if (fix != glm::vec2(0)) {
            SetAnchoredPositionIfChanged(*content, content->anchoredPosition() + fix);
            // Hitting an end stops the glide along that axis.
            for (int i = 0; i < 2; ++i) {
                if (fix[i] != 0) {
                    velocity_[i] = 0;
                }
            }
        }
    }
    // Compared after the correction, so pushing against an end that is already reached raises no
    // event.
    if (content->anchoredPosition() != before && attached()) {
        onValueChanged_.Invoke(*this, {horizontalNormalizedPosition(), verticalNormalizedPosition()});
    }
}

float ScrollRect::Normalized(int axis) const {
    Extent e;
    if (!Measure(e) || e.contentSize[axis] <= e.viewSize[axis]) {
        return 0;
    }
    // With a viewport from 0 to 100 and content 300 long starting at -50, this is 50 / 200 = 0.25.
    // Callers have ruled out a zero divisor through the size check above.
    return (e.viewMin[axis] - e.contentMin[axis]) / (e.contentSize[axis] - e.viewSize[axis]);
}

void ScrollRect::SetNormalized(int axis, float value) {
    Extent e;
    RectTransform* content = content_.get();
    if (content == nullptr || !Measure(e) || e.contentSize[axis] <= e.viewSize[axis]) {
        return;
    }
    value = std::clamp(std::isfinite(value) ? value : 0.0f, 0.0f, 1.0f);
    // The inverse of Normalized: 0.25 in the same example asks for a content start of -50.
    const float wanted = e.viewMin[axis] - value * (e.contentSize[axis] - e.viewSize[axis]);
    glm::vec2 position = content->anchoredPosition();
    // Shifted by the difference, since the anchored position and the measured edge have different
    // origins.
    position[axis] += wanted - e.contentMin[axis];
    Move(position);
}

float ScrollRect::verticalNormalizedPosition() const {
    return Normalized(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float value) {
    SetNormalized(1, value);
}
float ScrollRect::horizontalNormalizedPosition() const {
    return Normalized(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float value) {
    SetNormalized(0, value);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*event*/) {
    velocity_ = {0, 0};
}

void ScrollRect::OnBeginDrag(PointerEventData& event) {
    const RectTransform* view = viewport();
    const RectTransform* content = content_.get();
    // Starts from the press position, so travel before the drag was recognised counts too. If the
    // point cannot be converted, `dragging_` stays false and OnDrag ignores the finger.
    if (view == nullptr || content == nullptr ||
        !EventSystem::ScreenPointToLocal(*view, event.pressPosition, event.eventCamera.get(),
                                         pointerStart_)) {
        return;
    }
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& event) {
    const RectTransform* view = viewport();
    glm::vec2 local;
    if (!dragging_ || view == nullptr ||
        !EventSystem::ScreenPointToLocal(*view, event.position, event.eventCamera.get(), local)) {
        return;
    }
    // Measured from the start of the drag rather than summed per event, so after pulling past an
    // end the content falls back in step with the finger. The viewport serves as reference because
    // it does not move with the content.
    glm::vec2 moved = local - pointerStart_;
    if (!horizontal_) {
        moved.x = 0;
    }
    if (!vertical_) {
        moved.y = 0;
    }
    Move(contentStart_ + moved);
}

void ScrollRect::OnEndDrag(PointerEventData& /*event*/) {
    // The velocity is kept for LateUpdate to glide on.
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {0, 0};
    // Without this, a move made while disabled could be read as speed in the first drag after
    // enabling.
    havePrevious_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* content = content_.get();
    if (content == nullptr) {
        return;
    }
    const float dt = engine().time().unscaledDeltaTime();
    const glm::vec2 position = content->anchoredPosition();
    if (dragging_) {
        if (havePrevious_ && dt > 0) {
            const glm::vec2 now = (position - previous_) / dt;
            // Eases towards the measured speed to even out jumpy frames: a 0.02 s frame goes 20%
            // of the way, and from 0.1 s it takes the new speed whole.
            velocity_ += (now - velocity_) * std::min(dt * 10, 1.0f);
        }
    } else if (inertia_ && dt > 0 && velocity_ != glm::vec2(0)) {
        // The power makes the slowdown independent of frame rate: at rate 0.135, a speed of 1000
        // is 135 after one second, however many frames that took.
        velocity_ *= std::pow(deceleration_, dt);
        for (int i = 0; i < 2; ++i) {
            // Decay alone never quite reaches zero, so below one unit per second the axis is
            // stopped.
            if (std::fabs(velocity_[i]) < 1) {
                velocity_[i] = 0;
            }
        }
        Move(position + velocity_ * dt);
    } else {
        velocity_ = {0, 0};
        // Content whose size changed (a list rebuilt) is put back inside its ends.
        Move(position);
    }
    // Read back after Move, so the next speed is based on the corrected position.
    previous_ = content->anchoredPosition();
    havePrevious_ = true;
}

}  // namespace kiln::ui
