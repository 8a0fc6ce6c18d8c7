/*
 * Drives a SettingsUI through its toggles, presets and closing calls, and compares the outcome
 * with the phone fixture's manager, hub, menu name and click count. Showing the screen copies the
 * manager's settingData into the selected values. Toggles and presets change those copies and
 * their labels, and the saving calls carry them back to settingData and the settings file. A test
 * therefore shows the screen before it relies on a selected value.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/ui/Text.h"
#include "phone/SettingsUI.h"
#include "tests/phone/PhoneTest.h"

namespace wispdeck {
namespace {

class SettingsUITest : public testing::PhoneTest {
protected:
    // A settings screen, hidden until Show, with the labels asked for.
    SettingsUI& Make(bool withLabels = true) {
        kiln::GameObject& screen = engine().CreateUiObject("settings");
        // Switched off before the component goes on, so that the phone, sound and labels are
        // assigned before the first activation.
        screen.SetActive(false);
        SettingsUI& settings = screen.AddComponent<SettingsUI>();
        settings.menuScript = phone;
        settings.selectSound = "Sound/select";
        if (!withLabels) {
            return settings;
        }
        // The list holds the addresses of the label fields, so the assignment through the pointer
        // fills the screen's own references. A label field missing from the list stays unset.
        for (kiln::Ref<kiln::ui::Text>* label :
             {&settings.musicButton, &settings.soundButton, &settings.shadowButton,
              &settings.immersiveARButton, &settings.meshingButton, &settings.meshUpdateButton,
              &settings.waypointButton, &settings.masterWaypointButton, &settings.waypointUpdateButton,
              &settings.screenResolutionButton, &settings.deskPlacementVerifyButton,
              &settings.deskPlacementAdjustButton, &settings.uiAnimationButton}) {
            kiln::GameObject& object = engine().CreateUiObject("label");
            object.transform().SetParent(&screen.transform(), false);
            *label = object.AddComponent<kiln::ui::Text>();
        }
        return settings;
    }
    // Activation makes the screen read the settings, and the frame lets it settle before a test
    // looks. To show a screen a second time, hide it first so that it is activated anew.
    void Show(SettingsUI& settings) {
        settings.gameObject().SetActive(true);
        RunFrames(1);
    }
};

TEST_F(SettingsUITest, TheCyclesRunAsTheSettingsScreenSteps) {
    SettingsUI& settings = Make();
    Show(settings);

    // The stored distance is 1.5, so the first press gives 2. Steps of 0.5 run up to 3 and start
    // over at 0.5, which makes six presses one full cycle.
    std::vector<std::string> distances;
    for (int press = 0; press < 6; ++press) {
        settings.ToggleWaypointDistance();
        distances.push_back(settings.waypointButton->text());
    }
    EXPECT_EQ(distances, (std::vector<std::string>{"Waypoint Distance:2", "Waypoint Distance:2.5",
                                                   "Waypoint Distance:3", "Waypoint Distance:0.5",
                                                   "Waypoint Distance:1", "Waypoint Distance:1.5"}));

    // A value off the usual steps shows that a press adds 5 to what is there instead of picking
    // from a list: 7 becomes 12, 17 and 22, then starts over at 5. From 15 it goes to 20 and then
    // 5.
    settings.selectedMeshUpdatePerSecond = 7;
    std::vector<std::uint32_t> updates;
    for (int press = 0; press < 4; ++press) {
        settings.ToggleMeshingUpdates();
        updates.push_back(settings.selectedMeshUpdatePerSecond);
    }
    EXPECT_EQ(updates, (std::vector<std::uint32_t>{12, 17, 22, 5}));
    EXPECT_EQ(settings.meshUpdateButton->text(), "Meshing Updates:5");
    settings.selectedMeshUpdatePerSecond = 15;
    settings.ToggleMeshingUpdates();
    settings.ToggleMeshingUpdates();
    EXPECT_EQ(settings.selectedMeshUpdatePerSecond, 5u);

    // Steps of 0.1 from 0.55 may pass 100%: 0.95 still moves on to 1.05, and the press after that
    // starts over at 0.1.
    settings.selectedScreenResolution = 0.55f;
    std::vector<std::string> resolutions;
    for (int press = 0; press < 6; ++press) {
        settings.ToggleScreenResolution();
        resolutions.push_back(settings.screenResolutionButton->text());
    }
    EXPECT_EQ(resolutions, (std::vector<std::string>{"Screen Resolution:65%", "Screen Resolution:75%",
                                                     "Screen Resolution:85%", "Screen Resolution:95%",
                                                     "Screen Resolution:105%", "Screen Resolution:10%"}));
    EXPECT_FLOAT_EQ(settings.selectedScreenResolution, 0.1f);
    // From 0.1, ten plain float steps land just above 1 and so start over on the next.
    for (int press = 0; press < 9; ++press) {
        // Nine presses on 0.1 add up ten float tenths, about 1.0000001 and not exactly 1, so the
        // strict comparison below holds. Computing the value from a step count could change that.
        settings.ToggleScreenResolution();
    }
    EXPECT_GT(settings.selectedScreenResolution, 1.0f);
    settings.ToggleScreenResolution();
    EXPECT_FLOAT_EQ(settings.selectedScreenResolution, 0.1f);

    std::vector<float> masters;
    std::vector<float> frequencies;
    for (int press = 0; press < 4; ++press) {
        settings.ToggleMasterWaypointDistance();
        masters.push_back(settings.selectedMasterWaypointDistance);
    }
    for (int press = 0; press < 10; ++press) {
        settings.ToggleWaypointUpdateFrequency();
        frequencies.push_back(settings.selectedWaypointUpdateFrequency);
    }
    EXPECT_EQ(masters, (std::vector<float>{15, 5, 10, 15}));
    // Halves and whole numbers are exact in binary floating point, so these lists can be compared
    // with EXPECT_EQ, unlike the resolution's tenths.
    EXPECT_EQ(frequencies, (std::vector<float>{1.5f, 2, 2.5f, 3, 3.5f, 4, 4.5f, 5, 0.5f, 1}));

    const bool music = settings.selectedMusic;
    settings.ToggleMusic();
    settings.ToggleOrientation();
    EXPECT_EQ(settings.selectedMusic, !music);
    EXPECT_EQ(settings.selectedOrientation, 1);
    settings.ToggleOrientation();
    EXPECT_EQ(settings.selectedOrientation, 0);
    settings.ToggleOcclusion();
    EXPECT_TRUE(settings.selectedOcclusion);
}

TEST_F(SettingsUITest, TheLabelsReadTheWorkingCopies) {
    SettingsUI& settings = Make();
    Show(settings);
    // The values the fixture's manager starts with. They agree with the Default preset except for
    // shadows, which are off here and on in the preset.
    EXPECT_EQ(settings.musicButton->text(), "Music:ON");
    EXPECT_EQ(settings.soundButton->text(), "Sound:ON");
    EXPECT_EQ(settings.deskPlacementVerifyButton->text(), "Desk Placement Verify:OFF");
    EXPECT_EQ(settings.deskPlacementAdjustButton->text(), "Desk Placement Adjust:OFF");
    EXPECT_EQ(settings.uiAnimationButton->text(), "UI Animations:ON");
    EXPECT_EQ(settings.immersiveARButton->text(), "AR Mode:IMMERSIVE");
    EXPECT_EQ(settings.shadowButton->text(), "Shadows:OFF");
    EXPECT_EQ(settings.meshingButton->text(), "Meshing Detail:HIGH");
    EXPECT_EQ(settings.meshUpdateButton->text(), "Meshing Updates:15");
    EXPECT_EQ(settings.waypointButton->text(), "Waypoint Distance:1.5");
    EXPECT_EQ(settings.masterWaypointButton->text(), "Master Distance:10");
    EXPECT_EQ(settings.waypointUpdateButton->text(), "Waypoint Updates:1");
    EXPECT_EQ(settings.screenResolutionButton->text(), "Screen Resolution:100%");

    settings.ToggleMusic();
    settings.ToggleSounds();
    settings.ToggleDeskPlacementVerify();
    settings.ToggleDeskPlacementAdjust();
    settings.ToggleUIAnimations();
    settings.ToggleARMode();
    settings.ToggleShadows();
    settings.ToggleMeshing();
    // No frame runs after the toggles, so each one has to rewrite its label within its own call.
    EXPECT_EQ(settings.musicButton->text(), "Music:OFF");
    EXPECT_EQ(settings.soundButton->text(), "Sound:OFF");
    EXPECT_EQ(settings.deskPlacementVerifyButton->text(), "Desk Placement Verify:ON");
    EXPECT_EQ(settings.deskPlacementAdjustButton->text(), "Desk Placement Adjust:ON");
    EXPECT_EQ(settings.uiAnimationButton->text(), "UI Animations:OFF");
    EXPECT_EQ(settings.immersiveARButton->text(), "AR Mode:SIMPLE");
    EXPECT_EQ(settings.shadowButton->text(), "Shadows:ON");
    EXPECT_EQ(settings.meshingButton->text(), "Meshing Detail:LOW");
    EXPECT_EQ(clicks, 8);
}

TEST_F(SettingsUITest, WithoutAShadowsLabelTheDetailLabelsAreLeftAlone) {
    SettingsUI& settings = Make();
    // The shadows label decides for the whole group of detail labels: with it unset, the screen
    // skips the other six as well, even though they are assigned.
    settings.shadowButton = nullptr;
    // The marker goes in before the first showing, because labels are written then too. If it
    // survives, neither the showing, the toggle nor the preset wrote there.
    for (const auto* label :
         {&settings.meshingButton, &settings.meshUpdateButton, &settings.waypointButton,
          &settings.masterWaypointButton, &settings.waypointUpdateButton, &settings.screenResolutionButton}) {
        (*label)->SetText("untouched");
    }
    Show(settings);
    settings.ToggleWaypointDistance();
    settings.BestQuality();
    for (const auto* label :
         {&settings.meshingButton, &settings.meshUpdateButton, &settings.waypointButton,
          &settings.masterWaypointButton, &settings.waypointUpdateButton, &settings.screenResolutionButton}) {
        EXPECT_EQ((*label)->text(), "untouched");
    }
    EXPECT_EQ(settings.immersiveARButton->text(), "AR Mode:IMMERSIVE");
    EXPECT_EQ(settings.musicButton->text(), "Music:ON");
}

TEST_F(SettingsUITest, ThePresetsSetTheirEightSettingsAndLeaveTheRest) {
    struct Case {
        const char* name;
        void (SettingsUI::*preset)();
        float master, distance, resolution;
        std::uint32_t updates;
        float frequency;
        bool high, immersive, shadows;
    };
    const Case cases[] = {
        {"BestPerformance", &SettingsUI::BestPerformance, 15, 3, 0.5f, 5, 5, false, false, false},
        {"BestQuality", &SettingsUI::BestQuality, 5, 0.5f, 1, 20, 0.5f, true, true, true},
        {"Default", &SettingsUI::Default, 10, 1.5f, 1, 15, 1, true, true, true},
    };
    SettingsUI& settings = Make();
    Show(settings);
    for (const Case& c : cases) {
        // The three settings a preset must leave alone are moved off their starting values, so a
        // preset that reset them would fail below.
        settings.selectedMusic = false;
        settings.selectedOrientation = 1;
        settings.selectedUiAnimation = false;
        // Eight values are set but one click is counted, so a preset can't be built out of the
        // clicking toggles.
        const int before = clicks;
        (settings.*c.preset)();
        EXPECT_EQ(clicks, before + 1) << c.name;
        EXPECT_EQ(settings.selectedMasterWaypointDistance, c.master) << c.name;
        EXPECT_EQ(settings.selectedWaypointDistance, c.distance) << c.name;
        EXPECT_EQ(settings.selectedScreenResolution, c.resolution) << c.name;
        EXPECT_EQ(settings.selectedMeshUpdatePerSecond, c.updates) << c.name;
        EXPECT_EQ(settings.selectedWaypointUpdateFrequency, c.frequency) << c.name;
        EXPECT_EQ(settings.selectedHighMeshing, c.high) << c.name;
        EXPECT_EQ(settings.selectedImmersiveAR, c.immersive) << c.name;
        EXPECT_EQ(settings.selectedShadows, c.shadows) << c.name;
        EXPECT_FALSE(settings.selectedMusic) << c.name;
        EXPECT_EQ(settings.selectedOrientation, 1) << c.name;
        EXPECT_FALSE(settings.selectedUiAnimation) << c.name;
        EXPECT_EQ(settings.shadowButton->text(), c.shadows ? "Shadows:ON" : "Shadows:OFF") << c.name;
    }
}

TEST_F(SettingsUITest, SavingWritesEveryWorkingCopyAndClosesThePhone) {
    SettingsUI& settings = Make();
    Show(settings);
    phone.currentMenu = "settings";
    settings.ToggleSounds();
    settings.ToggleOcclusion();
    settings.ToggleOrientation();
    settings.ToggleWaypointDistance();
    settings.SaveAndClose();
    EXPECT_FALSE(manager.settingData.sounds);
    EXPECT_TRUE(manager.settingData.occlusion);
    EXPECT_EQ(manager.settingData.orientation, 1);
    EXPECT_EQ(manager.settingData.waypointDistance, 2.0f);
    EXPECT_EQ(phone.currentMenu, "none");  // "default" before the desk stands
    // Read without running a frame, so the file has to be written when SaveAndClose returns. The
    // searched text relies on compact JSON: no spaces, and 2.0 written as 2.
    const std::string file = Read(SettingsPath());
    EXPECT_NE(file.find(R"("sounds":false)"), std::string::npos) << file;
    EXPECT_NE(file.find(R"("waypointDistance":2)"), std::string::npos) << file;
}

TEST_F(SettingsUITest, DiscardingLeavesTheSettingsAndTheNextShowingReadsThemAgain) {
    const std::string fileBefore = Read(SettingsPath());
    const SettingData before = manager.settingData;
    SettingsUI& settings = Make();
    Show(settings);
    settings.ToggleMusic();
    settings.ToggleShadows();
    settings.BestPerformance();
    settings.DiscardAndClose();
    EXPECT_EQ(manager.settingData, before);
    EXPECT_EQ(Read(SettingsPath()), fileBefore);
    // Hiding the object makes the next Show a new activation, which is when the settings are read
    // again. The copies hold the BestPerformance values until then, such as distance 3.
    settings.gameObject().SetActive(false);
    Show(settings);
    EXPECT_TRUE(settings.selectedMusic);
    EXPECT_FALSE(settings.selectedShadows);
    EXPECT_EQ(settings.musicButton->text(), "Music:ON");
    EXPECT_EQ(settings.waypointButton->text(), "Waypoint Distance:1.5");
}

TEST_F(SettingsUITest, SaveAndReloadLoadsTheActiveSceneAgain) {
    // Loading a scene destroys the objects of the old one, and the manager has to outlive that for
    // the checks on its settingData.
    engine().DontDestroyOnLoad(manager.gameObject());
    int builds = 0;
    // Runs on each load of the scene, so the counter tells how often that happened. The counter is
    // a captured local, so no load may follow the test body.
    engine().RegisterScene("Game", [&builds](kiln::Scene& scene) {
        ++builds;
        scene.engine().CreateUiObject("settings").AddComponent<SettingsUI>();
    });
    engine().LoadScene("Game");
    RunFrames(1);
    ASSERT_EQ(builds, 1);
    // Belongs to the first build and must not be used once the reload has run, so the later checks
    // go to the manager and the engine.
    SettingsUI& settings = *engine().FindObjectOfType<SettingsUI>();
    settings.ToggleMeshing();
    settings.SaveAndReload();
    EXPECT_FALSE(manager.settingData.highMeshing);
    EXPECT_NE(Read(SettingsPath()).find(R"("highMeshing":false)"), std::string::npos);
    // The settings are already saved here, while the scene load is given a frame to take effect.
    RunFrames(1);
    EXPECT_EQ(builds, 2);
    EXPECT_EQ(engine().activeSceneName(), "Game");
}

TEST_F(SettingsUITest, AgreeingKeepsTheAgreementAndClosesThePrompt) {
    // Built without labels, so this also shows that the screen can be shown with those references
    // unset.
    SettingsUI& settings = Make(false);
    Show(settings);
    phone.currentMenu = "policies";
    settings.AgreeToPolicies();
    EXPECT_TRUE(manager.gameData.agreedToPolicies);
    EXPECT_NE(Read(SavePath()).find(R"("agreedToPolicies":true)"), std::string::npos);
    EXPECT_EQ(phone.currentMenu, "none");
    EXPECT_EQ(clicks, 0);
}

TEST_F(SettingsUITest, TheDeveloperSwitchesFlipTestModeAndMaxTheBalanceWithoutAClick) {
    SettingsUI& settings = Make();
    Show(settings);
    settings.ToggleDebug();
    EXPECT_TRUE(hub.testMode);
    settings.ToggleDebug();
    EXPECT_FALSE(hub.testMode);
    settings.MaxOut();
    EXPECT_EQ(manager.gameData.money, 9'999'999);
    EXPECT_EQ(manager.gameData.experience, 9'999'999);
    EXPECT_EQ(clicks, 0);
}

TEST_F(SettingsUITest, TheDebugButtonShowsOnlyInADebugBuild) {
    for (bool debugBuild : {false, true}) {
        engine().runModes().isDebugBuild = debugBuild;
        SettingsUI& settings = Make(false);
        kiln::GameObject& button = engine().CreateUiObject("debug");
        // The button starts in the opposite of the expected state, so the check can't pass unless
        // the screen set it. The build flag is set before Show because that is when the button is
        // switched.
        button.SetActive(!debugBuild);
        settings.debugButton = button;
        Show(settings);
        EXPECT_EQ(button.activeSelf(), debugBuild);
        engine().Destroy(settings.gameObject());
    }
}

}  // namespace
}  // namespace wispdeck
