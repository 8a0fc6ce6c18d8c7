#pragma once

#include <glm/vec2.hpp>

#include "engine/ui/LayoutController.h"
#include "engine/ui/TextLayout.h"

namespace kiln::ui {

// Padding inside a layout group's rectangle.
struct RectOffset {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
};

// Places its active children in a grid of equal cells, in sibling order: along rows from the start corner
// (or down columns), as many columns as fit or as the constraint fixes. The block of cells sits in the
// rectangle by the child alignment. Each child is anchored at the top-left corner and sized to the cell.
class GridLayoutGroup : public LayoutController {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    RectOffset padding() const { return padding_; }
    void SetPadding(RectOffset padding) { padding_ = padding; }
    glm::vec2 cellSize() const { return cellSize_; }
    void SetCellSize(glm::vec2 size) { cellSize_ = size; }
    glm::vec2 spacing() const { return spacing_; }
    void SetSpacing(glm::vec2 spacing) { spacing_ = spacing; }
    Corner startCorner() const { return startCorner_; }
    void SetStartCorner(Corner corner) { startCorner_ = corner; }
    Axis startAxis() const { return startAxis_; }
    void SetStartAxis(Axis axis) { startAxis_ = axis; }
    TextAnchor childAlignment() const { return childAlignment_; }
    void SetChildAlignment(TextAnchor alignment) { childAlignment_ = alignment; }
    Constraint constraint() const { return constraint_; }
    void SetConstraint(Constraint constraint) { constraint_ = constraint; }
    int constraintCount() const { return constraintCount_; }
    // At least 1.
    void SetConstraintCount(int count) { constraintCount_ = count < 1 ? 1 : count; }

    void LayoutChildren(RectTransform& self, const Rect& ownRect) override;

private:
    RectOffset padding_;
    glm::vec2 cellSize_{100, 100};
    glm::vec2 spacing_{0, 0};
    Corner startCorner_ = Corner::UpperLeft;
    Axis startAxis_ = Axis::Horizontal;
    TextAnchor childAlignment_ = TextAnchor::UpperLeft;
    Constraint constraint_ = Constraint::Flexible;
    int constraintCount_ = 2;
};

}  // namespace kiln::ui
