#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace kiln {
class GameObject;
class RectTransform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class AudioInput;
class MainUI;
class SaveManager;

// The stash screen: the desk's and the archive's evidence as tiles, rebuilt from the save each time it
// shows; while a slot picks, only the tiles that fit its request can be pressed.
class StashUI : public kiln::Component {
public:
    kiln::Ref<kiln::GameObject> deskContent;
    kiln::Ref<kiln::GameObject> stashContent;
    kiln::Template evidenceButtonPrefab;
    kiln::Ref<SaveManager> saveScript;
    kiln::Ref<AudioInput> inputScript;
    kiln::Ref<MainUI> uiScript;
    kiln::Ref<kiln::RectTransform> deskContentRect;
    kiln::Ref<kiln::RectTransform> stashContentRect;
    kiln::Ref<kiln::ui::Text> deskAmount;
    kiln::Ref<kiln::ui::Text> archiveAmount;
    kiln::Color labelColorDefault;
    kiln::Color labelColorAllow;
    kiln::Color labelColorDisallow;
    kiln::Color panelColorDefault;
    kiln::Color panelColorAllow;
    kiln::Color panelColorDisallow;
    kiln::Ref<kiln::ui::Image> deskLabel;
    kiln::Ref<kiln::ui::Image> deskPanel;
    kiln::Ref<kiln::ui::Image> archiveLabel;
    kiln::Ref<kiln::ui::Image> archivePanel;
    kiln::Ref<kiln::ui::Text> selectHint;

    void Start() override;
    void OnEnable() override;

    // --- stash (StashUI*.cpp) --------------------------------------------------------------------------
};

}  // namespace wispdeck
