/*
 * Registers the templates the game scene draws on, then builds the scene from them. BuildGameScene
 * makes the hub first, fills it with the AR view and the prefabs, then puts the phone canvas and
 * its shell over it and links the two in both directions. The phone's parts follow from bottom to
 * top, since the later ones have to lie over the earlier ones. RegisterGameTemplates has to run
 * before it, because the scene looks its prefabs up by name.
 */
#include "scenes/GameScene.h"

#include <string_view>

#include "engine/core/Engine.h"
#include "engine/device/Permissions.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "phone/IncreaseZoomer.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "scene/Controller.h"
#include "scene/ToolDeskCursor.h"
#include "scenes/CaptureRig.h"
#include "scenes/DeskCursorTemplate.h"
#include "scenes/DeskTemplates.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/GameSceneParts.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/GhostTemplates.h"
#include "scenes/KeyColors.h"
#include "scenes/PhoneArt.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/SceneRegistry.h"
#include "scenes/ScreenIdProvider.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundTemplates.h"
#include "scenes/TripodTemplate.h"
#include "scenes/WaypointTemplates.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

kiln::GameObject& BuildZoomer(kiln::Scene& scene) {
    kiln::GameObject& icon = scene.engine().CreateUiObject("Zoomer");
    RectOf(icon).SetSizeDelta({70, 70});
    auto& image = icon.AddComponent<kiln::ui::Image>();
    image.SetColor({1, 0.85f, 0.3f, 1});
    // The icon is only for show, so it must not catch taps meant for the controls beneath it.
    image.SetRaycastTarget(false);
    auto& zoomer = icon.AddComponent<IncreaseZoomer>();
    zoomer.render = image;
    if (auto* art = scene.engine().FindService<PhoneArt>()) {
        zoomer.xpSprite = art->Sprite("xp");
        zoomer.moneySprite = art->Sprite("coin");
    }
    // The gold tint is for a plain square without art. White takes the tint off, but only when
    // both sprites were found; with just one of them the gold stays and colours that sprite too.
    if (zoomer.xpSprite && zoomer.moneySprite) {
        image.SetColor({1, 1, 1, 1});
    }
    return icon;
}

// The pre-game scene asks these in this order; until it exists the game scene asks them itself.
void RequestPermissions(kiln::Engine& engine) {
    auto* permissions = engine.FindService<kiln::Permissions>();
    // Without a permissions service nothing is asked and the scene is still complete, as this runs
    // last.
    if (permissions == nullptr) {
        return;
    }
    for (std::string_view permission : {kiln::Permissions::kRecordAudio, kiln::Permissions::kFineLocation,
                                        kiln::Permissions::kPostNotifications, kiln::Permissions::kCamera}) {
        permissions->RequestUserPermission(permission);
    }
}

}  // namespace

void RegisterGameTemplates(kiln::Engine& engine) {
    RegisterSoundTemplates(engine);
    RegisterDeskTemplates(engine);
    engine.RegisterTemplate("Phone/zoomer", BuildZoomer);
    // GhostEffectArt copies its detection colours out of the key colours once, when it registers,
    // so these come before the ghost templates.
    KeyColors::Register(engine);
    CaptureRig::RegisterAssets(engine);
    RegisterWaypointTemplates(engine);
    RegisterGhostTemplates(engine);
    RegisterGhostEffectTemplates(engine);
    engine.RegisterTemplate(kDeskCursorTemplate, BuildDeskCursor);
    RegisterTripodTemplate(engine);
}

void BuildGameScene(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    // A GameManager that is already there is kept, so building the scene again beside it does not
    // make a second one.
    if (engine.Find("GameManager") == nullptr) {
        BuildGameManager(engine);
    }
    kiln::GameObject& hubObject = engine.CreateObject("Controller");
    auto& hub = hubObject.AddComponent<Controller>();
    BuildArView(engine, hub);
    // The hub keeps these as templates to make objects from later; the desk cursor below is
    // instantiated at once, because the hub needs the live component.
    hub.waypointPrefab = engine.GetTemplate(WaypointTemplates::kNode);
    hub.waypointGuesserPrefab = engine.GetTemplate(WaypointTemplates::kGuesser);
    hub.ghostPrefab = engine.GetTemplate(GhostTemplates::kGhost);
    hub.interactionPrefab = engine.GetTemplate(GhostEffectTemplates::kArea);
    hub.soundPage = engine.GetTemplate(SoundTemplates::kPage);
    hub.deskPrefab = engine.GetTemplate(DeskTemplates::kDesk);
    hub.tripodPrefab = engine.GetTemplate(TripodTemplates::kTripod);
    // Desk placement: the cursor, hidden until the player starts placing.
    hub.toolDeskCursor =
        engine.Instantiate(engine.GetTemplate(kDeskCursorTemplate)).GetComponent<ToolDeskCursor>();

    kiln::GameObject& canvasObject = engine.CreateUiObject("Phone");
    auto& canvas = canvasObject.AddComponent<kiln::ui::Canvas>();
    canvas.SetRenderMode(kiln::ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetReferenceResolution(kiln::ui::Canvas::kReferenceResolution);
    auto& shell = canvasObject.AddComponent<MainUI>();
    // The hub holds the shell under two names, mainUI and uiScript. Both have to point at the same
    // object, so replace them together.
    shell.controlScript = hub;
    hub.mainUI = shell;
    hub.uiScript = shell;
    shell.zoomer = engine.GetTemplate("Phone/zoomer");
    shell.openSound = engine.GetTemplate(SoundTemplates::kOpen);
    shell.closeSound = engine.GetTemplate(SoundTemplates::kClose);
    shell.cameraSound = engine.GetTemplate(SoundTemplates::kCamera);
    canvasObject.AddComponent<ScreenIdProvider>().phone = shell;

    // The builders get this by const reference and it ends with this function, so they must copy
    // what their callbacks need later. Fill it completely before the first builder that takes it.
    PhoneScreenRefs refs;
    refs.controller = hub;
    refs.mainUI = shell;
    refs.clickSound = std::string(SoundTemplates::kSelect);
    refs.launchTutorial = Bound(hub, &Controller::LaunchTutorial);
    refs.declineTutorial = Bound(hub, &Controller::DeclineTutorial);

    BuildScannerOverlay(canvasObject);
    auto& dim = Rect(canvasObject, "AppsPanel", Fill()).AddComponent<kiln::ui::Image>();
    // Starts fully transparent and lets taps through, so the panel changes nothing until its
    // colour is raised.
    dim.SetColor({0, 0, 0, 0});
    dim.SetRaycastTarget(false);
    shell.appsPanel = dim;
    BuildViews(canvasObject, shell, refs);
    BuildDrawer(canvasObject, shell, refs);
    BuildScreens(scene, canvasObject, shell, refs);
    BuildCaptureRig(engine, hub, shell, canvasObject);
    // Over the screens, so that money and level stay in sight on them.
    BuildHeadsUp(canvasObject, shell);
    BuildLevelBanner(canvasObject, shell);
    // The banners come last to lie on top of the phone, so hub.popupScript is not yet set while
    // the builders above run.
    hub.popupScript = BuildBanners(canvasObject);
    RequestPermissions(engine);
}

void BuildPreGamePlaceholder(kiln::Scene& scene) {
    scene.engine().log().Info("PreGame placeholder");
}

}  // namespace wispdeck
