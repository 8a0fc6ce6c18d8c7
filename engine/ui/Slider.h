#pragma once

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace kiln::ui {

// A value between a minimum and a maximum (0 and 1 unless set) shown by a fill and a handle. A finger
// sets it where it comes down and while it drags, in the rectangle the handle (else the fill) moves in.
// Setting the value runs the listeners when it changes.
class Slider : public Selectable {
public:
    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    void SetRange(float min, float max);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void SetDirection(Direction direction);

    RectTransform* fillRect() const { return fill_.get(); }
    void SetFillRect(Ref<RectTransform> rect);
    RectTransform* handleRect() const { return handle_.get(); }
    void SetHandleRect(Ref<RectTransform> rect);

    UiEvent<float>& onValueChanged() { return onValueChanged_; }

    unsigned pointerEvents() const override {
        return Selectable::pointerEvents() | kInitializePotentialDrag | kDrag;
    }
    void OnPointerDown(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;

    void OnEnable() override;

private:
    void Set(float value, bool notify);
    float Clamp(float value) const;
    void UpdateVisuals();
    void FollowFinger(const PointerEventData& event);
    bool vertical() const {
        return direction_ == Direction::BottomToTop || direction_ == Direction::TopToBottom;
    }
    bool reversed() const {
        return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom;
    }

    float value_ = 0;
    float min_ = 0;
    float max_ = 1;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LeftToRight;
    Ref<RectTransform> fill_;
    Ref<RectTransform> handle_;
    UiEvent<float> onValueChanged_;
};

}  // namespace kiln::ui
