/*
 * Builds the phone's screens one at a time under a shared canvas, touches their buttons by name
 * and checks what reaches the phone, the hub and the save manager. A test passes a builder to
 * Open, which activates the hidden screen and runs a frame. Tap then finds a control by name and
 * sends a finger through the touch service to the interface system. Results are read from labels,
 * from phone.currentMenu, or from the fixture's objects such as manager, hub and clicks. Those
 * objects live as long as the test, so a test that opens several screens carries their state along
 * and destroys each screen before building the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/RectTransform.h"
#include "engine/input/TouchInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "phone/ButtonBlocker.h"
#include "phone/DailyReward.h"
#include "phone/MascotSpeech.h"
#include "phone/SettingsUI.h"
#include "phone/Tutorial.h"
#include "scenes/PhoneScreenRefs.h"
#include "scenes/PhoneScreens.h"
#include "tests/phone/PhoneTest.h"

namespace wispdeck {
namespace {

using Builder = kiln::GameObject& (*)(kiln::Scene&, kiln::GameObject&, const PhoneScreenRefs&);

// The phone's screens on a 1080 x 2400 canvas, pressed through the interface's own touch routing.
class PhoneScreensTest : public testing::PhoneTest {
protected:
    // Installs the touch source and the interface system, then fills refs, which Open hands to
    // each builder. touches_ keeps the installed service so that Tap can inject fingers into it.
    // The two tutorial callbacks only count, which lets a test tell which answer was pressed and
    // how often.
    PhoneScreensTest() {
        touches_ = &engine().Install(std::make_unique<kiln::TouchInput>());
        engine().Install(std::make_unique<kiln::ui::UiSystem>(engine()));
        engine().screen().SetSize(1080, 2400);
        canvas_ = &engine().CreateUiObject("PhoneCanvas");
        canvas_->AddComponent<kiln::ui::Canvas>();
        refs.controller = hub;
        refs.mainUI = phone;
        refs.launchTutorial = [this] { ++launches; };
        refs.declineTutorial = [this] { ++declines; };
    }
    // The tutorial's steps, phase and running flag are static, so they outlive the fixture.
    // Without this reset, a test that fills them would leave a running tutorial to the next test
    // in the same process.
    ~PhoneScreensTest() override { Tutorial::ResetForTests(); }

    // Builds the screen and shows it, as the phone does.
    kiln::GameObject& Open(Builder build) {
        // The builder must return the screen inactive; the check comes before SetActive because
        // afterwards it could no longer tell. The frame that follows gives the newly shown screen
        // one update before a test reads or presses it.
        kiln::GameObject& screen = build(engine().activeScene(), *canvas_, refs);
        EXPECT_FALSE(screen.activeSelf()) << screen.name() << " is hidden until the phone shows it";
        screen.SetActive(true);
        RunFrames(1);
        return screen;
    }

    // A finger down on the named element in one frame and up in the next.
    void Tap(const std::string& name) {
        // The lookup is by name over the engine, so a test must not leave two screens up that
        // share a control name such as "close". A failed ASSERT leaves Tap alone: the calling test
        // records the failure and goes on.
        kiln::GameObject* target = engine().Find(name);
        ASSERT_NE(target, nullptr) << name;
        kiln::Rect onScreen;
        ASSERT_TRUE(kiln::ui::UiSystem::ScreenRectOf(static_cast<kiln::RectTransform&>(target->transform()),
                                                     onScreen))
            << name;
        // The press aims at the centre of the element's screen rectangle instead of calling the
        // button directly, so layout and touch routing are tested too. Down and up get a frame
        // each, so the interface sees them as separate events.
        touches_->Press(0, onScreen.center());
        RunFrames(1);
        touches_->Release(0);
        RunFrames(1);
    }

    // Every named button exists once on the screen and has its press bound.
    void ExpectButtons(kiln::GameObject& screen, const std::vector<std::string>& names) {
        // A multiset keeps duplicates, so two buttons with the same name give a count of 2 and
        // fail; a set would merge them.
        std::multiset<std::string> onScreen;
        // The argument true takes in buttons that are hidden at the moment. The daily screen needs
        // this: its list names "close", which stays out of sight until the reward is claimed.
        for (auto* button : screen.GetComponentsInChildren<kiln::ui::Button>(true)) {
            onScreen.insert(button->gameObject().name());
            EXPECT_GT(button->onClick().listenerCount(), 0u)
                << screen.name() << ": " << button->gameObject().name();
        }
        for (const std::string& name : names) {
            EXPECT_EQ(onScreen.count(name), 1u) << screen.name() << ": " << name;
        }
        // With each listed name found exactly once, equal sizes mean that no further button is
        // there. This holds as long as the list itself has no repeated name.
        EXPECT_EQ(onScreen.size(), names.size()) << screen.name() << " has buttons the list does not name";
    }

    // The text of the named object's first label; empty, with a failure, when there is none.
    std::string Label(const std::string& name) {
        // A null object and an object without a text both end in the same failure. ADD_FAILURE is
        // used because the fatal ASSERT macros can't be used in a function that returns a value.
        kiln::GameObject* object = engine().Find(name);
        kiln::ui::Text* text = object == nullptr ? nullptr : object->GetComponentInChildren<kiln::ui::Text>();
        if (text == nullptr) {
            ADD_FAILURE() << "no label on " << name;
            return "";
        }
        return text->text();
    }

    // Passed to the builders by constant reference, so a test that needs other references must
    // change them before it calls Open.
    PhoneScreenRefs refs;
    int launches = 0;
    int declines = 0;

private:
    kiln::TouchInput* touches_ = nullptr;
    kiln::GameObject* canvas_ = nullptr;
};

TEST_F(PhoneScreensTest, EachScreenIsNamedByItsIdAndHasItsButtons) {
    // The settings screen has its OpenDebug button only in a debug build, so the flag has to be
    // set before that screen is built.
    engine().runModes().isDebugBuild = true;
    const std::vector<std::string> subPage = {"close", "back"};
    // Adds the two controls shared by the sub-pages. The list is taken by value, so the caller's
    // is untouched: with({"SendEmail"}) gives SendEmail, close, back.
    auto with = [&subPage](std::vector<std::string> names) {
        names.insert(names.end(), subPage.begin(), subPage.end());
        return names;
    };
    const struct {
        Builder build;
        const char* id;
        std::vector<std::string> buttons;
    } screens[] = {
        {BuildSettingsScreen,
         "settings",
         {"OpenAudio", "OpenQuality", "OpenGame", "OpenSupport", "OpenSocials", "OpenCredits",
          "OpenPoliciesPage", "OpenDebug", "close"}},
        {BuildAudioScreen, "audio", with({"ToggleMusic", "ToggleSounds", "SaveAndClose"})},
        {BuildQualitySettingsScreen, "qualitysettings",
         with({"ToggleARMode", "ToggleShadows", "ToggleMeshing", "ToggleMeshingUpdates",
               "ToggleWaypointDistance", "ToggleMasterWaypointDistance", "ToggleWaypointUpdateFrequency",
               "ToggleScreenResolution", "ToggleOcclusion", "BestPerformance", "BestQuality", "Default",
               "SaveAndReload"})},
        {BuildGameSettingsScreen, "gamesettings",
         with({"ToggleDeskPlacementVerify", "ToggleDeskPlacementAdjust", "ToggleUIAnimations",
               "ToggleOrientation", "SaveAndReload"})},
        {BuildDebugScreen, "debug", with({"ToggleDebug", "MaxOut", "ChangeGhost", "here"})},
        {BuildSupportScreen, "support", with({"SendEmail"})},
        {BuildSocialsScreen, "socials",
         with({"OpenDiscord", "OpenX", "OpenFacebook", "OpenInstagram", "OpenTiktok", "OpenYoutube"})},
        {BuildCreditsScreen, "credits", with({})},
        {BuildPoliciesScreen, "policies", {"OpenPrivacy", "OpenTerms", "AgreeToPolicies"}},
        {BuildDailyScreen, "daily", {"ClaimReward", "close"}},
        {BuildReviewScreen, "review", {"RequestReview", "SendEmail", "OpenDiscord", "close"}},
        {BuildHelpScreen, "help", {"close"}},
        {BuildTutorialAskScreen, "tutorial-ask", {"TutorialYes", "TutorialNo"}},
    };
    for (const auto& screen : screens) {
        kiln::GameObject& built = Open(screen.build);
        EXPECT_EQ(built.name(), screen.id);
        ExpectButtons(built, screen.buttons);
        // Screens without a close control, such as the policies prompt and the tutorial question,
        // skip the gate checks.
        if (kiln::GameObject* close =
                built.transform().Find("close") ? &built.transform().Find("close")->gameObject() : nullptr) {
            // The close control carries a blocker that ties it to the tutorial. Its action must
            // read "close", the word a tutorial step uses to let this control through, and its
            // button must be the one on the same object, or the wrong control would be gated.
            auto* gate = close->GetComponent<ButtonBlocker>();
            ASSERT_NE(gate, nullptr) << screen.id;
            EXPECT_EQ(gate->myAction, "close");
            EXPECT_EQ(gate->myButton.get(), close->GetComponent<kiln::ui::Button>());
        }
        engine().Destroy(built);
        RunFrames(1);
    }
}

TEST_F(PhoneScreensTest, TheSettingsListOpensEachPageAndTheDebugPageOnlyInADebugBuild) {
    Open(BuildSettingsScreen);
    EXPECT_EQ(engine().Find("OpenDebug"), nullptr);
    const struct {
        const char* button;
        const char* id;
    } pages[] = {{"OpenAudio", "audio"},          {"OpenQuality", "qualitysettings"},
                 {"OpenGame", "gamesettings"},    {"OpenSupport", "support"},
                 {"OpenSocials", "socials"},      {"OpenCredits", "credits"},
                 {"OpenPoliciesPage", "policies"}};
    // Changing currentMenu does not take the settings screen away here, so the loop can tap the
    // next entry without opening the screen again.
    for (const auto& page : pages) {
        Tap(page.button);
        EXPECT_EQ(phone.currentMenu, page.id) << page.button;
    }
    Tap("close");
    EXPECT_EQ(phone.currentMenu, "none");

    // The first list is destroyed, and a frame run, before the second is built; otherwise a lookup
    // by name could meet the old screen. The rebuild is needed because the debug flag decides the
    // buttons at building time.
    engine().Destroy(*engine().Find("settings"));
    RunFrames(1);
    engine().runModes().isDebugBuild = true;
    Open(BuildSettingsScreen);
    Tap("OpenDebug");
    EXPECT_EQ(phone.currentMenu, "debug");
}

// The page edits a working copy: a toggle changes the label at once, while the manager's settings
// stay as they were until SaveAndClose.
TEST_F(PhoneScreensTest, TheAudioPageTogglesLabelsAndSaves) {
    Open(BuildAudioScreen);
    EXPECT_EQ(Label("ToggleMusic"), "Music:ON");
    EXPECT_EQ(Label("ToggleSounds"), "Sound:ON");
    Tap("ToggleMusic");
    EXPECT_EQ(Label("ToggleMusic"), "Music:OFF");
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(manager.settingData.music);
    Tap("SaveAndClose");
    EXPECT_FALSE(manager.settingData.music);
    EXPECT_EQ(phone.currentMenu, "none");
    // Saving has set the menu to "none", but the built page is still up in this test, so its back
    // control can be pressed as well.
    Tap("back");
    EXPECT_EQ(phone.currentMenu, "settings");
}

TEST_F(PhoneScreensTest, TheQualityAndGamePagesKeepTheirLabels) {
    Open(BuildQualitySettingsScreen);
    EXPECT_EQ(Label("ToggleShadows"), "Shadows:OFF");
    EXPECT_EQ(Label("ToggleScreenResolution"), "Screen Resolution:100%");
    // One preset rewrites many values of the working copy, and each label has to follow. The later
    // ToggleShadows press shows that single toggles still work on top of a preset.
    Tap("BestPerformance");
    EXPECT_EQ(Label("ToggleARMode"), "AR Mode:SIMPLE");
    EXPECT_EQ(Label("ToggleMeshing"), "Meshing Detail:LOW");
    EXPECT_EQ(Label("ToggleMeshingUpdates"), "Meshing Updates:5");
    EXPECT_EQ(Label("ToggleWaypointDistance"), "Waypoint Distance:3");
    EXPECT_EQ(Label("ToggleMasterWaypointDistance"), "Master Distance:15");
    EXPECT_EQ(Label("ToggleWaypointUpdateFrequency"), "Waypoint Updates:5");
    EXPECT_EQ(Label("ToggleScreenResolution"), "Screen Resolution:50%");
    Tap("ToggleShadows");
    EXPECT_EQ(Label("ToggleShadows"), "Shadows:ON");
    Tap("close");  // thrown away
    // Closing drops the working copy: shadows were ON and the resolution 50% on the labels, yet
    // the manager still holds false and 1.0.
    EXPECT_FALSE(manager.settingData.shadows);
    EXPECT_EQ(manager.settingData.screenResolution, 1.0f);
    engine().Destroy(*engine().Find("qualitysettings"));
    RunFrames(1);

    Open(BuildGameSettingsScreen);
    EXPECT_EQ(Label("ToggleUIAnimations"), "UI Animations:ON");
    Tap("ToggleUIAnimations");
    Tap("ToggleDeskPlacementVerify");
    Tap("ToggleOrientation");
    // The fixture's scene has no builder of its own for the reload to find.
    engine().RegisterScene(engine().activeSceneName(), [](kiln::Scene&) {});
    EXPECT_EQ(Label("ToggleUIAnimations"), "UI Animations:OFF");
    EXPECT_EQ(Label("ToggleDeskPlacementVerify"), "Desk Placement Verify:ON");
    // Saving here also reloads the active scene, which is why a scene had to be registered under
    // its name first. Labels are read before this press; afterwards the checks turn to the
    // manager, which outlives the page.
    Tap("SaveAndReload");
    EXPECT_FALSE(manager.settingData.uiAnimation);
    EXPECT_TRUE(manager.settingData.deskPlacementVerify);
    EXPECT_EQ(manager.settingData.orientation, 1);
}

// Presses one button on a freshly built screen for each row, then asks the row's predicate about
// the screen's SettingsUI. Nothing is saved between rows, so each predicate can assume the
// fixture's starting settings. The resolution, for example, starts at 100% and one press takes it
// below 0.2.
TEST_F(PhoneScreensTest, EveryToggleAndPresetButtonChangesItsWorkingCopy) {
    using Check = std::function<bool(const SettingsUI&)>;
    const struct {
        Builder build;
        const char* button;
        Check changed;
    } presses[] = {
        {BuildAudioScreen, "ToggleSounds", [](const SettingsUI& s) { return !s.selectedSounds; }},
        {BuildQualitySettingsScreen, "ToggleARMode",
         [](const SettingsUI& s) { return !s.selectedImmersiveAR; }},
        {BuildQualitySettingsScreen, "ToggleMeshing",
         [](const SettingsUI& s) { return !s.selectedHighMeshing; }},
        {BuildQualitySettingsScreen, "ToggleMeshingUpdates",
         [](const SettingsUI& s) { return s.selectedMeshUpdatePerSecond == 20; }},
        {BuildQualitySettingsScreen, "ToggleWaypointDistance",
         [](const SettingsUI& s) { return s.selectedWaypointDistance == 2; }},
        {BuildQualitySettingsScreen, "ToggleMasterWaypointDistance",
         [](const SettingsUI& s) { return s.selectedMasterWaypointDistance == 15; }},
        {BuildQualitySettingsScreen, "ToggleWaypointUpdateFrequency",
         [](const SettingsUI& s) { return s.selectedWaypointUpdateFrequency == 1.5f; }},
        {BuildQualitySettingsScreen, "ToggleScreenResolution",
         [](const SettingsUI& s) { return s.selectedScreenResolution < 0.2f; }},
        {BuildQualitySettingsScreen, "ToggleOcclusion",
         [](const SettingsUI& s) { return s.selectedOcclusion; }},
        {BuildQualitySettingsScreen, "BestQuality", [](const SettingsUI& s) { return s.selectedShadows; }},
        {BuildQualitySettingsScreen, "Default",
         [](const SettingsUI& s) { return s.selectedShadows && s.selectedMeshUpdatePerSecond == 15; }},
        {BuildGameSettingsScreen, "ToggleDeskPlacementAdjust",
         [](const SettingsUI& s) { return s.selectedDeskPlacementAdjust; }},
    };
    for (const auto& press : presses) {
        kiln::GameObject& screen = Open(press.build);
        // The count runs on through the whole loop, so each press is measured against the value
        // just before it and must add exactly one click.
        const int before = clicks;
        Tap(press.button);
        const auto* settings = screen.GetComponent<SettingsUI>();
        ASSERT_NE(settings, nullptr);
        EXPECT_TRUE(press.changed(*settings)) << press.button;
        EXPECT_EQ(clicks, before + 1) << press.button;
        engine().Destroy(screen);
        RunFrames(1);
    }
    // The quality page saves and reloads too.
    Open(BuildQualitySettingsScreen);
    Tap("ToggleMeshing");
    engine().RegisterScene(engine().activeSceneName(), [](kiln::Scene&) {});
    Tap("SaveAndReload");
    // High meshing starts on, so the single press turns it off, and that value must reach the
    // manager through the save.
    EXPECT_FALSE(manager.settingData.highMeshing);
}

TEST_F(PhoneScreensTest, TheDebugPageFlipsTestModeAndMaxesTheBalance) {
    Open(BuildDebugScreen);
    Tap("ToggleDebug");
    EXPECT_TRUE(hub.testMode);
    Tap("MaxOut");
    EXPECT_EQ(manager.gameData.money, 9'999'999);
}

// Collects the opened addresses over three screens and compares them once, in order. Ten link
// presses must give ten entries: one from support, six from socials and three from the review
// window. An extra, missing or swapped address fails the comparison.
TEST_F(PhoneScreensTest, TheLinkButtonsOpenTheirAddresses) {
    Open(BuildSupportScreen);
    Tap("SendEmail");
    engine().Destroy(*engine().Find("support"));
    RunFrames(1);
    Open(BuildSocialsScreen);
    for (const char* button :
         {"OpenDiscord", "OpenX", "OpenFacebook", "OpenInstagram", "OpenTiktok", "OpenYoutube"}) {
        Tap(button);
    }
    engine().Destroy(*engine().Find("socials"));
    RunFrames(1);
    Open(BuildReviewScreen);
    Tap("RequestReview");
    Tap("SendEmail");
    Tap("OpenDiscord");
    EXPECT_EQ(phone.currentMenu, "none") << "the review window's links leave it as it is";
    EXPECT_EQ(opened(), (std::vector<std::string>{
                            "mailto:support@wispdeck.example",
                            "https://discord.example/wispdeck",
                            "https://x.example/wispdeck",
                            "https://facebook.example/wispdeck",
                            "https://instagram.example/wispdeck",
                            "https://tiktok.example/@wispdeck",
                            "https://youtube.example/@wispdeck",
                            "https://store.example/store/apps/details?id=example.wispdeck",
                            "mailto:support@wispdeck.example",
                            "https://discord.example/invite/wispdeck",
                        }));
    Tap("close");
    EXPECT_EQ(phone.currentMenu, "none");
}

TEST_F(PhoneScreensTest, ThePoliciesPromptOpensBothPagesAndTakesTheAgreement) {
    manager.gameData.agreedToPolicies = false;
    phone.currentMenu = "policies";
    Open(BuildPoliciesScreen);
    Tap("OpenPrivacy");
    Tap("OpenTerms");
    EXPECT_EQ(opened(), (std::vector<std::string>{"https://wispdeck.example/policies/privacy/index.html",
                                                  "https://wispdeck.example/policies/terms/index.html"}));
    // Reading the two pages is not agreement; the flag changes only with the AgreeToPolicies
    // press.
    EXPECT_FALSE(manager.gameData.agreedToPolicies);
    Tap("AgreeToPolicies");
    EXPECT_TRUE(manager.gameData.agreedToPolicies);
    // The hub asks the tutorial question next, since the prompt came on this run.
    EXPECT_EQ(phone.currentMenu, "tutorial-ask");
}

TEST_F(PhoneScreensTest, TheDailyScreenPaysOnceThenOffersTheWayOut) {
    phone.currentMenu = "daily";
    Open(BuildDailyScreen);
    EXPECT_EQ(Label("ClaimReward"), "Claim x2 Reward");
    // Find returns neither the way out nor the "comeBack" note before the claim. The claim swaps
    // them with the ClaimReward button, so the reward cannot be pressed a second time on this
    // screen.
    EXPECT_EQ(engine().Find("close"), nullptr);
    EXPECT_EQ(engine().Find("comeBack"), nullptr);
    Tap("ClaimReward");
    EXPECT_EQ(manager.gameData.experience, 100);
    EXPECT_EQ(manager.gameData.nextDailyReward, 1);
    EXPECT_EQ(engine().Find("ClaimReward"), nullptr);
    EXPECT_NE(engine().Find("comeBack"), nullptr);
    Tap("close");
    EXPECT_EQ(phone.currentMenu, "none");
}

TEST_F(PhoneScreensTest, TheMascotScreensTypeTheirLinesAndAnswer) {
    Open(BuildHelpScreen);
    // The line is typed out over time. 180 frames leave more than eight for each of its 21
    // characters, so the label is complete when it is read.
    RunFrames(180);
    EXPECT_EQ(Label("speech"), "How may I assist you?");
    phone.currentMenu = "help";
    Tap("close");
    EXPECT_EQ(phone.currentMenu, "none");
    engine().Destroy(*engine().Find("help"));
    RunFrames(1);

    kiln::GameObject& ask = Open(BuildTutorialAskScreen);
    const auto* speech = ask.GetComponent<MascotSpeech>();
    ASSERT_NE(speech, nullptr);
    // This reads the component's whole line rather than the label, so there is no need to wait for
    // the typing.
    EXPECT_EQ(speech->speech, "Would you like to play the tutorial?");
    Tap("TutorialNo");
    EXPECT_EQ(declines, 1);
    // The first answer leaves the screen up, so the same screen can give the second one too.
    Tap("TutorialYes");
    EXPECT_EQ(launches, 1);
}

// Sets up three steps of which only the middle one names "close". In phase 0 the press must change
// nothing; in phase 1 it closes the screen and moves the tutorial on to phase 2, which the third
// step keeps inside the list.
TEST_F(PhoneScreensTest, InTheTutorialTheCloseControlWorksOnlyOnItsStepAndEndsIt) {
    Tutorial::tutorial.emplace_back("", 0.05f, nullptr, "auto", glm::vec3(0), glm::vec3(0), "", 0);
    Tutorial::tutorial.emplace_back("", 0.05f, nullptr, "close", glm::vec3(0), glm::vec3(0), "", 0);
    Tutorial::tutorial.emplace_back("", 0.05f, nullptr, "auto", glm::vec3(0), glm::vec3(0), "", 0);
    Tutorial::inTutorial = true;
    phone.currentMenu = "help";
    Open(BuildHelpScreen);
    Tap("close");
    EXPECT_EQ(phone.currentMenu, "help");
    EXPECT_EQ(Tutorial::tutorialPhase, 0);
    Tutorial::tutorialPhase = 1;
    // The phase was set by hand, so a frame runs before the tap to let the screen's gate update
    // for the new step.
    RunFrames(1);
    Tap("close");
    EXPECT_EQ(phone.currentMenu, "none");
    EXPECT_EQ(Tutorial::tutorialPhase, 2);
}

}  // namespace
}  // namespace wispdeck
