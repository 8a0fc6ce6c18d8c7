#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
class Asset;
class Sprite;
class Texture2D;
namespace ui {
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

// An evidence slot of a request or of the analysis: empty, it shows its add picture and a press opens the
// stash to pick what the request allows; filled, it previews its evidence (the photo, an eight-frame strip
// of the video, or the sound's waveform) with the analysis progress.
class AddStashEvidenceButton : public kiln::Component {
public:
    static constexpr int kDots = 1024;

    kiln::Ref<MainUI> uiScript;
    kiln::Ref<SaveManager> saveScript;
    std::string myMessage;   // the request's id
    std::string myEvidence;  // the evidence's id; empty for an empty slot
    kiln::Ref<kiln::ui::Image> myImage;
    kiln::Ref<kiln::ui::Image> myIcon;
    kiln::Ref<kiln::GameObject> addImage;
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
    bool analyze = false;  // the analysis screen's slot
    kiln::Ref<kiln::ui::Slider> uploadBar;
    kiln::Ref<kiln::ui::Text> uploadTime;
    std::vector<kiln::Ref<kiln::Asset>> _ownedAssets;
    int number = 0;  // the requested item's index in the request
    kiln::Ref<ButtonBlocker> myBlocker;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Rebuilds the preview from myEvidence; the owner calls it after changing myEvidence.
    void Reset();
    // The slot button's handler.
    void AddEvidence();
    void ClearPreview();
    void ReleaseOwnedAssets();

    // --- slots (AddStashEvidenceButton*.cpp) -----------------------------------------------------------
    // A centred sprite over (0, 0, width, height) of `texture`; the texture and the sprite become owned.
    kiln::Ref<kiln::Sprite> MakeSprite(const kiln::Ref<kiln::Texture2D>& texture, int width, int height);
    // The evidence shown, looked up again; null while the slot is empty.
    Evidence* ShownEvidence();

private:
    SaveManager* Save();
    void ShowProgress(const Evidence& evidence);
    static void Show(kiln::Component* part, bool shown);
};

}  // namespace wispdeck
