/*
 * Assembles a vertically scrolling list from a masked viewport and a one-column grid inside it;
 * callers put rows under the returned content object and the grid places them.
 */
#include "scenes/RowList.h"

#include "engine/core/Engine.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr float kRowScale = 1.6f;

}  // namespace

kiln::GameObject& RowList(kiln::GameObject& screen, const Place& place) {
    kiln::GameObject& viewport = Panel(screen, "Scroll", place, {1, 1, 1, 0.08f});
    viewport.AddComponent<kiln::ui::Mask>();
    auto& scroll = viewport.AddComponent<kiln::ui::ScrollRect>();
    scroll.SetHorizontal(false);
    scroll.SetVertical(true);

    // Anchor and pivot are both the top centre, so extra height extends downward and the scaling
    // below leaves the top edge in place.
    kiln::GameObject& content = Rect(viewport, "Content", Anchored({0.5f, 1}, {0, 0}, {600, 100}, {0.5f, 1}));
    auto& grid = content.AddComponent<kiln::ui::GridLayoutGroup>();
    grid.SetConstraint(kiln::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(1);
    // After the scaling below, a cell comes out as 960 by 160 and the gap as 16.
    grid.SetCellSize({600, 100});
    grid.SetSpacing({0, 10});
    grid.SetPadding({0, 0, 55, 55});
    grid.SetChildAlignment(kiln::TextAnchor::UpperCenter);
    // The rows keep their 600-unit layout and are drawn larger, to fill the phone's width.
    content.transform().SetLocalScale({kRowScale, kRowScale, 1});
    scroll.SetContent(RectOf(content));
    scroll.SetViewport(RectOf(viewport));
    return content;
}

}  // namespace wispdeck
