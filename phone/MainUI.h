#pragma once

#include <cstdint>
#include <map>
#include <string>

#include <glm/vec2.hpp>

#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace kiln {
class Camera;
}

namespace wispdeck {

class AppsAnimator;
class Controller;
class LevelUp;
class PhotoMediaPlayback;
class SoundMediaPlayback;
class StashUI;
class VideoMediaPlayback;

// The in-game phone: shows exactly the screen its id names, runs the heads-up display with its count-up,
// reward icons and level-up banner, and drives the app drawer.
class MainUI : public kiln::Component {
public:
    std::string currentMenu = "none";
    std::string prevMenu;
    kiln::Ref<Controller> controlScript;

    // Shows the screen `menu` with its sound; "default" reads as "none" until the desk is placed, and going
    // back to "default" clears the evidence selection.
    void SetCurrentMenu(std::string menu);

    // --- scene references ------------------------------------------------------------------------------
    kiln::Ref<StashUI> stashScript;
    kiln::Ref<PhotoMediaPlayback> playbackPhotoUI;
    kiln::Ref<VideoMediaPlayback> playbackVideoUI;
    kiln::Ref<SoundMediaPlayback> playbackSoundUI;
    kiln::Ref<kiln::GameObject> cameraUI, videoUI, soundUI, stashUI, messagesUI, analyzeUI, shopUI, skinsUI,
        helpUI, tutorialAskUI, dailyUI, settingsUI, audioUI, qualitySettingsUI, gameSettingsUI, debugUI,
        supportUI, socialsUI, creditsUI, policiesUI, reviewUI;
    // The playback screens' objects, shown by their ids as the other screens are.
    kiln::Ref<kiln::GameObject> playbackPhotoObject, playbackVideoObject, playbackSoundObject;
    kiln::Ref<kiln::GameObject> defaultUI;
    kiln::Ref<kiln::GameObject> placeUI;
    kiln::Ref<kiln::GameObject> placingUI;
    kiln::Ref<kiln::GameObject> offhandUI;
    kiln::Ref<kiln::GameObject> appsHolder;
    kiln::Ref<AppsAnimator> appsAnimator;
    kiln::Ref<kiln::ui::Image> appsPanel;
    kiln::Ref<kiln::GameObject> appsClose;
    kiln::Ref<kiln::GameObject> timeErrorText;
    kiln::Ref<kiln::GameObject> timeErrorButton;
    kiln::Ref<kiln::ui::Button> analysisButton, messageButton;
    kiln::Ref<kiln::ui::Button> photoButton, videoButton, soundButton;
    kiln::Ref<kiln::ui::Button> tripodButton;
    kiln::Ref<kiln::RectTransform> tripodRect;
    kiln::Ref<kiln::GameObject> infoObject;
    kiln::Ref<kiln::GameObject> levelObject, moneyObject;
    kiln::Ref<kiln::ui::Text> moneyText, experienceText, levelText;
    kiln::Ref<kiln::ui::Image> experienceFill;
    kiln::Ref<LevelUp> levelScript;
    kiln::Template zoomer;
    kiln::Template openSound, closeSound, cameraSound;

    // --- heads-up state --------------------------------------------------------------------------------
    glm::vec2 zoomerStart{0, 0};  // screen pixels
    std::int32_t zoomerXpNeeded = 0;
    std::int32_t zoomerMoneyNeeded = 0;
    float timeTillNextZoomer = 0;
    float displayMoney = -1;
    float displayExperience = -1;
    std::int32_t prevLevel = 0;
    std::int32_t prevExp = 0;
    std::int32_t notched = 0;

    static constexpr float kCountRate = 300;
    static constexpr float kZoomerSpacing = 0.01f;

    // The close control of the phone's screens.
    void Close();
    // Bound to the drawer's retry button: one blocking network-time query.
    void RetryConnect();
    // Shows each drawer icon that is always present or bought.
    void UpdateApps();
    static bool IsDefault(const std::string& name);

    // Every screen object by its id, for the frame step and for tests.
    std::map<std::string, kiln::Ref<kiln::GameObject>> ScreensById() const;

    void Start() override;
    void Update() override;

private:
    kiln::Ref<kiln::Camera> _camera;

    void Spawn(const kiln::Template& sound);
    void SendZoomers();
    void CountUp();
    void UpdateButtons();
    void UpdateTripodButton();
    void UpdateHeadsUp();
    void UpdateScreens();
};

}  // namespace wispdeck
