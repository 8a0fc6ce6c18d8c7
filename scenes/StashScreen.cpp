/*
 * Builds the stash screen under a parent and wires its StashUI component. MakeSection lays out a
 * label bar and a panel with a tile grid, once for the desk and once for the archive, and hands
 * back pointers that BuildStashScreen stores in StashUI's fields. The archive is placed from the
 * desk panel's computed height, so the two sections have to be built in that order.
 */
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/render/TextAnchor.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "evidence/StashUI.h"
#include "phone/MainUI.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/StashScreenParts.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

// The grids keep their 700-unit layout and are drawn larger, to fill the phone's width.
constexpr float kGridScale = 1.4f;
// The 700-unit grid drawn at 1.4 is 980 units wide, which leaves 10 units of the section free on
// either side. A larger grid scale needs a wider section.
constexpr float kSectionWidth = 1000;

// One section: its coloured label bar with the name and the amount, and below it the coloured panel
// holding the grid of tiles.
struct Section {
    // These pointers own nothing. The objects hang under the screen, and the struct merely carries
    // them from MakeSection to the caller.
    kiln::ui::Image* label;
    kiln::ui::Text* amount;
    kiln::ui::Image* panel;
    kiln::GameObject* content;
};

// A flat rectangle the stash recolours; it takes no touch, so the tiles on it get every press.
kiln::ui::Image& Tinted(kiln::GameObject& parent, std::string name, const Place& place) {
    auto& image = Rect(parent, std::move(name), place).AddComponent<kiln::ui::Image>();
    image.SetRaycastTarget(false);
    return image;
}

Section MakeSection(kiln::GameObject& screen, const std::string& name, std::string_view title, float top,
                    float panelHeight, glm::vec2 cell, int perRow) {
    kiln::ui::Image& label =
        Tinted(screen, name + "Label", Anchored({0.5f, 1}, {0, -top}, {kSectionWidth, 90}, {0.5f, 1}));
    // The name and the amount share the bar: both boxes are 60 units narrower than it and are
    // shifted 30 units in opposite directions, so either text keeps clear of the edge it is
    // aligned to.
    kiln::ui::Text& heading =
        Label(label.gameObject(), "name", title, Stretched({0, 0}, {1, 1}, {30, 0}, {-60, 0}), 52);
    heading.SetAlignment(kiln::TextAnchor::MiddleLeft);
    kiln::ui::Text& amount =
        Label(label.gameObject(), "amount", "", Stretched({0, 0}, {1, 1}, {-30, 0}, {-60, 0}), 52);
    amount.SetAlignment(kiln::TextAnchor::MiddleRight);

    kiln::ui::Image& panel =
        Tinted(screen, name + "Panel",
               Anchored({0.5f, 1}, {0, -(top + 100)}, {kSectionWidth, panelHeight}, {0.5f, 1}));
    // The content starts with no height and hangs from its top edge, 10 units below the panel's.
    // Its rows therefore grow downwards, and the scale set below enlarges them from that edge
    // instead of pushing them out of the panel.
    kiln::GameObject& content = Rect(panel.gameObject(), name + "Content",
                                     Anchored({0.5f, 1}, {0, -10}, {StashUI::kContentWidth, 0}, {0.5f, 1}));
    auto& grid = content.AddComponent<kiln::ui::GridLayoutGroup>();
    grid.SetConstraint(kiln::ui::GridLayoutGroup::Constraint::FixedColumnCount);
    grid.SetConstraintCount(perRow);
    grid.SetCellSize(cell);
    grid.SetChildAlignment(kiln::TextAnchor::UpperLeft);
    content.transform().SetLocalScale({kGridScale, kGridScale, 1});
    return {&label, &amount, &panel, &content};
}

}  // namespace

kiln::GameObject& BuildStashScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& screen = Screen(parent, "stash", kPanelColor);
    auto& stash = screen.AddComponent<StashUI>();
    // The main UI and the stash point at each other. refs.mainUI is dereferenced here without a
    // check, so it must be set before this screen is built.
    refs.mainUI->stashScript = stash;
    stash.uiScript = refs.mainUI;
    stash.evidenceButtonPrefab = StashTileTemplate(engine);
    // MakeSection gives the bars and panels no colour of their own; these are the ones the stash
    // paints them with. Label colours are opaque, while panel colours are faint tints (alpha 0.06
    // to 0.14) that let the background through.
    stash.labelColorDefault = {0.24f, 0.26f, 0.34f, 1};
    stash.labelColorAllow = {0.16f, 0.50f, 0.28f, 1};
    stash.labelColorDisallow = {0.50f, 0.16f, 0.16f, 1};
    stash.panelColorDefault = {1, 1, 1, 0.06f};
    stash.panelColorAllow = {0.30f, 0.90f, 0.45f, 0.14f};
    stash.panelColorDisallow = {0.90f, 0.30f, 0.30f, 0.12f};
    Title(screen, "STASH");
    stash.selectHint = Label(screen, "hint", "", Anchored({0.5f, 1}, {0, -300}, {900, 80}), 44);

    // Two desk rows hold a full desk with room to spare; three archive rows hold the whole archive.
    constexpr float kDeskTop = 380;
    // The rows are scaled but the panel is not, so the scale is multiplied in here; the 20 is a
    // 10-unit margin above and below. A row height of 100 would give 2 * 100 * 1.4 + 20 = 300.
    const float deskPanel = 2 * StashUI::kDeskRowHeight * kGridScale + 20;
    const Section desk = MakeSection(screen, "Desk", "DESK", kDeskTop, deskPanel,
                                     {StashUI::kContentWidth / StashUI::kDeskPerRow, StashUI::kDeskRowHeight},
                                     static_cast<int>(StashUI::kDeskPerRow));
    // The 100 covers the desk's 90-unit label bar and the 10-unit gap under it, as in MakeSection,
    // and the 40 separates the sections. A desk panel of 300 would put the archive at 820.
    const float archiveTop = kDeskTop + 100 + deskPanel + 40;
    const float archivePanel = 3 * StashUI::kArchiveRowHeight * kGridScale + 20;
    const Section archive =
        MakeSection(screen, "Archive", "ARCHIVE", archiveTop, archivePanel,
                    {StashUI::kContentWidth / StashUI::kArchivePerRow, StashUI::kArchiveRowHeight},
                    static_cast<int>(StashUI::kArchivePerRow));
    stash.deskLabel = *desk.label;
    stash.deskPanel = *desk.panel;
    stash.deskAmount = *desk.amount;
    stash.deskContent = *desk.content;
    stash.deskContentRect = RectOf(*desk.content);
    stash.archiveLabel = *archive.label;
    stash.archivePanel = *archive.panel;
    stash.archiveAmount = *archive.amount;
    stash.stashContent = *archive.content;
    stash.stashContentRect = RectOf(*archive.content);

    CloseControl(screen, Bound(*refs.mainUI, &MainUI::Close));
    return screen;
}

}  // namespace wispdeck
