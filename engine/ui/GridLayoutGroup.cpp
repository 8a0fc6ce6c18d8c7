/*
 * Lays out a rect transform's children as a grid of equal cells, recomputed from scratch on each
 * call. One pass collects the children that take a cell, then the column and row counts are
 * settled, the block they form is aligned in the padded room, and each child's index becomes a
 * cell and a position. Distances are measured right and down from the top-left corner until the
 * last step, which turns them into anchored positions.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/RectSetters.h"

namespace kiln::ui {

void GridLayoutGroup::LayoutChildren(RectTransform& self, const Rect& ownRect) {
    std::vector<RectTransform*> children;
    for (Transform* child : self.children()) {
        auto* rect = dynamic_cast<RectTransform*>(child);
        // A row destroyed this frame stays a child until the destroy stage, after layout; it takes no cell,
        // so the rows that replace it are placed right in the same frame.
        if (rect != nullptr && rect->gameObject().activeSelf() && !rect->gameObject().markedForDestroy()) {
            children.push_back(rect);
        }
    }
    // Leaving early also keeps the clamps to [1, n] below valid, since their upper bound must not
    // be under 1.
    const int n = static_cast<int>(children.size());
    if (n == 0) {
        return;
    }
    const glm::vec2 step = cellSize_ + spacing_;
    const glm::vec2 room{ownRect.width - padding_.left - padding_.right,
                         ownRect.height - padding_.top - padding_.bottom};
    // n cells have only n - 1 gaps, so one gap is added to the space: 320 with cells of 100 and
    // gaps of 10 gives 330 / 110 = 3. The small extra keeps rounding from losing a cell that fits
    // exactly, and a step of 0 or less gives 1 instead of a bad division.
    auto fitting = [](float space, float cell, float gap) {
        return cell + gap > 0
                   ? std::max(1, static_cast<int>(std::floor((space + gap + 1e-3f) / (cell + gap))))
                   : 1;
    };
    int columns = 1;
    int rows = 1;
    if (constraint_ == Constraint::FixedColumnCount) {
        // SetConstraintCount keeps this at 1 or more, so the division is defined; it rounds up, so
        // 7 children in 3 columns take 3 rows.
        columns = constraintCount_;
        rows = (n + columns - 1) / columns;
    } else if (constraint_ == Constraint::FixedRowCount) {
        rows = constraintCount_;
        columns = (n + rows - 1) / rows;
    } else if (startAxis_ == Axis::Horizontal) {
        columns = fitting(room.x, cellSize_.x, spacing_.x);
        rows = (n + columns - 1) / columns;
    } else {
        rows = fitting(room.y, cellSize_.y, spacing_.y);
        columns = (n + rows - 1) / rows;
    }
    // Cells along the start axis before the next row (or column) begins.
    const int perLine = startAxis_ == Axis::Horizontal ? columns : rows;
    // Three children with room for five columns make a block three wide, so alignment centres the
    // cells in use, not empty ones.
    const int usedColumns = std::clamp(startAxis_ == Axis::Horizontal ? std::min(columns, n) : columns, 1, n);
    const int usedRows = std::clamp(startAxis_ == Axis::Horizontal ? rows : std::min(rows, n), 1, n);
    const glm::vec2 block{
        static_cast<float>(usedColumns) * cellSize_.x + static_cast<float>(usedColumns - 1) * spacing_.x,
        static_cast<float>(usedRows) * cellSize_.y + static_cast<float>(usedRows - 1) * spacing_.y};
    // Relies on TextAnchor counting in rows of three: slot 5 gives alignX 1 and alignY 0.5.
    const int slot = static_cast<int>(childAlignment_);
    const float alignX = static_cast<float>(slot % 3) * 0.5f;
    const float alignY = static_cast<float>(slot / 3) * 0.5f;
    // A block larger than the room makes the difference negative, so centred cells spill over both
    // sides equally.
    const glm::vec2 start{padding_.left + (room.x - block.x) * alignX,
                          padding_.top + (room.y - block.y) * alignY};
    const bool fromRight = startCorner_ == Corner::UpperRight || startCorner_ == Corner::LowerRight;
    const bool fromBottom = startCorner_ == Corner::LowerLeft || startCorner_ == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int column = startAxis_ == Axis::Horizontal ? i % perLine : i / perLine;
        int row = startAxis_ == Axis::Horizontal ? i / perLine : i % perLine;
        // Mirrors within the used block, so the alignment still holds: of 3 columns, 0 becomes 2.
        if (fromRight) {
            column = usedColumns - 1 - column;
        }
        if (fromBottom) {
            row = usedRows - 1 - row;
        }
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        const glm::vec2 pivot = child.pivot();
        const float left = start.x + step.x * static_cast<float>(column);
        const float top = start.y + step.y * static_cast<float>(row);
        SetAnchorsIfChanged(child, {0, 1}, {0, 1});
        SetSizeDeltaIfChanged(child, cellSize_);
        // The position is that of the child's pivot, with y up: a 100 x 100 cell at left 110, top
        // 0 with a centred pivot gives (160, -50).
        SetAnchoredPositionIfChanged(child,
                                     {left + cellSize_.x * pivot.x, -top - cellSize_.y * (1 - pivot.y)});
    }
}

}  // namespace kiln::ui
