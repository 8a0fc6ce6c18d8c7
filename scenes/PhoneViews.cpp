/*
 * Builds the phone canvas's base views, its off-hand bar and tripod button, and the drawer of app
 * icons. Both functions store what the shell needs in MainUI's fields, so the shell can reach the
 * views, buttons and error widgets without searching for them. Presses are wired to a screen id
 * through ShowMenu, to a Controller method or to a MainUI method, and Gate attaches a key to the
 * buttons that have one.
 */
#include <array>
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "phone/AppsAnimator.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "scenes/GameSceneParts.h"
#include "scenes/OffhandBar.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kBottom{0.5f, 0};
constexpr glm::vec2 kRound{190, 190};

// The apps of the drawer: the icon's name, the screen it opens and its gate's key. The phone shows the
// ones the shop sells ("video", "sound") once they are bought.
struct Icon {
    const char* name;
    const char* caption;
    const char* opens;
    const char* gate;
};
constexpr std::array<Icon, 9> kIcons = {{{"camera", "CAMERA", "camera", "camera"},
                                         {"analyze", "ANALYZE", "analyze", "analyze"},
                                         {"quest", "QUEST", "messages", "messages"},
                                         {"stash", "STASH", "stash", "stash"},
                                         {"shop", "SHOP", "shop", "shop"},
                                         {"setting", "SETTING", "settings", ""},
                                         {"skins", "SKINS", "skins", ""},
                                         {"video", "VIDEO", "video", ""},
                                         {"sound", "SOUND", "sound", ""}}};

}  // namespace

void BuildViews(kiln::GameObject& canvas, MainUI& shell, const PhoneScreenRefs& refs) {
    // The controller is dereferenced without a check, so refs must already hold it when the views
    // are built.
    Controller& hub = *refs.controller;
    kiln::GameObject& none = Rect(canvas, "none", Fill());
    shell.placeUI = none;
    // The default view has its own drawer button under the same "apps" key; keep the two keys
    // equal so both follow one gate.
    Gate(PushButton(none, "drawer", "APPS", Anchored(kBottom, {-250, 170}, kRound), ShowMenu(refs, "apps")),
         "apps");
    Gate(PushButton(none, "desk", "PLACE DESK", Anchored(kBottom, {180, 170}, {520, 190}),
                    Bound(hub, &Controller::StartPlacingDesk)),
         "desk");

    kiln::GameObject& view = Rect(canvas, "default", Fill());
    shell.defaultUI = view;
    // The three views each fill the canvas and would overlap, so this one and "placing" are
    // switched off and "none" is left as the starting view.
    view.SetActive(false);
    Gate(PushButton(view, "drawer", "APPS", Anchored(kBottom, {0, 170}, kRound), ShowMenu(refs, "apps")),
         "apps");
    PushButton(view, "remove", "REMOVE DESK", Anchored({1, 0}, {-230, 170}, {360, 150}),
               Bound(hub, &Controller::UnplaceDesk));
    PushButton(view, "return", "RETURN ITEMS", Anchored({0, 0}, {230, 170}, {360, 150}),
               Bound(hub, &Controller::ReplaceItems));
    PushButton(view, "help", "?", Anchored({1, 1}, {-110, -330}, {150, 150}), ShowMenu(refs, "help"));

    kiln::GameObject& placing = Rect(canvas, "placing", Fill());
    shell.placingUI = placing;
    placing.SetActive(false);
    PushButton(placing, "cancel", "CANCEL", Anchored(kBottom, {0, 170}, {520, 190}),
               Bound(hub, &Controller::CancelPlacingDesk));

    // The bar's width of 600 has to hold both slot buttons, which together span 580 units, from
    // -290 to 290 about its centre.
    kiln::GameObject& offhand = Rect(canvas, "offhand", Anchored(kBottom, {0, 420}, {600, 160}));
    shell.offhandUI = offhand;
    BuildOffhandBar(offhand, hub);

    // The tutorial's cursor finds this button by its name; it has no gate.
    auto& tripod = PushButton(canvas, "tripod", "TRIPOD", Anchored({0, 0.5f}, {0, -300}, {300, 160}),
                              Bound(hub, &Controller::TripodHeldEquipment));
    shell.tripodButton = tripod;
    shell.tripodRect = RectOf(tripod.gameObject());
    // A pivot of 1.1 lies outside the button, past its right side. With the anchored x at 0 and a
    // width of 300, the button spans from 330 to 30 units left of the canvas edge, so it starts
    // out of view.
    RectOf(tripod.gameObject()).SetPivot({1.1f, 0.5f});
}

