#pragma once

#include <array>

#include <glm/vec2.hpp>

#include "engine/core/Transform.h"
#include "engine/math/Rect.h"

namespace kiln {

// A Transform laid out in its parent's rectangle: anchors, pivot, anchored position and size delta.
// Its rectangle and local position are computed when read, so a value written earlier in the frame is
// seen at once. A rect transform without a rect-transform parent takes its size from sizeDelta.
class RectTransform : public Transform {
public:
    glm::vec2 anchorMin() const { return anchorMin_; }
    glm::vec2 anchorMax() const { return anchorMax_; }
    glm::vec2 pivot() const { return pivot_; }
    glm::vec2 anchoredPosition() const { return anchoredPosition_; }
    glm::vec2 sizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 min, glm::vec2 max);
    void SetPivot(glm::vec2 pivot);
    void SetAnchoredPosition(glm::vec2 position);
    void SetSizeDelta(glm::vec2 size);

    // Edges relative to the anchors: offsetMin is the lower-left corner, offsetMax the upper-right.
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);

    // The rectangle in this transform's own space (its pivot at the origin).
    Rect rect() const;
    // Resizes along one axis (0 = x, 1 = y) keeping the anchors.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Lower-left, upper-left, upper-right, lower-right in world space.
    std::array<glm::vec3, 4> GetWorldCorners() const;

    RectTransform* parentRect() const;

protected:
    bool derivesLocalPosition() const override { return true; }
    glm::vec3 DerivedLocalPosition() const override;
    void StoreLocalPosition(glm::vec3 position) override;

private:
    // The parent's rectangle in the parent's space; a root measures from its own size around the origin.
    Rect ParentRect() const;
    glm::vec2 AnchorReference(const Rect& parent) const;

    glm::vec2 anchorMin_{0.5f, 0.5f};
    glm::vec2 anchorMax_{0.5f, 0.5f};
    glm::vec2 pivot_{0.5f, 0.5f};
    glm::vec2 anchoredPosition_{0, 0};
    glm::vec2 sizeDelta_{100, 100};
    float z_ = 0;
};

}  // namespace kiln
