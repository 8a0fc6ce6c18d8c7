#include "scenes/GameScene.h"

#include <array>
#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "engine/ar/ArCameraManager.h"
#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/device/Permissions.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Dropdown.h"
#include "phone/AppsAnimator.h"
#include "phone/IncreaseZoomer.h"
#include "phone/LevelUp.h"
#include "phone/MainUI.h"
#include "phone/NotificationsOverlay.h"
#include "phone/UIAnimationGrow.h"
#include "scene/Controller.h"
#include "scene/GhostEntity.h"
#include "scene/GhostInteraction.h"
#include "scene/SoundEffect.h"
#include "scene/Waypoint.h"
#include "scene/WaypointGuesser.h"
#include "scenes/GameLayers.h"
#include "scenes/GameSceneRefs.h"
#include "scenes/PhoneWidgets.h"
#include "scenes/SceneRegistry.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace W = PhoneWidgets;

namespace {

constexpr glm::vec2 kTop{0.5f, 1};
constexpr glm::vec2 kBottom{0.5f, 0};
constexpr glm::vec2 kCentre{0.5f, 0.5f};
constexpr glm::vec2 kWide{860, 150};
constexpr glm::vec2 kRound{190, 190};

// One template per one-shot sound: its resource path under the content folder and its pitch range.
struct SoundTemplate {
    const char* name;
    const char* clip;
    float minPitch;
    float maxPitch;
};
constexpr std::array<SoundTemplate, 7> kSounds = {{
    {"Sound/open", "sounds/open", 1, 1},
    {"Sound/close", "sounds/close", 1, 1},
    {"Sound/camera", "sounds/camera_app", 1, 1},
    {"Sound/error", "sounds/error", 1, 1},
    {"Sound/popup", "sounds/popup", 1, 1},
    {"Sound/page", "sounds/page", 0.9f, 1.1f},
    {"Sound/select", "sounds/select", 0.95f, 1.05f},
}};

// The screens of later work show a title and a close control; the settings, daily, review, help,
// tutorial-question and policies screens get their own builders.
constexpr std::array<const char*, 24> kScreenIds = {
    "camera",        "video",         "sound",    "stash",        "messages",        "analyze",
    "shop",          "skins",         "help",     "tutorial-ask", "daily",           "playbackphoto",
    "playbackvideo", "playbacksound", "settings", "audio",        "qualitysettings", "gamesettings",
    "debug",         "support",       "socials",  "credits",      "policies",        "review"};

kiln::Ref<kiln::AudioClip> LoadClip(kiln::Engine& engine, const char* path) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources == nullptr ? nullptr : resources->Load<kiln::AudioClip>(path);
}

kiln::GameObject& BuildSound(kiln::Scene& scene, const SoundTemplate& sound) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject(sound.name);
    auto& source = object.AddComponent<kiln::AudioSource>();
    source.SetPlayOnAwake(false);
    auto& effect = object.AddComponent<SoundEffect>();
    effect.mySource = source;
    effect.mySound = LoadClip(engine, sound.clip);
    effect.minPitch = sound.minPitch;
    effect.maxPitch = sound.maxPitch;
    return object;
}

template <class T>
kiln::GameObject& BuildNode(kiln::Scene& scene, const char* name, const char* tag) {
    kiln::GameObject& object = scene.engine().CreateObject(name);
    object.SetTag(tag);
    object.AddComponent<T>();
    return object;
}

std::string Title(std::string id) {
    for (char& c : id) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return id;
}

void Gate(GameSceneRefs& refs, kiln::ui::Button& button, std::string key) {
    refs.gates->emplace_back(button, std::move(key));
}

kiln::ui::Button& CloseControl(kiln::GameObject& parent, GameSceneRefs& refs) {
    kiln::Ref<MainUI> ui = refs.mainUI;
    auto& close = W::Button(parent, "close", "X", {1, 1}, {-110, -110}, {150, 150}, [ui] {
        if (MainUI* shell = ui.get()) {
            shell->Close();
        }
    });
    Gate(refs, close, "close");
    return close;
}

kiln::GameObject& Panel(kiln::GameObject& canvas, const std::string& id) {
    kiln::GameObject& panel = W::Rect(canvas, id, {0, 0}, {1, 1}, {0, -60}, {-80, -360});
    panel.AddComponent<kiln::ui::Image>().SetColor(W::kPanelColor);
    panel.AddComponent<UIAnimationGrow>();
    panel.SetActive(false);
    return panel;
}

