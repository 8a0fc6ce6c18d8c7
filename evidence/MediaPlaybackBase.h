#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class GameObject;
class Sprite;
class Texture2D;
namespace ui {
class Image;
class Slider;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class Controller;
class MainUI;
class SaveManager;
struct Evidence;

// What the photo, video and sound playback screens share: the evidence shown (by id, looked up at every
// use), its action buttons (trash, archive, pick for an analysis or a request, view the running
// analysis), the analysis progress and the reward a pick would earn.
class MediaPlaybackBase : public kiln::Component {
public:
    std::string myEvidence;    // evidence id; empty for none
    std::string prevEvidence;  // evidence id the sound screen loaded last; empty makes it reload
    kiln::Ref<SaveManager> saveScript;
    kiln::Ref<MainUI> mainScript;
    kiln::Template trashSound;
    kiln::Ref<kiln::GameObject> archiveButton;
    kiln::Ref<kiln::GameObject> trashButton;
    kiln::Ref<kiln::GameObject> selectButton;
    kiln::Ref<kiln::GameObject> viewButton;
    kiln::Ref<kiln::ui::Text> uploadTime;
    kiln::Ref<kiln::ui::Slider> uploadBar;
    kiln::Ref<kiln::ui::Text> rewardEstimate;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Loads and shows the evidence's media.
    virtual void ResetMedia() {}
    // A screen's own step when it is shown.
    virtual void OnEnableMediaSpecific() {}
    // Frees what the screen made for its media.
    virtual void ReleaseMedia() {}
    // The screen's play/stop button.
    virtual void ControlButtonPress() {}

    // The action buttons' handlers.
    void TrashEvidence();
    void ArchiveEvidence();
    void SelectThisAsEvidence();
    void ViewEvidence();
    // Refreshes the analysis progress; every screen runs it each frame.
    void SetTimers();

    // --- playback (MediaPlaybackBase.cpp) --------------------------------------------------------------
protected:
    // The record `myEvidence` names now; null when it names none. Valid until the lists next change.
    Evidence* LiveEvidence();
    SaveManager* Save();
    Controller* Hub();
    // The image's scale for the record's frame size; the unit square for the placeholder or no record.
    static void FitImage(kiln::GameObject& image, const Evidence* evidence, bool isPlaceholder);
    // Takes the screen's own picture off `image` and destroys the sprite and texture it made. The shared
    // placeholder is never one of them.
    void ReleasePicture(const kiln::Ref<kiln::ui::Image>& image, kiln::Ref<kiln::Sprite>& sprite,
                        kiln::Ref<kiln::Texture2D>& texture);

private:
    void ShowButtons(const Evidence& evidence);
    void ShowRewardEstimate(Evidence& evidence);
    // Back to the screen the item was opened from, as trash and archive leave.
    void ReturnToPrevious();
    void PlayTrashSound();
    void ShowError(const std::string& text);
};

}  // namespace wispdeck
