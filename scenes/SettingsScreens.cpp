#include "scenes/PhoneScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "phone/SettingsUI.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {
namespace {

using namespace screen_widgets;

const kiln::Color kSettingsBackground{0.09f, 0.10f, 0.14f, 1};

struct SettingsScreen {
    kiln::GameObject& object;
    SettingsUI& settings;
};

// A settings screen with its title, its SettingsUI and a close control that throws the working copies
// away; a sub-screen also gets a way back to the settings list.
SettingsScreen Make(kiln::Scene& scene, kiln::GameObject& parent, const PhoneScreenRefs& refs, std::string id,
                    std::string_view title, bool backToList = true) {
    kiln::GameObject& object = Screen(scene, parent, std::move(id), kSettingsBackground);
    auto& settings = object.AddComponent<SettingsUI>();
    settings.menuScript = refs.mainUI;
    settings.selectSound = refs.clickSound;
    Title(scene, object, title);
    CloseControl(scene, object, Bound(settings, &SettingsUI::DiscardAndClose));
    if (backToList) {
        PushButton(scene, object, "back", "<", {120, 2400 - 120}, ShowMenu(refs, "settings"), {160, 160});
    }
    return {object, settings};
}

// A toggle whose label the screen keeps up to date.
kiln::Ref<kiln::ui::Text> Toggle(kiln::Scene& scene, SettingsScreen& screen, std::string name, int row,
                                 void (SettingsUI::*handler)()) {
    kiln::ui::Button& button =
        PushButton(scene, screen.object, std::move(name), "", Row(row), Bound(screen.settings, handler));
    return LabelOf(button);
}

void Action(kiln::Scene& scene, SettingsScreen& screen, std::string name, std::string_view label, int row,
            void (SettingsUI::*handler)()) {
    PushButton(scene, screen.object, std::move(name), label, Row(row), Bound(screen.settings, handler));
}

}  // namespace

kiln::GameObject& BuildSettingsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                      const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "settings", "Settings", false);
    const struct {
        const char* name;
        const char* label;
        const char* id;
    } pages[] = {
        {"OpenAudio", "Audio", "audio"},
        {"OpenQuality", "Quality", "qualitysettings"},
        {"OpenGame", "Game", "gamesettings"},
        {"OpenSupport", "Support", "support"},
        {"OpenSocials", "Socials", "socials"},
        {"OpenCredits", "Credits", "credits"},
        {"OpenPoliciesPage", "Policies", "policies"},
    };
    int row = 0;
    for (const auto& page : pages) {
        PushButton(scene, screen.object, page.name, page.label, Row(row++), ShowMenu(refs, page.id));
    }
    kiln::ui::Button& debug =
        PushButton(scene, screen.object, "OpenDebug", "Debug", Row(row), ShowMenu(refs, "debug"));
    debug.gameObject().SetActive(false);  // shown in a debug build only
    screen.settings.debugButton = debug.gameObject();
    return screen.object;
}

kiln::GameObject& BuildAudioScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "audio", "Audio");
    screen.settings.musicButton = Toggle(scene, screen, "ToggleMusic", 0, &SettingsUI::ToggleMusic);
    screen.settings.soundButton = Toggle(scene, screen, "ToggleSounds", 1, &SettingsUI::ToggleSounds);
    Action(scene, screen, "SaveAndClose", "Save", 3, &SettingsUI::SaveAndClose);
    return screen.object;
}

kiln::GameObject& BuildQualitySettingsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                             const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "qualitysettings", "Quality");
    SettingsUI& settings = screen.settings;
    settings.immersiveARButton = Toggle(scene, screen, "ToggleARMode", 0, &SettingsUI::ToggleARMode);
    settings.shadowButton = Toggle(scene, screen, "ToggleShadows", 1, &SettingsUI::ToggleShadows);
    settings.meshingButton = Toggle(scene, screen, "ToggleMeshing", 2, &SettingsUI::ToggleMeshing);
    settings.meshUpdateButton =
        Toggle(scene, screen, "ToggleMeshingUpdates", 3, &SettingsUI::ToggleMeshingUpdates);
    settings.waypointButton =
        Toggle(scene, screen, "ToggleWaypointDistance", 4, &SettingsUI::ToggleWaypointDistance);
    settings.masterWaypointButton =
        Toggle(scene, screen, "ToggleMasterWaypointDistance", 5, &SettingsUI::ToggleMasterWaypointDistance);
    settings.waypointUpdateButton =
        Toggle(scene, screen, "ToggleWaypointUpdateFrequency", 6, &SettingsUI::ToggleWaypointUpdateFrequency);
    settings.screenResolutionButton =
        Toggle(scene, screen, "ToggleScreenResolution", 7, &SettingsUI::ToggleScreenResolution);
    Action(scene, screen, "ToggleOcclusion", "Occlusion", 8, &SettingsUI::ToggleOcclusion);
    Action(scene, screen, "BestPerformance", "Best Performance", 9, &SettingsUI::BestPerformance);
    Action(scene, screen, "BestQuality", "Best Quality", 10, &SettingsUI::BestQuality);
    Action(scene, screen, "Default", "Default", 11, &SettingsUI::Default);
    Action(scene, screen, "SaveAndReload", "Save and Reload", 12, &SettingsUI::SaveAndReload);
    return screen.object;
}