void BuildDrawer(kiln::GameObject& canvas, MainUI& shell, const PhoneScreenRefs& refs) {
    kiln::GameObject& drawer =
        Panel(canvas, "apps", Stretched({0, 0}, {1, 1}, {0, 0}, {-120, -700}), kPanelColor, "panel");
    drawer.AddComponent<kiln::ui::CanvasGroup>();
    auto& animator = drawer.AddComponent<AppsAnimator>();
    shell.appsAnimator = animator;
    kiln::GameObject& holder = Rect(drawer, "appsHolder", Stretched({0, 0}, {1, 1}, {0, 0}, {-80, -300}));
    shell.appsHolder = holder;
    animator.iconContainer = RectOf(holder);
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        const Icon& icon = kIcons[i];
        // Three icons to a row, filled left to right and then downwards from the top centre. The
        // integer division gives the row: index 4 lands in column 1, row 1, at (0, -460), and
        // index 8 at (290, -760).
        const glm::vec2 at{-290.0f + 290.0f * static_cast<float>(i % 3),
                           -160.0f - 300.0f * static_cast<float>(i / 3)};
        auto& button = PushButton(holder, icon.name, icon.caption, Anchored(kTop, at, {240, 240}),
                                  ShowMenu(refs, icon.opens), icon.name);
        // The button has a sprite only if the art supplied one; without it the caption stays on
        // the button as its only label. The moved caption is 60 high, which is the space that rows
        // 300 apart leave under a 240-high icon.
        if (const auto* image = button.GetComponent<kiln::ui::Image>(); image != nullptr && image->sprite()) {
            // The caption goes under the picture.
            Move(LabelOf(button).gameObject(), Stretched({0, 0}, {1, 0}, {0, -30}, {40, 60}));
        }
        // An empty key means the icon has no gate, as with "setting", "skins", "video" and
        // "sound".
        if (*icon.gate != '\0') {
            Gate(button, icon.gate);
        }
        // The match is on the icon's name, not the screen it opens: the message button is "quest",
        // which opens "messages". A std::string is used because comparing two C strings with ==
        // would compare addresses.
        const std::string name = icon.name;
        if (name == "camera") {
            shell.photoButton = button;
        } else if (name == "analyze") {
            shell.analysisButton = button;
        } else if (name == "quest") {
            shell.messageButton = button;
        }
    }
    auto& error =
        Label(drawer, "timeErrorText", "NO NETWORK TIME", Anchored(kBottom, {0, 380}, {800, 100}), 48);
    shell.timeErrorText = error.gameObject();
    auto& retry = PushButton(drawer, "retry", "RETRY", Anchored(kBottom, {0, 220}, {400, 140}),
                             Bound(shell, &MainUI::RetryConnect));
    shell.timeErrorButton = retry.gameObject();
    // The error text and its retry button belong together and both start hidden; the shell has a
    // reference to each.
    error.gameObject().SetActive(false);
    retry.gameObject().SetActive(false);
    // The close control is a child of the canvas, not of the drawer, so the drawer's CanvasGroup
    // does not cover it and it has to be hidden separately.
    auto& close = CloseControl(canvas, Bound(shell, &MainUI::Close));
    shell.appsClose = close.gameObject();
    close.gameObject().SetActive(false);
}

}  // namespace wispdeck
