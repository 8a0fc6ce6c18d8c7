/*
 * Builds the phone's settings screens: the list, its sub-screens and the policies prompt. Make
 * sets up the frame that all but the policies prompt share, namely the screen object, its own
 * SettingsUI, the title and the close control. Each builder then fills the button column by row
 * number, so a press runs a SettingsUI handler through Bound or shows another screen by id through
 * ShowMenu. Where a screen's text changes later, the builder stores the label's Ref in that
 * screen's SettingsUI. The debug screen also hands its ghost controls to the Controller, when
 * there is one.
 */
#include "scenes/PhoneScreens.h"

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/ui/Dropdown.h"
#include "phone/SettingsUI.h"
#include "scene/Controller.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {
namespace {

using namespace screen_widgets;

// Fully opaque, unlike kPanelColor with its alpha of 0.94, so whatever lies behind a settings
// screen does not show through.
const kiln::Color kSettingsBackground{0.09f, 0.10f, 0.14f, 1};

// What Make hands to a builder: the screen object and the SettingsUI added to it. Both members are
// references, so this is a short-lived helper for the building code; anything kept longer goes
// through a Ref, as Bound does.
struct SettingsScreen {
    kiln::GameObject& object;
    SettingsUI& settings;
};

// A settings screen with its title, its SettingsUI and a close control that throws the working copies
// away; a sub-screen also gets a way back to the settings list.
SettingsScreen Make(kiln::GameObject& parent, const PhoneScreenRefs& refs, std::string id,
                    std::string_view title, bool backToList = true) {
    // The id becomes the object's name, and it has to be the same string that ShowMenu is given
    // for this screen.
    kiln::GameObject& object = Screen(parent, std::move(id), kSettingsBackground);
    // The component has to exist before the close control and the buttons, because Bound takes a
    // Ref to it. A press after the component is gone then does nothing.
    auto& settings = object.AddComponent<SettingsUI>();
    settings.menuScript = refs.mainUI;
    settings.selectSound = refs.clickSound;
    Title(object, title);
    CloseControl(object, Bound(settings, &SettingsUI::DiscardAndClose));
    if (backToList) {
        // Measured from the top left corner: the centre lies 120 right and 120 down, so the 160 by
        // 160 button covers 40 to 200 units from both edges.
        PushButton(object, "back", "<", Anchored({0, 1}, {120, -120}, {160, 160}),
                   ShowMenu(refs, "settings"));
    }
    return {object, settings};
}

// A toggle whose label the screen keeps up to date.
kiln::Ref<kiln::ui::Text> Toggle(SettingsScreen& screen, std::string name, int row,
                                 void (SettingsUI::*handler)()) {
    // The label starts empty and carries no text until something writes to the returned Ref, so
    // each caller stores it in the matching field of SettingsUI.
    kiln::ui::Button& button =
        PushButton(screen.object, std::move(name), "", Row(row), Bound(screen.settings, handler));
    return LabelOf(button);
}

// A button with a fixed label. Nothing is returned, so SettingsUI gets no Ref to the text and the
// button's wording stays as given here.
void Action(SettingsScreen& screen, std::string name, std::string_view label, int row,
            void (SettingsUI::*handler)()) {
    PushButton(screen.object, std::move(name), label, Row(row), Bound(screen.settings, handler));
}

// The ghost controls of test mode: the hub shows them while a ghost exists and test mode is on.
void DebugMenu(kiln::GameObject& screen, const PhoneScreenRefs& refs) {
    // Centred at 540, 1100 with a size of 900 by 560, the menu covers y 820 to 1380. Its three
    // controls hang from its top edge at 80, 240 and 400 down, each 130 high, which leaves 30
    // units between neighbours and ends at 465 of the 560.
    kiln::GameObject& menu = Rect(screen, "DebugMenu", At({540, 1100}, {900, 560}));
    menu.SetActive(false);
    kiln::GameObject& choice =
        Panel(menu, "Action", Anchored({0.5f, 1}, {0, -80}, kButtonSize), kButtonColor);
    // The caption label and the options are both in place before RefreshShownValue, since the
    // caption is created with an empty text.
    auto& dropdown = choice.AddComponent<kiln::ui::Dropdown>();
    dropdown.SetCaptionText(Label(choice, "label", "", Fill()));
    dropdown.AddOptions({"wandering", "pursuing", "standing", "looking", "homing"});
    dropdown.RefreshShownValue();
    // Bound needs a live Controller to refer to, so the null check comes before the two ghost
    // buttons. Without a hub the menu stays inactive, as set above, and holds only the dropdown.
    Controller* hub = refs.controller.get();
    if (hub == nullptr) {
        return;
    }
    PushButton(menu, "ChangeGhost", "Change Ghost", Anchored({0.5f, 1}, {0, -240}, kButtonSize),
               Bound(*hub, &Controller::ChangeGhost));
    PushButton(menu, "here", "Here", Anchored({0.5f, 1}, {0, -400}, kButtonSize),
               Bound(*hub, &Controller::HereGhost));
    // The hub gets the whole menu, to show and hide it, and the dropdown, to read the choice.
    hub->debugMenu = menu;
    hub->dropdown = dropdown;
}

}  // namespace

