#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace wispdeck {

class MainUI;
class SaveManager;

// One settings screen. The player edits working copies of the settings; nothing changes until a save,
// which writes the files at once and closes the phone or reloads the scene (meshing and waypoint
// settings are read when the scene starts). It also answers the policies prompt, opens the policy,
// profile and support links and, in a debug build, offers the developer switches.
class SettingsUI : public kiln::Component {
public:
    // --- working copies ------------------------------------------------------------------------------
    bool selectedSounds = true;
    bool selectedMusic = true;
    bool selectedImmersiveAR = true;
    bool selectedShadows = false;
    bool selectedOcclusion = false;
    int selectedOrientation = 0;
    bool selectedHighMeshing = true;
    std::uint32_t selectedMeshUpdatePerSecond = 15;
    float selectedWaypointDistance = 1.5f;
    float selectedMasterWaypointDistance = 10.0f;
    float selectedWaypointUpdateFrequency = 1.0f;
    bool selectedDeskPlacementVerify = false;
    bool selectedDeskPlacementAdjust = false;
    bool selectedUiAnimation = true;
    float selectedScreenResolution = 1.0f;

    // --- scene references; each label may be absent on a given screen -------------------------------
    kiln::Ref<SaveManager> saveScript;  // found on "GameManager" when missing
    kiln::Ref<MainUI> menuScript;
    kiln::Ref<kiln::ui::Text> musicButton;
    kiln::Ref<kiln::ui::Text> soundButton;
    kiln::Ref<kiln::ui::Text> shadowButton;
    kiln::Ref<kiln::ui::Text> immersiveARButton;
    kiln::Ref<kiln::ui::Text> meshingButton;
    kiln::Ref<kiln::ui::Text> meshUpdateButton;
    kiln::Ref<kiln::ui::Text> waypointButton;
    kiln::Ref<kiln::ui::Text> masterWaypointButton;
    kiln::Ref<kiln::ui::Text> waypointUpdateButton;
    kiln::Ref<kiln::ui::Text> screenResolutionButton;
    kiln::Ref<kiln::ui::Text> deskPlacementVerifyButton;
    kiln::Ref<kiln::ui::Text> deskPlacementAdjustButton;
    kiln::Ref<kiln::ui::Text> uiAnimationButton;
    std::string selectSound;  // the click sound's template
    kiln::Ref<kiln::GameObject> debugButton;

    void Start() override;
    void OnEnable() override;

    // --- handlers ------------------------------------------------------------------------------------
    void ToggleMusic();
    void ToggleSounds();
    void ToggleARMode();
    void ToggleShadows();
    void ToggleOcclusion();
    void ToggleMeshing();
    void ToggleDeskPlacementVerify();
    void ToggleDeskPlacementAdjust();
    void ToggleUIAnimations();
    void ToggleOrientation();
    void ToggleMeshingUpdates();
    void ToggleWaypointDistance();
    void ToggleMasterWaypointDistance();
    void ToggleWaypointUpdateFrequency();
    void ToggleScreenResolution();
    void BestPerformance();
    void BestQuality();
    void Default();
    void SaveAndClose();
    void SaveAndReload();
    void DiscardAndClose();
    void AgreeToPolicies();
    void OpenPolicies(std::string_view policy);
    void OpenSocial(std::string_view social);
    void SendEmail();
    void ToggleDebug();
    void MaxOut();

    void DataToSelected();
    void SelectedToData();
    void SetButtons();

private:
    SaveManager* Save();
    void ShowMenu(std::string menu);
    // The click, the change, then the labels: every toggle and preset goes this way.
    template <class Change>
    void Edit(Change change);
};

}  // namespace wispdeck
