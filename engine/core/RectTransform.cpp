/*
 * Turns anchors, pivot, anchored position and size delta into a rectangle and a local position,
 * storing the inputs but no result. A read climbs the hierarchy: rect() needs ParentRect(), which
 * calls the parent's rect(), up to a transform whose parent is no RectTransform. The setters store
 * their inputs first and call Changed() last. Offsets have no fields of their own; they are read
 * from and written back to size delta and anchored position.
 */
#include "engine/core/RectTransform.h"

namespace kiln {

RectTransform* RectTransform::parentRect() const {
    return dynamic_cast<RectTransform*>(parent());
}

void RectTransform::SetAnchorMin(glm::vec2 anchor) {
    anchorMin_ = anchor;
    Changed();
}

void RectTransform::SetAnchorMax(glm::vec2 anchor) {
    anchorMax_ = anchor;
    Changed();
}

void RectTransform::SetAnchors(glm::vec2 min, glm::vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Changed();
}

void RectTransform::SetPivot(glm::vec2 pivot) {
    pivot_ = pivot;
    Changed();
}

void RectTransform::SetAnchoredPosition(glm::vec2 position) {
    anchoredPosition_ = position;
    Changed();
}

void RectTransform::SetSizeDelta(glm::vec2 size) {
    sizeDelta_ = size;
    Changed();
}

Rect RectTransform::ParentRect() const {
    if (const RectTransform* parent = parentRect()) {
        return parent->rect();
    }
    // An empty parent makes the anchor span zero, so the size comes out as sizeDelta_ alone.
    return Rect{0, 0, 0, 0};
}

glm::vec2 RectTransform::AnchorReference(const Rect& parent) const {
    // With a parent from x = -100 to 100, anchors 0 and 1 and pivot 0.25, the reference x is -50.
    const glm::vec2 lower = parent.min() + anchorMin_ * parent.size();
    const glm::vec2 upper = parent.min() + anchorMax_ * parent.size();
    return lower + (upper - lower) * pivot_;
}

Rect RectTransform::rect() const {
    const Rect parent = ParentRect();
    const glm::vec2 span = (anchorMax_ - anchorMin_) * parent.size();
    // Stretched anchors make the delta relative: anchors 0 to 1 in a 200 wide parent with delta
    // -20 give width 180.
    const glm::vec2 size = span + sizeDelta_;
    return Rect{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

glm::vec3 RectTransform::DerivedLocalPosition() const {
    const glm::vec2 at = AnchorReference(ParentRect()) + anchoredPosition_;
    return {at.x, at.y, z_};
}

void RectTransform::StoreLocalPosition(glm::vec3 position) {
    // Inverse of DerivedLocalPosition(), so a position stored here reads back the same while the
    // layout inputs stay put.
    anchoredPosition_ = glm::vec2(position) - AnchorReference(ParentRect());
    z_ = position.z;
}

glm::vec2 RectTransform::offsetMin() const {
    return anchoredPosition_ - sizeDelta_ * pivot_;
}

glm::vec2 RectTransform::offsetMax() const {
    return anchoredPosition_ + sizeDelta_ * (glm::vec2(1) - pivot_);
}

void RectTransform::SetOffsetMin(glm::vec2 offset) {
    const glm::vec2 change = offset - offsetMin();
    // Both lines are needed to keep offsetMax fixed: with pivot 0.5, a change of 10 shrinks the
    // size by 10 and moves the position by 5.
    sizeDelta_ -= change;
    anchoredPosition_ += change * (glm::vec2(1) - pivot_);
    Changed();
}

void RectTransform::SetOffsetMax(glm::vec2 offset) {
    const glm::vec2 change = offset - offsetMax();
    sizeDelta_ += change;
    anchoredPosition_ += change * pivot_;
    Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
    const Rect parent = ParentRect();
    // Any axis other than 0 is taken as y.
    const int i = axis == 0 ? 0 : 1;
    const float span = (anchorMax_[i] - anchorMin_[i]) * parent.size()[i];
    sizeDelta_[i] = size - span;
    Changed();
}

std::array<glm::vec3, 4> RectTransform::GetWorldCorners() const {
    const Rect r = rect();
    return {TransformPoint({r.x, r.y, 0}), TransformPoint({r.x, r.yMax(), 0}),
            TransformPoint({r.xMax(), r.yMax(), 0}), TransformPoint({r.xMax(), r.y, 0})};
}

}  // namespace kiln
