/*
 * Keeps a value within a range and shows it by moving the anchors of a fill and a handle. A
 * finger's position becomes a fraction of the area they move in, then a value, which Set clamps,
 * stores, draws and reports. UpdateVisuals and FollowFinger must agree on axis and direction, or
 * the handle would not land under the finger.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectSetters.h"

namespace kiln::ui {

float Slider::Clamp(float value) const {
    // NaN would pass through the clamp, so any non-finite value becomes the minimum.
    if (!std::isfinite(value)) {
        value = min_;
    }
    value = std::clamp(value, min_, max_);
    return wholeNumbers_ ? std::round(value) : value;
}

void Slider::Set(float value, bool notify) {
    const float clamped = Clamp(value);
    if (clamped == value_) {
        // An equal value can still need redrawing: 5 sits at 0.5 in a range of 0 to 10, but at
        // 0.25 in 0 to 20.
        UpdateVisuals();
        return;
    }
    // Stored and drawn before the event, so a handler that reads the slider sees the new state.
    value_ = clamped;
    UpdateVisuals();
    if (notify && attached()) {
        onValueChanged_.Invoke(*this, value_);
    }
}

float Slider::normalizedValue() const {
    return max_ == min_ ? 0.0f : (value_ - min_) / (max_ - min_);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(min_ + (max_ - min_) * std::clamp(value, 0.0f, 1.0f));
}

void Slider::SetRange(float min, float max) {
    // Written as a negation so that a NaN bound is refused as well. Equal bounds are allowed, and
    // normalizedValue returns 0 for them.
    if (!(min <= max)) {
        log().Error("Slider: range {} to {} is empty; kept {} to {}", min, max, min_, max_);
        return;
    }
    min_ = min;
    max_ = max;
    SetValue(value_);
}

void Slider::SetWholeNumbers(bool on) {
    wholeNumbers_ = on;
    SetValue(value_);
}

void Slider::SetDirection(Direction direction) {
    direction_ = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(Ref<RectTransform> rect) {
    fill_ = std::move(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(Ref<RectTransform> rect) {
    handle_ = std::move(rect);
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = std::clamp(normalizedValue(), 0.0f, 1.0f);
    const int axis = vertical() ? 1 : 0;
    if (RectTransform* fill = fill_.get()) {
        glm::vec2 min{0, 0};
        glm::vec2 max{1, 1};
        if (reversed()) {
            // At 0.25 a reversed fill spans 0.75 to 1, while a forward one spans 0 to 0.25.
            min[axis] = 1 - n;
        } else {
            max[axis] = n;
        }
        SetAnchorsIfChanged(*fill, min, max);
    }
    if (RectTransform* handle = handle_.get()) {
        glm::vec2 min{0, 0};
        glm::vec2 max{1, 1};
        // Both anchors meet at one point along the axis, so the handle moves without stretching;
        // across it they span the parent.
        min[axis] = max[axis] = reversed() ? 1 - n : n;
        SetAnchorsIfChanged(*handle, min, max);
    }
}

void Slider::FollowFinger(const PointerEventData& event) {
    // The rectangle the handle or fill moves in is their parent's.
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = handle_.get()) {
        area = handle->parentRect();
    }
    if (area == nullptr) {
        if (const RectTransform* fill = fill_.get()) {
            area = fill->parentRect();
        }
    }
    if (area == nullptr) {
        area = dynamic_cast<const RectTransform*>(&transform());
    }
    glm::vec2 local;
    if (area == nullptr ||
        !EventSystem::ScreenPointToLocal(*area, event.position, event.eventCamera.get(), local)) {
        return;
    }
    const Rect rect = area->rect();
    const int axis = vertical() ? 1 : 0;
    const float span = rect.size()[axis];
    // An area with no length has no fraction to give, so the value is left alone.
    if (!(span > 0)) {
        return;
    }
    // In an area from -100 to 100, a finger at 50 gives 150 / 200 = 0.75, or 0.25 when reversed.
    // Beyond the edges it holds at 0 or 1.
    float n = std::clamp((local[axis] - rect.min()[axis]) / span, 0.0f, 1.0f);
    if (reversed()) {
        n = 1 - n;
    }
    SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& event) {
    // The base records the press for the tint; the value then jumps to the finger without waiting
    // for a drag.
    Selectable::OnPointerDown(event);
    if (IsInteractable()) {
        FollowFinger(event);
    }
}

void Slider::OnDrag(PointerEventData& event) {
    if (IsInteractable()) {
        FollowFinger(event);
    }
}

}  // namespace kiln::ui
