/*
 * Moves settings between the save manager and a set of working copies that the buttons change.
 * OnEnable fills the copies and the labels; toggles and presets go through Edit, which changes the
 * copies and redraws. The stored settings change in SelectedToData, which both save handlers call
 * before writing the file. The policy agreement and the developer switches bypass the copies and
 * act directly on the saved game data or the live controller.
 */
#include "phone/SettingsUI.h"

#include <utility>

#include "engine/core/Engine.h"
#include "engine/math/FloatText.h"
#include "phone/GameLinks.h"
#include "phone/MainUI.h"
#include "scene/Controller.h"
#include "scene/SoundEffect.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"

namespace wispdeck {
namespace {

constexpr int kMaxedOut = 9'999'999;

// Does nothing for an absent label, so SetButtons can pass references that a given screen leaves
// empty.
void Label(const kiln::Ref<kiln::ui::Text>& label, const std::string& text) {
    if (kiln::ui::Text* shown = label.get()) {
        shown->SetText(text);
    }
}

// OnOff("Music", true) gives "Music:ON".
std::string OnOff(const char* name, bool on) {
    return std::string(name) + (on ? ":ON" : ":OFF");
}

// A cycle that starts over from 0 once it reaches its top, then steps.
template <class T>
void Cycle(T& value, T top, T step) {
    // The reset falls through to the step, so 0 itself is never left as the result: with top 20
    // and step 5, 15 becomes 20, and 20 becomes 0 and then 5. The test is >= so that a stored
    // value above the top also starts over.
    if (value >= top) {
        value = 0;
    }
    value += step;
}

}  // namespace

// The debug button follows the build's run mode, whatever state the scene gave it.
void SettingsUI::Start() {
    Save();
    SetButtons();
    if (kiln::GameObject* button = debugButton.get()) {
        button->SetActive(engine().runModes().isDebugBuild);
    }
}

// Reloading on each enable is what drops edits left from an earlier visit. The copies must be
// filled before SetButtons, which reads nothing else.
void SettingsUI::OnEnable() {
    DataToSelected();
    SetButtons();
}

SaveManager* SettingsUI::Save() {
    return FindSaveManager(engine(), saveScript);
}

void SettingsUI::ShowMenu(std::string menu) {
    if (MainUI* phone = menuScript.get()) {
        // The name is moved from on this path alone, so the warning below can still print it.
        phone->SetCurrentMenu(std::move(menu));
        return;
    }
    log().Warning("SettingsUI: no phone to show \"{}\" on", menu);
}

// The change has to run before SetButtons, or the labels would show the value from before the
// press. A screen without a click sound name skips the sound and still applies the change. The
// handlers pass lambdas that are called before Edit returns, so capturing `this` is enough.
template <class Change>
void SettingsUI::Edit(Change change) {
    if (!selectSound.empty()) {
        SoundEffect::SpawnAtMainCamera(engine(), engine().GetTemplate(selectSound), transform().rotation());
    }
    change();
    SetButtons();
}

// Mirrors SelectedToData field by field: a new setting needs a line in both, or it is either not
// shown or not kept. Without a save manager the copies hold on to the values they have.
void SettingsUI::DataToSelected() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return;
    }
    const SettingData& data = save->settingData;
    selectedSounds = data.sounds;
    selectedMusic = data.music;
    selectedImmersiveAR = data.immersiveAR;
    selectedShadows = data.shadows;
    selectedOcclusion = data.occlusion;
    selectedOrientation = data.orientation;
    selectedHighMeshing = data.highMeshing;
    selectedMeshUpdatePerSecond = data.meshUpdatePerSecond;
    selectedWaypointDistance = data.waypointDistance;
    selectedMasterWaypointDistance = data.masterWaypointDistance;
    selectedWaypointUpdateFrequency = data.waypointUpdateFrequency;
    selectedDeskPlacementVerify = data.deskPlacementVerify;
    selectedDeskPlacementAdjust = data.deskPlacementAdjust;
    selectedUiAnimation = data.uiAnimation;
    selectedScreenResolution = data.screenResolution;
}