kiln::GameObject& BuildGameSettingsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                          const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "gamesettings", "Game");
    SettingsUI& settings = screen.settings;
    settings.deskPlacementVerifyButton =
        Toggle(scene, screen, "ToggleDeskPlacementVerify", 0, &SettingsUI::ToggleDeskPlacementVerify);
    settings.deskPlacementAdjustButton =
        Toggle(scene, screen, "ToggleDeskPlacementAdjust", 1, &SettingsUI::ToggleDeskPlacementAdjust);
    settings.uiAnimationButton =
        Toggle(scene, screen, "ToggleUIAnimations", 2, &SettingsUI::ToggleUIAnimations);
    Action(scene, screen, "ToggleOrientation", "Orientation", 3, &SettingsUI::ToggleOrientation);
    Action(scene, screen, "SaveAndReload", "Save and Reload", 5, &SettingsUI::SaveAndReload);
    return screen.object;
}

kiln::GameObject& BuildDebugScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "debug", "Debug");
    Action(scene, screen, "ToggleDebug", "Test Mode", 0, &SettingsUI::ToggleDebug);
    Action(scene, screen, "MaxOut", "Max Out", 1, &SettingsUI::MaxOut);
    return screen.object;
}

kiln::GameObject& BuildSupportScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "support", "Support");
    Label(scene, screen.object, "text", "Something wrong? Write to us and we will help.", {540, 1900},
          {900, 300});
    Action(scene, screen, "SendEmail", "E-mail Support", 2, &SettingsUI::SendEmail);
    return screen.object;
}

kiln::GameObject& BuildSocialsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "socials", "Socials");
    const struct {
        const char* name;
        const char* label;
        const char* key;
    } profiles[] = {
        {"OpenDiscord", "Discord", "discord"},    {"OpenX", "X", "x"},
        {"OpenFacebook", "Facebook", "facebook"}, {"OpenInstagram", "Instagram", "instagram"},
        {"OpenTiktok", "TikTok", "tiktok"},       {"OpenYoutube", "YouTube", "youtube"},
    };
    int row = 0;
    for (const auto& profile : profiles) {
        const std::string key = profile.key;
        PushButton(scene, screen.object, profile.name, profile.label, Row(row++),
                   Bound(screen.settings, [key](SettingsUI& live) { live.OpenSocial(key); }));
    }
    return screen.object;
}

kiln::GameObject& BuildCreditsScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(scene, parent, refs, "credits", "Credits");
    Label(scene, screen.object, "text", "Wispdeck\n\nDesign, code, art and sound by the Wispdeck team.",
          {540, 1500}, {900, 1000});
    return screen.object;
}

kiln::GameObject& BuildPoliciesScreen(kiln::Scene& scene, kiln::GameObject& parent,
                                      const PhoneScreenRefs& refs) {
    kiln::GameObject& object = Screen(scene, parent, "policies", kSettingsBackground);
    auto& settings = object.AddComponent<SettingsUI>();
    settings.menuScript = refs.mainUI;
    settings.selectSound = refs.clickSound;
    Title(scene, object, "Before You Play");
    Label(scene, object, "text",
          "Please read our privacy policy and terms of service. Pressing Agree means you accept both.",
          {540, 1800}, {900, 500});
    PushButton(scene, object, "OpenPrivacy", "Privacy Policy", Row(3),
               Bound(settings, [](SettingsUI& live) { live.OpenPolicies("privacy"); }));
    PushButton(scene, object, "OpenTerms", "Terms of Service", Row(4),
               Bound(settings, [](SettingsUI& live) { live.OpenPolicies("tos"); }));
    PushButton(scene, object, "AgreeToPolicies", "Agree", Row(6),
               Bound(settings, &SettingsUI::AgreeToPolicies));
    return object;
}

}  // namespace wispdeck