kiln::GameObject& BuildSettingsScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                      const PhoneScreenRefs& refs) {
    // No way back here, because this screen is itself the list that the back buttons lead to.
    SettingsScreen screen = Make(parent, refs, "settings", "Settings", false);
    // Each id has to equal the one that the matching builder below gives its screen:
    // "qualitysettings" here, for instance, is the id in BuildQualitySettingsScreen. The table is
    // local, yet the presses outlive it, as ShowMenu takes its id as a std::string of its own.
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
        PushButton(screen.object, page.name, page.label, Row(row++), ShowMenu(refs, page.id));
    }
    // After the seven pages row is 7, so the debug button comes last in the column and leaves no
    // gap while it is hidden.
    kiln::ui::Button& debug =
        PushButton(screen.object, "OpenDebug", "Debug", Row(row), ShowMenu(refs, "debug"));
    debug.gameObject().SetActive(false);  // shown in a debug build only
    // SettingsUI keeps the object and not the button, as it is the object's active state that
    // decides whether the row is seen.
    screen.settings.debugButton = debug.gameObject();
    return screen.object;
}

kiln::GameObject& BuildAudioScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "audio", "Audio");
    // Rows 0 and 1 hold the toggles and Save sits in row 3; the empty row 2 sets it apart from
    // them.
    screen.settings.musicButton = Toggle(screen, "ToggleMusic", 0, &SettingsUI::ToggleMusic);
    screen.settings.soundButton = Toggle(screen, "ToggleSounds", 1, &SettingsUI::ToggleSounds);
    Action(screen, "SaveAndClose", "Save", 3, &SettingsUI::SaveAndClose);
    return screen.object;
}

kiln::GameObject& BuildQualitySettingsScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                             const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "qualitysettings", "Quality");
    SettingsUI& settings = screen.settings;
    // Rows 0 to 7 are toggles whose labels SettingsUI rewrites, so every one of them fills its own
    // field. Row numbers are written out by hand: a new entry in the middle means renumbering all
    // that follow, or two buttons share a place.
    settings.immersiveARButton = Toggle(screen, "ToggleARMode", 0, &SettingsUI::ToggleARMode);
    settings.shadowButton = Toggle(screen, "ToggleShadows", 1, &SettingsUI::ToggleShadows);
    settings.meshingButton = Toggle(screen, "ToggleMeshing", 2, &SettingsUI::ToggleMeshing);
    settings.meshUpdateButton = Toggle(screen, "ToggleMeshingUpdates", 3, &SettingsUI::ToggleMeshingUpdates);
    settings.waypointButton =
        Toggle(screen, "ToggleWaypointDistance", 4, &SettingsUI::ToggleWaypointDistance);
    settings.masterWaypointButton =
        Toggle(screen, "ToggleMasterWaypointDistance", 5, &SettingsUI::ToggleMasterWaypointDistance);
    settings.waypointUpdateButton =
        Toggle(screen, "ToggleWaypointUpdateFrequency", 6, &SettingsUI::ToggleWaypointUpdateFrequency);
    settings.screenResolutionButton =
        Toggle(screen, "ToggleScreenResolution", 7, &SettingsUI::ToggleScreenResolution);
    // From here on the labels are fixed. Occlusion is a toggle by its handler, but it is built as
    // an action, so its button does not tell the current state.
    Action(screen, "ToggleOcclusion", "Occlusion", 8, &SettingsUI::ToggleOcclusion);
    Action(screen, "BestPerformance", "Best Performance", 9, &SettingsUI::BestPerformance);
    Action(screen, "BestQuality", "Best Quality", 10, &SettingsUI::BestQuality);
    Action(screen, "Default", "Default", 11, &SettingsUI::Default);
    Action(screen, "SaveAndReload", "Save and Reload", 12, &SettingsUI::SaveAndReload);
    return screen.object;
}

