#pragma once

#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace kiln {
class Log;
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
class Controller;
class SaveManager;
struct Evidence;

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
    // Destroys every tile and builds both grids again from the save and the pick in progress.
    void Rebuild();
    // Whether the tile of `evidence` may be pressed, by the pick in progress and the section's allowance.
    static bool Selectable(SaveManager& save, const Controller& hub, const Evidence& evidence, bool allowed,
                           kiln::Log& log);
    // The height of a grid of `tiles` in rows of `perRow`, each `rowHeight` high; 0 without tiles.
    static float ContentHeight(std::size_t tiles, std::size_t perRow, float rowHeight);

    static constexpr float kContentWidth = 700;
    static constexpr std::size_t kDeskPerRow = 5;
    static constexpr float kDeskRowHeight = 141;
    static constexpr std::size_t kArchivePerRow = 4;
    static constexpr float kArchiveRowHeight = 179;

private:
    void MakeTile(kiln::GameObject& content, const std::string& key, const Evidence& evidence,
                  bool selectable);
    void Paint(bool picking, bool allowed, kiln::ui::Image* label, kiln::ui::Image* panel) const;
};

}  // namespace wispdeck
