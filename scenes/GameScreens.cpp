/*
 * Builds the phone's screens from one table that ties a screen id to the MainUI field holding the
 * object and to the function that makes it. BuildScreens walks the rows in order, uses the row's
 * builder or a titled placeholder, adds the grow animation and stores the object in the shell.
 * Giving a row a builder is all it takes to replace its placeholder.
 */
#include <array>
#include <cctype>
#include <string>

#include "engine/core/Engine.h"
#include "phone/MainUI.h"
#include "phone/UIAnimationGrow.h"
#include "scenes/EvidenceScreens.h"
#include "scenes/GameSceneParts.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/PhoneScreens.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/ShopScreens.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

using Builder = kiln::GameObject& (*)(kiln::Scene&, kiln::GameObject&, const PhoneScreenRefs&);

// A screen id, the shell's field for it and its builder; screens of later work have none yet.
struct ScreenSlot {
    const char* id;
    // A pointer to member names the field without needing a shell; BuildScreens joins it to the
    // real one with `shell.*slot.field`.
    kiln::Ref<kiln::GameObject> MainUI::*field;
    Builder build;
};
// The count must change with the rows: one row too many does not compile, while one too few leaves
// a slot of null pointers that BuildScreens would still walk.
constexpr std::array<ScreenSlot, 24> kScreens = {{
    {"camera", &MainUI::cameraUI, BuildCameraScreen},
    {"video", &MainUI::videoUI, BuildVideoScreen},
    {"sound", &MainUI::soundUI, nullptr},
    {"stash", &MainUI::stashUI, BuildStashScreen},
    {"messages", &MainUI::messagesUI, nullptr},
    {"analyze", &MainUI::analyzeUI, BuildAnalyzeScreen},
    {"shop", &MainUI::shopUI, BuildShopScreen},
    {"skins", &MainUI::skinsUI, BuildSkinsScreen},
    {"help", &MainUI::helpUI, BuildHelpScreen},
    {"tutorial-ask", &MainUI::tutorialAskUI, BuildTutorialAskScreen},
    {"daily", &MainUI::dailyUI, BuildDailyScreen},
    {"playbackphoto", &MainUI::playbackPhotoObject, BuildPhotoPlaybackScreen},
    {"playbackvideo", &MainUI::playbackVideoObject, BuildVideoPlaybackScreen},
    {"playbacksound", &MainUI::playbackSoundObject, nullptr},
    {"settings", &MainUI::settingsUI, BuildSettingsScreen},
    {"audio", &MainUI::audioUI, BuildAudioScreen},
    {"qualitysettings", &MainUI::qualitySettingsUI, BuildQualitySettingsScreen},
    {"gamesettings", &MainUI::gameSettingsUI, BuildGameSettingsScreen},
    {"debug", &MainUI::debugUI, BuildDebugScreen},
    {"support", &MainUI::supportUI, BuildSupportScreen},
    {"socials", &MainUI::socialsUI, BuildSocialsScreen},
    {"credits", &MainUI::creditsUI, BuildCreditsScreen},
    {"policies", &MainUI::policiesUI, BuildPoliciesScreen},
    {"review", &MainUI::reviewUI, BuildReviewScreen},
}};

std::string UpperCase(std::string text) {
    for (char& c : text) {
        // toupper is undefined for negative values, which a plain char can hold, hence the cast to
        // unsigned char first.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return text;
}

// A screen of later work: its title and a close control.
kiln::GameObject& PlaceholderScreen(kiln::GameObject& canvas, const std::string& id, MainUI& shell) {
    kiln::GameObject& screen = Screen(canvas, id, kPanelColor);
    Title(screen, UpperCase(id));
    CloseControl(screen, Bound(shell, &MainUI::Close));
    return screen;
}

}  // namespace

void BuildScreens(kiln::Scene& scene, kiln::GameObject& canvas, MainUI& shell, const PhoneScreenRefs& refs) {
    for (const ScreenSlot& slot : kScreens) {
        // A null builder, as for "sound", selects the placeholder, so every field in the table
        // ends up set.
        kiln::GameObject& screen = slot.build == nullptr ? PlaceholderScreen(canvas, slot.id, shell)
                                                         : slot.build(scene, canvas, refs);
        screen.AddComponent<UIAnimationGrow>();
        shell.*slot.field = screen;
    }
}

}  // namespace wispdeck
