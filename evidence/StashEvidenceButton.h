#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"

namespace kiln {
class GameObject;
class Asset;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class AudioInput;
class ButtonBlocker;
class MainUI;
class SaveManager;
struct Evidence;

// One evidence tile of the stash: its preview, type icon and analysis progress; a press opens the
// evidence's playback screen. Tiles that do not fit a pick in progress are greyed out and refuse presses.
class StashEvidenceButton : public kiln::Component {
public:
    static constexpr int kDots = 1024;

    kiln::Ref<MainUI> uiScript;
    kiln::Ref<SaveManager> saveScript;
    std::string myEvidence;  // the evidence's id
    kiln::Ref<kiln::ui::Image> myImage;
    kiln::Ref<kiln::ui::Image> myIcon;
    kiln::Ref<kiln::ui::Button> myButton;
    kiln::Ref<kiln::Sprite> cameraIcon;
    kiln::Ref<kiln::Sprite> videoIcon;
    kiln::Ref<kiln::Sprite> soundIcon;
    std::vector<kiln::Ref<kiln::GameObject>> dots = std::vector<kiln::Ref<kiln::GameObject>>(kDots);
    kiln::Ref<kiln::GameObject> dotsHolder;
    kiln::Template dotPrefab;
    kiln::Ref<AudioInput> inputScript;
    std::vector<float> displayWaveform;
    std::vector<kiln::Ref<kiln::Sprite>> videoPreview;
    int currentFrame = 0;
    float timeTillFrameChange = 0;
    bool selectable = false;
    kiln::Ref<kiln::ui::Slider> uploadBar;
    kiln::Ref<kiln::ui::Text> uploadTime;
    kiln::Ref<ButtonBlocker> myButtonBlock;
    kiln::Template soundPage;
    std::vector<kiln::Ref<kiln::Asset>> _ownedAssets;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The tile button's handler.
    void OpenEvidence();

    // --- tiles (StashEvidenceButton*.cpp) --------------------------------------------------------------
    // A centred sprite over (0, 0, width, height) of `texture`; the texture and the sprite become owned.
    kiln::Ref<kiln::Sprite> MakeSprite(const kiln::Ref<kiln::Texture2D>& texture, int width, int height);
    // The tile's evidence, looked up again; null once it has left the desk and the archive.
    Evidence* ShownEvidence();

    static constexpr kiln::Color kDotColor{0.6f, 0.6f, 0.6f, 1};
    static constexpr kiln::Color kDotColorRefused{0.1f, 0.1f, 0.1f, 1};
    static constexpr kiln::Color kPreviewColorRefused{0.3f, 0.3f, 0.3f, 1};

private:
    SaveManager* Save();
    // Greys the waveform of a tile that cannot be picked.
    void TintDots();
    void ShowProgress(const Evidence* evidence);
};

}  // namespace wispdeck
