#pragma once

#include <glm/vec2.hpp>

#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandler.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace kiln::ui {

// Moves its content, a direct child of the viewport (its own object unless set), with a dragging finger,
// vertically unless told otherwise. Content is kept covering the viewport: it cannot be dragged past its
// ends, and content shorter than the viewport sits at the viewport's top (or left). After the finger lifts
// the content glides on and slows down, unless inertia is off.
class ScrollRect : public UiBehaviour, public PointerHandler {
public:
    RectTransform* content() const { return content_.get(); }
    void SetContent(Ref<RectTransform> content) { content_ = std::move(content); }
    // The viewport set, else its own rect transform.
    RectTransform* viewport() const;
    void SetViewport(Ref<RectTransform> viewport) { viewport_ = std::move(viewport); }
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    // The share of velocity kept after one second.
    float decelerationRate() const { return deceleration_; }
    void SetDecelerationRate(float rate) { deceleration_ = rate < 0 ? 0 : (rate > 1 ? 1 : rate); }
    glm::vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = {0, 0}; }

    // 0 with the content's bottom (left) end showing, 1 with its top (right) end; 0 when it fits.
    float verticalNormalizedPosition() const;
    void SetVerticalNormalizedPosition(float value);
    float horizontalNormalizedPosition() const;
    void SetHorizontalNormalizedPosition(float value);

    UiEvent<glm::vec2>& onValueChanged() { return onValueChanged_; }

    unsigned pointerEvents() const override {
        return kInitializePotentialDrag | kBeginDrag | kDrag | kEndDrag;
    }
    void OnInitializePotentialDrag(PointerEventData& event) override;
    void OnBeginDrag(PointerEventData& event) override;
    void OnDrag(PointerEventData& event) override;
    void OnEndDrag(PointerEventData& event) override;

    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Extent {
        glm::vec2 viewMin;
        glm::vec2 viewSize;
        glm::vec2 contentMin;
        glm::vec2 contentSize;
    };
    bool Measure(Extent& out) const;
    // How far the content must move to be back within its ends.
    glm::vec2 Overshoot(const Extent& extent) const;
    void Move(glm::vec2 contentPosition);
    void SetNormalized(int axis, float value);
    float Normalized(int axis) const;

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = false;
    bool vertical_ = true;
    bool inertia_ = true;
    float deceleration_ = 0.135f;
    glm::vec2 velocity_{0, 0};
    bool dragging_ = false;
    glm::vec2 pointerStart_{0, 0};
    glm::vec2 contentStart_{0, 0};
    glm::vec2 previous_{0, 0};
    bool havePrevious_ = false;
    UiEvent<glm::vec2> onValueChanged_;
};

}  // namespace kiln::ui
