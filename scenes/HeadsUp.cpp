/*
 * Lays out three pieces of interface on a canvas: the strip with level and money, the level-up
 * banner and the notification banners. The code here only creates nodes, sets their starting look
 * and hands references to the scripts that drive them later. The first two builders fill in fields
 * of the MainUI they are given, while BuildBanners returns its overlay for the caller to connect.
 */
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "phone/LevelUp.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "scenes/GameSceneParts.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundTemplates.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

// Anchors are fractions of the parent's rectangle, with y counted upward, so 1 is the top edge.
constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kBottom{0.5f, 0};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr kiln::Color kGold{1, 0.85f, 0.3f, 1};

}  // namespace

// The pivot at the top centre makes the strip hang down from the screen's edge. Inside its 1000
// units, with centred pivots, the level panel takes 20 to 500 and the money panel 520 to 960.
void BuildHeadsUp(kiln::GameObject& canvas, MainUI& shell) {
    kiln::GameObject& info = Rect(canvas, "HUD", Anchored(kTop, {0, 0}, {1000, 220}, {0.5f, 1}));
    shell.infoObject = info;
    kiln::GameObject& level =
        Panel(info, "Level", Anchored({0, 0.5f}, {260, 0}, {480, 180}), kPanelColor, "hud");
    shell.levelObject = level;
    // The "1" here and the "$0" below are only starting texts; the labels are handed to the shell
    // for updating.
    shell.levelText = Label(level, "LevelText", "1", Anchored({0, 0.5f}, {70, 0}, {120, 120}), 64);
    shell.experienceText = Label(level, "ExperienceText", "", Anchored(kTop, {60, -50}, {340, 70}), 36);
    auto& fill =
        Rect(level, "ExperienceBar", Anchored(kBottom, {60, 40}, {320, 30})).AddComponent<kiln::ui::Image>();
    fill.SetColor({0.45f, 0.85f, 1, 1});
    // As a filled image the bar shows progress through its fill amount, so its rectangle keeps its
    // size.
    fill.SetType(kiln::ui::ImageType::Filled);
    fill.SetFillMethod(kiln::ui::FillMethod::Horizontal);
    shell.experienceFill = fill;
    kiln::GameObject& money =
        Panel(info, "Money", Anchored({1, 0.5f}, {-260, 0}, {440, 180}), kPanelColor, "hud");
    shell.moneyObject = money;
    shell.moneyText = Label(money, "MoneyText", "$0", Fill(), 64);
}

// The script sits on the outer node and the visible parts on the panel below it, so the panel can
// be hidden without switching off the node that runs the script.
void BuildLevelBanner(kiln::GameObject& canvas, MainUI& shell) {
    kiln::GameObject& banner = Rect(canvas, "LevelUp", Anchored(kCentre, {0, 500}, {900, 220}));
    auto& level = banner.AddComponent<LevelUp>();
    // The lines and the text sit on the panel, so the folded banner hides them all.
    kiln::GameObject& panel = Panel(banner, "Panel", Fill(), {0.1f, 0.1f, 0.2f, 0.9f}, "banner_levelup");
    level.panel = panel;
    // Two lines of 8 units, 15 apart from centre to centre, which leaves a gap of 7.
    level.underline1 = Panel(panel, "Underline1", Anchored(kCentre, {0, -80}, {600, 8}), kGold);
    level.underline2 = Panel(panel, "Underline2", Anchored(kCentre, {0, -95}, {600, 8}), kGold);
    level.levelUpText = Label(panel, "LevelUpText", "", Anchored(kCentre, {0, 20}, {800, 140}), 80);
    // The banner only celebrates: for its five seconds over the screen it must not swallow the taps meant
    // for the buttons under it.
    for (kiln::ui::Graphic* graphic : banner.GetComponentsInChildren<kiln::ui::Graphic>(true)) {
        // This has to come after the last label and line are added, as it reaches only graphics
        // that already exist; the true argument takes in inactive ones too.
        graphic->SetRaycastTarget(false);
    }
    shell.levelScript = level;
}

NotificationsOverlay& BuildBanners(kiln::GameObject& canvas) {
    kiln::Engine& engine = canvas.engine();
    kiln::GameObject& object = Rect(canvas, "Notifications", Fill());
    auto& overlay = object.AddComponent<NotificationsOverlay>();
    // Anchored to the top edge with its pivot at its own bottom, the popup starts just above the
    // screen and has to move down 160 units to show in full.
    kiln::GameObject& popup =
        Panel(object, "Popup", Anchored(kTop, {0, 0}, {1000, 160}, {0.5f, 0}), kPanelColor, "banner_popup");
    overlay.popup = RectOf(popup);
    overlay.iconImage =
        Rect(popup, "Icon", Anchored({0, 0.5f}, {90, 0}, {110, 110})).AddComponent<kiln::ui::Image>();
    overlay.popupText = Label(popup, "PopupText", "", Anchored(kCentre, {60, 0}, {820, 140}), 44);
    auto& source = popup.AddComponent<kiln::AudioSource>();
    // Otherwise the popup's sound would play as soon as the interface is created.
    source.SetPlayOnAwake(false);
    source.SetClip(LoadInterfaceClip(engine, SoundTemplates::kPopup));
    overlay.popupSound = source;
    overlay.popupSoundTemplate = engine.GetTemplate(SoundTemplates::kPopup);
    overlay.errorSound = engine.GetTemplate(SoundTemplates::kError);
    kiln::GameObject& error = Panel(object, "ErrorBanner", Anchored(kCentre, {0, 250}, {1000, 150}),
                                    {0.6f, 0.08f, 0.08f, 0.95f}, "banner_error");
    // Zero width folds the banner away while its node stays active; bringing the x scale to 1
    // unfolds it from the centre. The success banner starts the same way.
    error.transform().SetLocalScale({0, 1, 1});
    overlay.errorPopup = error;
    overlay.errorText = Label(error, "ErrorText", "", Fill(), 44);
    // Centred at 80 against 250 for the error banner, both 150 high, so the two stay 20 units
    // apart when they show together.
    kiln::GameObject& success = Panel(object, "SuccessBanner", Anchored(kCentre, {0, 80}, {1000, 150}),
                                      {0.1f, 0.5f, 0.2f, 0.95f}, "banner_success");
    success.transform().SetLocalScale({0, 1, 1});
    overlay.successPopup = success;
    overlay.successText = Label(success, "SuccessText", "", Fill(), 44);
    return overlay;
}

}  // namespace wispdeck