// A screen of later work: its title and a close control. The first-run screens have just enough of a
// control for the game to be played until their own builders take their place.
kiln::GameObject& PlaceholderScreen(kiln::GameObject& canvas, const std::string& id, GameSceneRefs& refs) {
    kiln::GameObject& panel = Panel(canvas, id);
    W::Label(panel, "Title", Title(id), kTop, kTop, {0, -110}, {700, 120}, 64);
    CloseControl(panel, refs);
    kiln::Ref<Controller> hub = refs.controller;
    kiln::Ref<MainUI> ui = refs.mainUI;
    if (id == "policies") {
        W::Button(panel, "accept", "ACCEPT", kBottom, {0, 200}, kWide, [hub, ui] {
            Controller* controller = hub.get();
            if (controller == nullptr || !controller->saveScript || !ui) {
                return;
            }
            controller->saveScript->gameData.agreedToPolicies = true;
            controller->saveScript->WriteFileHang();
            ui->SetCurrentMenu("default");
        });
    } else if (id == "tutorial-ask") {
        W::Button(panel, "yes", "YES", kBottom, {0, 380}, kWide, [hub] {
            if (Controller* controller = hub.get()) {
                controller->LaunchTutorial();
            }
        });
        W::Button(panel, "no", "NO", kBottom, {0, 200}, kWide, [hub] {
            if (Controller* controller = hub.get()) {
                controller->DeclineTutorial();
            }
        });
    }
    return panel;
}

// The place-desk, drawer and desk controls of the plain views.
void BuildViews(kiln::GameObject& canvas, MainUI& shell, GameSceneRefs& refs) {
    kiln::Ref<Controller> hub = refs.controller;
    kiln::Ref<MainUI> ui = refs.mainUI;
    const auto openDrawer = [ui] {
        if (MainUI* phone = ui.get()) {
            phone->SetCurrentMenu("apps");
        }
    };
    kiln::GameObject& none = W::Fill(canvas, "none");
    shell.placeUI = none;
    Gate(refs, W::Button(none, "drawer", "APPS", kBottom, {-250, 170}, kRound, openDrawer), "apps");
    Gate(refs,
         W::Button(none, "desk", "PLACE DESK", kBottom, {180, 170}, {520, 190},
                   [hub] {
                       if (Controller* controller = hub.get()) {
                           controller->StartPlacingDesk();
                       }
                   }),
         "desk");

    kiln::GameObject& view = W::Fill(canvas, "default");
    shell.defaultUI = view;
    view.SetActive(false);
    Gate(refs, W::Button(view, "drawer", "APPS", kBottom, {0, 170}, kRound, openDrawer), "apps");
    W::Button(view, "remove", "REMOVE DESK", {1, 0}, {-230, 170}, {360, 150}, [hub] {
        if (Controller* controller = hub.get()) {
            controller->UnplaceDesk();
        }
    });
    W::Button(view, "return", "RETURN ITEMS", {0, 0}, {230, 170}, {360, 150}, [hub] {
        if (Controller* controller = hub.get()) {
            controller->ReplaceItems();
        }
    });
    W::Button(view, "help", "?", {1, 1}, {-110, -330}, {150, 150}, [ui] {
        if (MainUI* phone = ui.get()) {
            phone->SetCurrentMenu("help");
        }
    });

    kiln::GameObject& placing = W::Fill(canvas, "placing");
    shell.placingUI = placing;
    placing.SetActive(false);
    W::Button(placing, "cancel", "CANCEL", kBottom, {0, 170}, {520, 190}, [hub] {
        if (Controller* controller = hub.get()) {
            controller->CancelPlacingDesk();
        }
    });

    kiln::GameObject& offhand = W::Rect(canvas, "offhand", kBottom, kBottom, {0, 420}, {600, 160});
    shell.offhandUI = offhand;

    auto& tripod = W::Button(canvas, "tripod", "TRIPOD", {0, 0.5f}, {0, -300}, {300, 160}, [hub] {
        if (Controller* controller = hub.get()) {
            controller->TripodHeldEquipment();
        }
    });
    shell.tripodButton = tripod;
    shell.tripodRect = &W::RectOf(tripod.gameObject());
    W::RectOf(tripod.gameObject()).SetPivot({1.1f, 0.5f});
}