// Updates the save manager's data in memory; writing it to the file is left to the caller.
void SettingsUI::SelectedToData() {
    SaveManager* save = Save();
    if (save == nullptr) {
        log().Warning("SettingsUI: no save manager, the settings stay as they were");
        return;
    }
    SettingData& data = save->settingData;
    data.sounds = selectedSounds;
    data.music = selectedMusic;
    data.immersiveAR = selectedImmersiveAR;
    data.shadows = selectedShadows;
    data.occlusion = selectedOcclusion;
    data.orientation = selectedOrientation;
    data.highMeshing = selectedHighMeshing;
    data.meshUpdatePerSecond = selectedMeshUpdatePerSecond;
    data.waypointDistance = selectedWaypointDistance;
    data.masterWaypointDistance = selectedMasterWaypointDistance;
    data.waypointUpdateFrequency = selectedWaypointUpdateFrequency;
    data.deskPlacementVerify = selectedDeskPlacementVerify;
    data.deskPlacementAdjust = selectedDeskPlacementAdjust;
    data.uiAnimation = selectedUiAnimation;
    data.screenResolution = selectedScreenResolution;
}

// One label stands for its group: the music label is tested for music and sound, the verify label
// for the three desk and animation labels. Occlusion and orientation have no label here, so their
// toggles change a copy without any visible text.
void SettingsUI::SetButtons() {
    if (musicButton) {
        Label(musicButton, OnOff("Music", selectedMusic));
        Label(soundButton, OnOff("Sound", selectedSounds));
    }
    if (deskPlacementVerifyButton) {
        Label(deskPlacementVerifyButton, OnOff("Desk Placement Verify", selectedDeskPlacementVerify));
        Label(deskPlacementAdjustButton, OnOff("Desk Placement Adjust", selectedDeskPlacementAdjust));
        Label(uiAnimationButton, OnOff("UI Animations", selectedUiAnimation));
    }
    if (immersiveARButton) {
        Label(immersiveARButton, selectedImmersiveAR ? "AR Mode:IMMERSIVE" : "AR Mode:SIMPLE");
    }
    // The shadow label decides for everything below it. A label added after this return appears
    // just on screens that have the shadow button; one meant for other screens belongs above.
    if (!shadowButton) {
        return;
    }
    Label(shadowButton, OnOff("Shadows", selectedShadows));
    Label(meshingButton, selectedHighMeshing ? "Meshing Detail:HIGH" : "Meshing Detail:LOW");
    Label(meshUpdateButton, "Meshing Updates:" + std::to_string(selectedMeshUpdatePerSecond));
    Label(waypointButton, "Waypoint Distance:" + kiln::FormatFloat(selectedWaypointDistance));
    Label(masterWaypointButton, "Master Distance:" + kiln::FormatFloat(selectedMasterWaypointDistance));
    Label(waypointUpdateButton, "Waypoint Updates:" + kiln::FormatFloat(selectedWaypointUpdateFrequency));
    const int percent = static_cast<int>(selectedScreenResolution * 100.0f);
    Label(screenResolutionButton, "Screen Resolution:" + std::to_string(percent) + "%");
}

void SettingsUI::ToggleMusic() {
    Edit([this] { selectedMusic = !selectedMusic; });
}
void SettingsUI::ToggleSounds() {
    Edit([this] { selectedSounds = !selectedSounds; });
}
void SettingsUI::ToggleARMode() {
    Edit([this] { selectedImmersiveAR = !selectedImmersiveAR; });
}
void SettingsUI::ToggleShadows() {
    Edit([this] { selectedShadows = !selectedShadows; });
}
void SettingsUI::ToggleOcclusion() {
    Edit([this] { selectedOcclusion = !selectedOcclusion; });
}
void SettingsUI::ToggleMeshing() {
    Edit([this] { selectedHighMeshing = !selectedHighMeshing; });
}
void SettingsUI::ToggleDeskPlacementVerify() {
    Edit([this] { selectedDeskPlacementVerify = !selectedDeskPlacementVerify; });
}
void SettingsUI::ToggleDeskPlacementAdjust() {
    Edit([this] { selectedDeskPlacementAdjust = !selectedDeskPlacementAdjust; });
}
void SettingsUI::ToggleUIAnimations() {
    Edit([this] { selectedUiAnimation = !selectedUiAnimation; });
}
// Switches between 0 and 1; any stored value other than 0 goes back to 0.
void SettingsUI::ToggleOrientation() {
    Edit([this] { selectedOrientation = selectedOrientation == 0 ? 1 : 0; });
}
void SettingsUI::ToggleMeshingUpdates() {
    // The type is spelled out because the bounds are int literals while the copy is unsigned, and
    // deduction would find two types. The presses run through 5, 10, 15 and 20.
    Edit([this] { Cycle<std::uint32_t>(selectedMeshUpdatePerSecond, 20, 5); });
}
void SettingsUI::ToggleWaypointDistance() {
    // From 1.5 a press gives 2.0; from 3.0 it gives 0.5.
    Edit([this] { Cycle(selectedWaypointDistance, 3.0f, 0.5f); });
}
void SettingsUI::ToggleMasterWaypointDistance() {
    // Three values in turn: 5, 10, 15, then 5 again.
    Edit([this] { Cycle(selectedMasterWaypointDistance, 15.0f, 5.0f); });
}
void SettingsUI::ToggleWaypointUpdateFrequency() {
    Edit([this] { Cycle(selectedWaypointUpdateFrequency, 5.0f, 0.5f); });
}
void SettingsUI::ToggleScreenResolution() {
    Edit([this] { Cycle(selectedScreenResolution, 1.0f, 0.1f); });
}