kiln::GameObject& BuildGameSettingsScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                          const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "gamesettings", "Game");
    SettingsUI& settings = screen.settings;
    settings.deskPlacementVerifyButton =
        Toggle(screen, "ToggleDeskPlacementVerify", 0, &SettingsUI::ToggleDeskPlacementVerify);
    settings.deskPlacementAdjustButton =
        Toggle(screen, "ToggleDeskPlacementAdjust", 1, &SettingsUI::ToggleDeskPlacementAdjust);
    settings.uiAnimationButton = Toggle(screen, "ToggleUIAnimations", 2, &SettingsUI::ToggleUIAnimations);
    // Built as an action with a fixed label, like Occlusion on the quality screen; row 4 stays
    // empty to set the save button apart.
    Action(screen, "ToggleOrientation", "Orientation", 3, &SettingsUI::ToggleOrientation);
    Action(screen, "SaveAndReload", "Save and Reload", 5, &SettingsUI::SaveAndReload);
    return screen.object;
}

kiln::GameObject& BuildDebugScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                   const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "debug", "Debug");
    Action(screen, "ToggleDebug", "Test Mode", 0, &SettingsUI::ToggleDebug);
    Action(screen, "MaxOut", "Max Out", 1, &SettingsUI::MaxOut);
    // The ghost controls go under this screen's object, so they can be seen only while the debug
    // screen itself is shown.
    DebugMenu(screen.object, refs);
    return screen.object;
}

kiln::GameObject& BuildSupportScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "support", "Support");
    // The text covers y 1750 to 2050, and the button column starts at row 2 to leave room for it.
    Label(screen.object, "text", "Something wrong? Write to us and we will help.",
          At({540, 1900}, {900, 300}));
    Action(screen, "SendEmail", "E-mail Support", 2, &SettingsUI::SendEmail);
    return screen.object;
}

kiln::GameObject& BuildSocialsScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "socials", "Socials");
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
        // The press keeps its own copy of the key, because it runs long after this loop and its
        // table are gone. The component is not captured but comes in as the argument, so Bound's
        // check for a live target still holds.
        const std::string key = profile.key;
        PushButton(screen.object, profile.name, profile.label, Row(row++),
                   Bound(screen.settings, [key](SettingsUI& live) { live.OpenSocial(key); }));
    }
    return screen.object;
}

kiln::GameObject& BuildCreditsScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                     const PhoneScreenRefs& refs) {
    SettingsScreen screen = Make(parent, refs, "credits", "Credits");
    // Centred at y 1500 and 1000 high, the text covers y 1000 to 2000; the screen has no buttons
    // besides close and back.
    Label(screen.object, "text", "Wispdeck\n\nDesign, code, art and sound by the Wispdeck team.",
          At({540, 1500}, {900, 1000}));
    return screen.object;
}

kiln::GameObject& BuildPoliciesScreen(kiln::Scene& /*scene*/, kiln::GameObject& parent,
                                      const PhoneScreenRefs& refs) {
    // Built without Make, which would add a close control and with it a way past the agreement.
    // The SettingsUI fields are therefore set by hand, and a field added to Make has to be added
    // here too.
    kiln::GameObject& object = Screen(parent, "policies", kSettingsBackground);
    auto& settings = object.AddComponent<SettingsUI>();
    settings.menuScript = refs.mainUI;
    settings.selectSound = refs.clickSound;
    Title(object, "Before You Play");
    Label(object, "text",
          "Please read our privacy policy and terms of service. Pressing Agree means you accept both.",
          At({540, 1800}, {900, 500}));
    // OpenPolicies takes an argument, so it needs a lambda; Bound's overload for member functions
    // accepts only handlers without parameters.
    PushButton(object, "OpenPrivacy", "Privacy Policy", Row(3),
               Bound(settings, [](SettingsUI& live) { live.OpenPolicies("privacy"); }));
    PushButton(object, "OpenTerms", "Terms of Service", Row(4),
               Bound(settings, [](SettingsUI& live) { live.OpenPolicies("tos"); }));
    PushButton(object, "AgreeToPolicies", "Agree", Row(6), Bound(settings, &SettingsUI::AgreeToPolicies));
    return object;
}

}  // namespace wispdeck