// The app drawer: its dimming panel, the icons of the always-present apps and the missing-time notice.
void BuildDrawer(kiln::GameObject& canvas, MainUI& shell, GameSceneRefs& refs) {
    kiln::Ref<MainUI> ui = refs.mainUI;
    kiln::GameObject& drawer = W::Rect(canvas, "apps", {0, 0}, {1, 1}, {0, 0}, {-120, -700});
    drawer.AddComponent<kiln::ui::Image>().SetColor(W::kPanelColor);
    drawer.AddComponent<kiln::ui::CanvasGroup>();
    auto& animator = drawer.AddComponent<AppsAnimator>();
    shell.appsAnimator = animator;
    kiln::GameObject& holder = W::Rect(drawer, "appsHolder", {0, 0}, {1, 1}, {0, 0}, {-80, -300});
    shell.appsHolder = holder;
    animator.iconContainer = &W::RectOf(holder);
    struct Icon {
        const char* name;
        const char* opens;
        const char* gate;
    };
    constexpr std::array<Icon, 7> kIcons = {{{"camera", "camera", "camera"},
                                             {"analyze", "analyze", "analyze"},
                                             {"quest", "messages", "messages"},
                                             {"stash", "stash", "stash"},
                                             {"shop", "shop", "shop"},
                                             {"setting", "settings", ""},
                                             {"skins", "skins", ""}}};
    for (std::size_t i = 0; i < kIcons.size(); ++i) {
        const Icon& icon = kIcons[i];
        const glm::vec2 at{-290.0f + 290.0f * static_cast<float>(i % 3),
                           -160.0f - 300.0f * static_cast<float>(i / 3)};
        const std::string opens = icon.opens;
        auto& button = W::Button(holder, icon.name, Title(icon.name), kTop, at, {240, 240}, [ui, opens] {
            if (MainUI* phone = ui.get()) {
                phone->SetCurrentMenu(opens);
            }
        });
        if (*icon.gate != '\0') {
            Gate(refs, button, icon.gate);
        }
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
        W::Label(drawer, "timeErrorText", "NO NETWORK TIME", kBottom, kBottom, {0, 380}, {800, 100}, 48);
    shell.timeErrorText = error.gameObject();
    auto& retry = W::Button(drawer, "retry", "RETRY", kBottom, {0, 220}, {400, 140}, [ui] {
        if (MainUI* phone = ui.get()) {
            phone->RetryConnect();
        }
    });
    shell.timeErrorButton = retry.gameObject();
    error.gameObject().SetActive(false);
    retry.gameObject().SetActive(false);
    auto& close = CloseControl(canvas, refs);
    shell.appsClose = close.gameObject();
    close.gameObject().SetActive(false);
}

// Money, level and experience at the top, pushed below the display cut-out by the shell.
void BuildHeadsUp(kiln::GameObject& canvas, MainUI& shell) {
    kiln::GameObject& info = W::Rect(canvas, "HUD", kTop, kTop, {0, 0}, {1000, 220}, {0.5f, 1});
    shell.infoObject = info;
    kiln::GameObject& level = W::Rect(info, "Level", {0, 0.5f}, {0, 0.5f}, {260, 0}, {480, 180});
    level.AddComponent<kiln::ui::Image>().SetColor(W::kPanelColor);
    shell.levelObject = level;
    shell.levelText = W::Label(level, "LevelText", "1", {0, 0.5f}, {0, 0.5f}, {70, 0}, {120, 120}, 64);
    shell.experienceText = W::Label(level, "ExperienceText", "", kTop, kTop, {60, -50}, {340, 70}, 36);
    kiln::GameObject& bar = W::Rect(level, "ExperienceBar", kBottom, kBottom, {60, 40}, {320, 30});
    auto& fill = bar.AddComponent<kiln::ui::Image>();
    fill.SetColor({0.45f, 0.85f, 1, 1});
    fill.SetType(kiln::ui::ImageType::Filled);
    fill.SetFillMethod(kiln::ui::FillMethod::Horizontal);
    shell.experienceFill = fill;
    kiln::GameObject& money = W::Rect(info, "Money", {1, 0.5f}, {1, 0.5f}, {-260, 0}, {440, 180});
    money.AddComponent<kiln::ui::Image>().SetColor(W::kPanelColor);
    shell.moneyObject = money;
    shell.moneyText = W::Label(money, "MoneyText", "$0", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 64);
}

void BuildLevelBanner(kiln::GameObject& canvas, MainUI& shell) {
    kiln::GameObject& banner = W::Rect(canvas, "LevelUp", kCentre, kCentre, {0, 500}, {900, 220});
    auto& level = banner.AddComponent<LevelUp>();
    // The lines and the text sit on the panel, so the folded banner hides them all.
    kiln::GameObject& panel = W::Fill(banner, "Panel");
    panel.AddComponent<kiln::ui::Image>().SetColor({0.1f, 0.1f, 0.2f, 0.9f});
    level.panel = panel;
    kiln::GameObject& line1 = W::Rect(panel, "Underline1", kCentre, kCentre, {0, -80}, {600, 8});
    line1.AddComponent<kiln::ui::Image>().SetColor({1, 0.85f, 0.3f, 1});
    level.underline1 = line1;
    kiln::GameObject& line2 = W::Rect(panel, "Underline2", kCentre, kCentre, {0, -95}, {600, 8});
    line2.AddComponent<kiln::ui::Image>().SetColor({1, 0.85f, 0.3f, 1});
    level.underline2 = line2;
    level.levelUpText = W::Label(panel, "LevelUpText", "", kCentre, kCentre, {0, 20}, {800, 140}, 80);
    shell.levelScript = level;
}

NotificationsOverlay& BuildBanners(kiln::GameObject& canvas) {
    kiln::Engine& engine = canvas.engine();
    kiln::GameObject& object = W::Fill(canvas, "Notifications");
    auto& overlay = object.AddComponent<NotificationsOverlay>();
    kiln::GameObject& popup = W::Rect(object, "Popup", kTop, kTop, {0, 0}, {1000, 160}, {0.5f, 0});
    popup.AddComponent<kiln::ui::Image>().SetColor(W::kPanelColor);
    overlay.popup = &W::RectOf(popup);
    overlay.iconImage =
        W::Rect(popup, "Icon", {0, 0.5f}, {0, 0.5f}, {90, 0}, {110, 110}).AddComponent<kiln::ui::Image>();
    overlay.popupText = W::Label(popup, "PopupText", "", kCentre, kCentre, {60, 0}, {820, 140}, 44);
    auto& source = popup.AddComponent<kiln::AudioSource>();
    source.SetPlayOnAwake(false);
    source.SetClip(LoadClip(engine, "sounds/popup"));
    overlay.popupSound = source;
    overlay.popupSoundTemplate = engine.GetTemplate("Sound/popup");
    overlay.errorSound = engine.GetTemplate("Sound/error");
    kiln::GameObject& error = W::Rect(object, "ErrorBanner", kCentre, kCentre, {0, 250}, {1000, 150});
    error.AddComponent<kiln::ui::Image>().SetColor({0.6f, 0.08f, 0.08f, 0.95f});
    error.transform().SetLocalScale({0, 1, 1});
    overlay.errorPopup = error;
    overlay.errorText = W::Label(error, "ErrorText", "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 44);
    kiln::GameObject& success = W::Rect(object, "SuccessBanner", kCentre, kCentre, {0, 80}, {1000, 150});
    success.AddComponent<kiln::ui::Image>().SetColor({0.1f, 0.5f, 0.2f, 0.95f});
    success.transform().SetLocalScale({0, 1, 1});
    overlay.successPopup = success;
    overlay.successText = W::Label(success, "SuccessText", "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 44);
    return overlay;
}

void BuildDebugMenu(kiln::GameObject& canvas, Controller& hub) {
    kiln::GameObject& menu = W::Rect(canvas, "DebugMenu", {0, 0.5f}, {0, 0.5f}, {260, 300}, {480, 520});
    menu.AddComponent<kiln::ui::Image>().SetColor(W::kPanelColor);
    kiln::GameObject& choice = W::Rect(menu, "Action", kTop, kTop, {0, -80}, {420, 110});
    choice.AddComponent<kiln::ui::Image>().SetColor(W::kButtonColor);
    auto& dropdown = choice.AddComponent<kiln::ui::Dropdown>();
    dropdown.SetCaptionText(W::Label(choice, "Label", "", {0, 0}, {1, 1}, {0, 0}, {0, 0}, 40));
    dropdown.AddOptions({"wandering", "pursuing", "standing", "looking", "homing"});
    dropdown.RefreshShownValue();
    kiln::Ref<Controller> controller = hub;
    W::Button(menu, "ChangeGhost", "CHANGE", kTop, {0, -240}, {420, 120}, [controller] {
        if (Controller* c = controller.get()) {
            c->ChangeGhost();
        }
    });
    W::Button(menu, "here", "HERE", kTop, {0, -400}, {420, 120}, [controller] {
        if (Controller* c = controller.get()) {
            c->HereGhost();
        }
    });
    hub.debugMenu = menu;
    hub.dropdown = dropdown;
    menu.SetActive(false);
}

kiln::GameObject& BuildZoomer(kiln::Scene& scene) {
    kiln::GameObject& icon = scene.engine().CreateUiObject("Zoomer");
    auto& rect = W::RectOf(icon);
    rect.SetSizeDelta({70, 70});
    auto& image = icon.AddComponent<kiln::ui::Image>();
    image.SetColor({1, 0.85f, 0.3f, 1});
    image.SetRaycastTarget(false);
    icon.AddComponent<IncreaseZoomer>().render = image;
    return icon;
}

// The buttons' gates, by action key. Until the gate component is on this branch the pairs are kept here;
// each becomes a ButtonBlocker beside its button whose press ends its tutorial step.
void AddGates(const std::vector<std::pair<kiln::Ref<kiln::ui::Button>, std::string>>& gates) {
    static_cast<void>(gates);
}

// The AR view: camera, meshing, planes and the light.
kiln::Camera& BuildArView(kiln::Engine& engine, Controller& hub) {
    kiln::GameObject& cameraObject = engine.CreateObject("AR Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<kiln::Camera>();
    camera.SetNearClipPlane(0.05f);
    camera.SetCullingMask(~(1u << GameLayers::kPhotoOnly));
    cameraObject.AddComponent<kiln::ArCameraManager>();
    hub.poseTrack = cameraObject.AddComponent<kiln::ArPoseDriver>();
    hub.activeCamera = camera;
    kiln::GameObject& holder = engine.CreateObject("ItemHolder");
    holder.transform().SetParent(&cameraObject.transform(), false);
    holder.transform().SetLocalPosition({0, -0.15f, 0.4f});
    hub.itemHolder = holder;
    auto& meshing = engine.CreateObject("AR Meshing").AddComponent<kiln::ArMeshManager>();
    hub.meshManager = meshing;
    hub.meshManagerExtension = meshing;
    hub.planeManager = engine.CreateObject("AR Planes").AddComponent<kiln::ArPlaneManager>();
    kiln::GameObject& light = engine.CreateObject("Directional Light");
    light.transform().SetEulerAngles({50, -30, 0});
    hub.myLight = light.AddComponent<kiln::Light>();
    for (auto [marker, name] :
         {std::pair{&hub.topLeft, "TopLeft"}, std::pair{&hub.topRight, "TopRight"},
          std::pair{&hub.bottomLeft, "BottomLeft"}, std::pair{&hub.bottomRight, "BottomRight"},
          std::pair{&hub.center, "Center"}}) {
        *marker = engine.CreateObject(name);
    }
    return camera;
}

// The pre-game scene asks these in this order; until it exists the game scene asks them itself.
void RequestPermissions(kiln::Engine& engine) {
    auto* permissions = engine.FindService<kiln::Permissions>();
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
    for (const SoundTemplate& sound : kSounds) {
        engine.RegisterTemplate(sound.name, [&sound](kiln::Scene& scene) -> kiln::GameObject& {
            return BuildSound(scene, sound);
        });
    }
    engine.RegisterTemplate("Phone/zoomer", BuildZoomer);
    engine.RegisterTemplate("Hub/waypoint", [](kiln::Scene& scene) -> kiln::GameObject& {
        return BuildNode<Waypoint>(scene, "Waypoint", "Untagged");
    });
    engine.RegisterTemplate("Hub/waypointGuesser", [](kiln::Scene& scene) -> kiln::GameObject& {
        return BuildNode<WaypointGuesser>(scene, "WaypointGuesser", "Untagged");
    });
    engine.RegisterTemplate("Hub/ghost", [](kiln::Scene& scene) -> kiln::GameObject& {
        return BuildNode<GhostEntity>(scene, "GhostEntity", "GhostEntity");
    });
    engine.RegisterTemplate("Hub/interaction", [](kiln::Scene& scene) -> kiln::GameObject& {
        return BuildNode<GhostInteraction>(scene, "GhostInteraction", "GhostInteraction");
    });
}

void BuildGameScene(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    if (engine.Find("GameManager") == nullptr) {
        BuildGameManager(engine);
    }
    kiln::GameObject& hubObject = engine.CreateObject("Controller");
    auto& hub = hubObject.AddComponent<Controller>();
    BuildArView(engine, hub);
    hub.waypointPrefab = engine.GetTemplate("Hub/waypoint");
    hub.waypointGuesserPrefab = engine.GetTemplate("Hub/waypointGuesser");
    hub.ghostPrefab = engine.GetTemplate("Hub/ghost");
    hub.interactionPrefab = engine.GetTemplate("Hub/interaction");
    hub.soundPage = engine.GetTemplate("Sound/page");

    kiln::GameObject& canvasObject = engine.CreateUiObject("Phone");
    auto& canvas = canvasObject.AddComponent<kiln::ui::Canvas>();
    canvas.SetRenderMode(kiln::ui::RenderMode::ScreenSpaceOverlay);
    canvas.SetReferenceResolution(kiln::ui::Canvas::kReferenceResolution);
    auto& shell = canvasObject.AddComponent<MainUI>();
    shell.controlScript = hub;
    hub.mainUI = shell;
    hub.uiScript = shell;
    shell.zoomer = engine.GetTemplate("Phone/zoomer");
    shell.openSound = engine.GetTemplate("Sound/open");
    shell.closeSound = engine.GetTemplate("Sound/close");
    shell.cameraSound = engine.GetTemplate("Sound/camera");

    std::vector<std::pair<kiln::Ref<kiln::ui::Button>, std::string>> gates;
    GameSceneRefs refs;
    refs.controller = hub;
    refs.mainUI = shell;
    refs.gates = &gates;

    kiln::GameObject& dim = W::Fill(canvasObject, "AppsPanel");
    auto& dimImage = dim.AddComponent<kiln::ui::Image>();
    dimImage.SetColor({0, 0, 0, 0});
    dimImage.SetRaycastTarget(false);
    shell.appsPanel = dimImage;
    BuildHeadsUp(canvasObject, shell);
    BuildViews(canvasObject, shell, refs);
    BuildDrawer(canvasObject, shell, refs);
    std::map<std::string, kiln::Ref<kiln::GameObject>*> slots = {
        {"camera", &shell.cameraUI},
        {"video", &shell.videoUI},
        {"sound", &shell.soundUI},
        {"stash", &shell.stashUI},
        {"messages", &shell.messagesUI},
        {"analyze", &shell.analyzeUI},
        {"shop", &shell.shopUI},
        {"skins", &shell.skinsUI},
        {"help", &shell.helpUI},
        {"tutorial-ask", &shell.tutorialAskUI},
        {"daily", &shell.dailyUI},
        {"playbackphoto", &shell.playbackPhotoObject},
        {"playbackvideo", &shell.playbackVideoObject},
        {"playbacksound", &shell.playbackSoundObject},
        {"settings", &shell.settingsUI},
        {"audio", &shell.audioUI},
        {"qualitysettings", &shell.qualitySettingsUI},
        {"gamesettings", &shell.gameSettingsUI},
        {"debug", &shell.debugUI},
        {"support", &shell.supportUI},
        {"socials", &shell.socialsUI},
        {"credits", &shell.creditsUI},
        {"policies", &shell.policiesUI},
        {"review", &shell.reviewUI}};
    for (const char* id : kScreenIds) {
        *slots.at(id) = PlaceholderScreen(canvasObject, id, refs);
    }
    BuildDebugMenu(canvasObject, hub);
    BuildLevelBanner(canvasObject, shell);
    NotificationsOverlay& banners = BuildBanners(canvasObject);
    hub.popupScript = banners;
    AddGates(gates);
    RequestPermissions(engine);
}

void BuildPreGamePlaceholder(kiln::Scene& scene) {
    scene.engine().log().Info("PreGame placeholder");
}

}  // namespace wispdeck