// The presets set the same eight copies and leave sound, music, occlusion, orientation, desk
// placement and UI animations as the player had them. Like a toggle, a preset is stored only by a
// save. The values are stops of the cycles above, so the next press moves on normally: waypoint
// updates at 5 go to 0.5.
void SettingsUI::BestPerformance() {
    Edit([this] {
        selectedMasterWaypointDistance = 15;
        selectedWaypointDistance = 3;
        selectedScreenResolution = 0.5f;
        selectedMeshUpdatePerSecond = 5;
        selectedWaypointUpdateFrequency = 5;
        selectedHighMeshing = false;
        selectedImmersiveAR = false;
        selectedShadows = false;
    });
}

void SettingsUI::BestQuality() {
    Edit([this] {
        selectedMasterWaypointDistance = 5;
        selectedWaypointDistance = 0.5f;
        selectedScreenResolution = 1;
        selectedMeshUpdatePerSecond = 20;
        selectedWaypointUpdateFrequency = 0.5f;
        selectedHighMeshing = true;
        selectedImmersiveAR = true;
        selectedShadows = true;
    });
}

void SettingsUI::Default() {
    Edit([this] {
        selectedMasterWaypointDistance = 10;
        selectedWaypointDistance = 1.5f;
        selectedScreenResolution = 1;
        selectedMeshUpdatePerSecond = 15;
        selectedWaypointUpdateFrequency = 1;
        selectedHighMeshing = true;
        selectedImmersiveAR = true;
        selectedShadows = true;
    });
}

// The copies go into the save data first, since the write is of what the save manager holds.
// Without a manager SelectedToData logs the warning and the screen still closes.
void SettingsUI::SaveAndClose() {
    SelectedToData();
    if (SaveManager* save = Save()) {
        save->WriteFileHang();
    }
    ShowMenu("default");
}

// The file is written before the scene is loaded again, so the new run starts from the chosen
// settings.
void SettingsUI::SaveAndReload() {
    SelectedToData();
    if (SaveManager* save = Save()) {
        save->WriteFileHang();
    }
    engine().LoadScene(engine().activeSceneName());
}

// Nothing needs undoing: the edits never left the working copies, and OnEnable overwrites those
// the next time the screen opens.
void SettingsUI::DiscardAndClose() {
    ShowMenu("default");
}

// Without a save manager the prompt stays open, as the agreement could not be kept. Pending edits
// in the working copies are not stored by this write.
void SettingsUI::AgreeToPolicies() {
    SaveManager* save = Save();
    if (save == nullptr) {
        log().Warning("SettingsUI: no save manager to keep the agreement in");
        return;
    }
    save->gameData.agreedToPolicies = true;
    save->WriteFileHang();
    ShowMenu("default");
}

void SettingsUI::OpenPolicies(std::string_view policy) {
    // A name that yields no page opens nothing.
    if (auto page = GameLinks::PolicyPage(engine().settings(), policy)) {
        GameLinks::Open(engine(), *page);
    }
}

void SettingsUI::OpenSocial(std::string_view social) {
    if (auto page = GameLinks::ProfilePage(engine().settings(), social)) {
        GameLinks::Open(engine(), *page);
    }
}

void SettingsUI::SendEmail() {
    GameLinks::Open(engine(), GameLinks::SupportMail(engine().settings()));
}

// Flips the flag on the live controller, found by object name at each press, so renaming
// "Controller" in the scene breaks the switch. It takes effect without a save.
void SettingsUI::ToggleDebug() {
    kiln::GameObject* hub = engine().Find("Controller");
    Controller* controller = hub == nullptr ? nullptr : hub->GetComponent<Controller>();
    if (controller == nullptr) {
        log().Warning("SettingsUI: no hub to switch test mode on");
        return;
    }
    controller->testMode = !controller->testMode;
}

// Changes the amounts in memory and does not write the file itself.
void SettingsUI::MaxOut() {
    SaveManager* save = Save();
    if (save == nullptr) {
        return;
    }
    save->gameData.money = kMaxedOut;
    save->gameData.experience = kMaxedOut;
}

}  // namespace wispdeck
