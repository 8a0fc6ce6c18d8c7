#pragma once

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace wispdeck {

// The game scene's banners: an error banner for refusals, a popup line for notices and a success banner,
// each up for five seconds with its sound; a new message of a kind replaces the one on screen.
class NotificationsOverlay : public kiln::Component {
public:
    kiln::Ref<kiln::RectTransform> popup;
    kiln::Ref<kiln::ui::Text> popupText;
    kiln::Ref<kiln::ui::Image> iconImage;
    kiln::Ref<kiln::AudioSource> popupSound;
    // kiln clones no live object: the success banner's copy of the popup sound comes from its template.
    kiln::Template popupSoundTemplate;
    kiln::Template errorSound;
    kiln::Ref<kiln::GameObject> errorPopup;
    kiln::Ref<kiln::ui::Text> errorText;
    kiln::Ref<kiln::GameObject> successPopup;
    kiln::Ref<kiln::ui::Text> successText;

    float timeToDisplay = 0;
    float timeToDisplayError = 0;
    float timeToDisplaySuccess = 0;

    static constexpr float kShowSeconds = 5;

    void DisplayError(const std::string& text);
    void DisplayPopup(int icon, const std::string& text);
    void DisplaySuccess(const std::string& text);

    void Update() override;

private:
    void SpawnAtCamera(const kiln::Template& sound);
};

}  // namespace wispdeck
