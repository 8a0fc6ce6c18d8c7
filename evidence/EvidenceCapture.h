#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/io/JsonRecord.h"
#include "engine/render/Color.h"

namespace kiln {
class Camera;
class GameObject;
class Material;
class Sprite;
class Texture2D;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace kiln

namespace wispdeck {

class AudioInput;
class Controller;
class SaveManager;

// The phone's camera, video and sound-recorder buttons: takes a photo or a 15-second video of the AR view,
// finds the evidence kinds a key-colour render of the same view shows, and hands the result to the desk.
class EvidenceCapture : public kiln::Component {
public:
    static constexpr int videoFramesPerSecond = 5;
    static constexpr int kVideoFrames = videoFramesPerSecond * 15;

    // --- scene references and values -------------------------------------------------------------------
    kiln::Ref<kiln::Camera> mainCam;
    kiln::Ref<kiln::Camera> detectionCam;
    // Layer masks the scene sets: the main camera normally, while taking a photo and a video frame; the
    // detection camera for a photo and a video; the live camera on a tripod.
    std::uint32_t mainSettings = 0;
    std::uint32_t photoSettings = 0;
    std::uint32_t videoSettings = 0;
    std::uint32_t photoDetectionSettings = 0;
    std::uint32_t videoDetectionSettings = 0;
    std::uint32_t liveCameraSettings = 0;
    // The key-colour materials the detection picture is matched against, in matching order.
    kiln::Ref<kiln::Material> handprintMat;
    kiln::Ref<kiln::Material> ghostorbMat;
    kiln::Ref<kiln::Material> ghosttrailMat;
    kiln::Ref<kiln::Material> ghostbodyMat;
    kiln::Ref<kiln::Material> ghostfootMat;
    kiln::Ref<kiln::Material> ghosthandMat;
    kiln::Ref<kiln::Material> ghostheadMat;
    kiln::Ref<kiln::Material> candleMat;
    kiln::Ref<kiln::Material> clipboardMat;
    kiln::Ref<kiln::Material> compassMat;
    kiln::Ref<kiln::Material> dowsingMat;
    kiln::Ref<kiln::Material> emfMat;
    kiln::Ref<kiln::Material> motionMat;
    kiln::Ref<kiln::Material> thrownMat;
    // The flash overlay's colour: its alpha is the flash strength. The overlay image copies it each frame.
    kiln::Ref<kiln::Material> cameraFlash;
    kiln::Ref<kiln::ui::Image> flashImage;
    kiln::Template cameraSound;
    kiln::Template recordingStartSound;
    kiln::Template recordingEndSound;
    std::vector<kiln::Ref<kiln::GameObject>> hideDuringRecording;
    kiln::Ref<kiln::ui::Button> cameraButton;
    kiln::Ref<kiln::ui::Button> videoButton;
    kiln::Ref<kiln::ui::Button> audioButton;
    kiln::Ref<kiln::GameObject> cameraButtonTimer;
    kiln::Ref<kiln::GameObject> cameraButtonTimerBack;
    kiln::Ref<kiln::GameObject> videoButtonTimer;
    kiln::Ref<kiln::GameObject> videoButtonTimerBack;
    kiln::Ref<kiln::GameObject> audioButtonTimer;
    kiln::Ref<kiln::GameObject> audioButtonTimerBack;
    kiln::Ref<kiln::GameObject> videoButtonRing;
    kiln::Ref<kiln::GameObject> audioButtonRing;
    kiln::Ref<kiln::ui::Text> recStatus;
    kiln::Ref<kiln::ui::Image> recSymbolImage;
    kiln::Ref<kiln::Sprite> recordSymbol;
    kiln::Ref<kiln::Sprite> stopSymbol;
    kiln::Color recordColor;
    kiln::Color stopColor;
    kiln::Ref<AudioInput> audioScript;
    kiln::Ref<Controller> controlScript;

    // One visual evidence kind found in a photo or video.
    struct FocalEvidence {
        std::string type;  // an evidence kind id: "handprint", "ghostorb", ...
        int x = 0;         // running centre in the 128 x 128 detection image; row 0 at the bottom
        int y = 0;
        int pixels = 0;  // matching detection pixels, summed over a video's analysed frames
        float score = 0;

        FocalEvidence() = default;
        FocalEvidence(std::string newType, int newX, int newY, int newPixels, float newScore)
            : type(std::move(newType)), x(newX), y(newY), pixels(newPixels), score(newScore) {}

        void SetX(int newX) { x = newX; }
        void SetY(int newY) { y = newY; }
        void SetPixels(int newPixels) { pixels = newPixels; }
        // score = min(pixels, 30) x the weight of the kind: a handprint counts most, a ghost part next,
        // a thrown item less, a lit reading little, a clipboard or compass nothing.
        void SetScore();
        static float Weight(std::string_view kind);

        bool operator==(const FocalEvidence&) const = default;
    };

    // One ghost word heard in a recording.
    struct AudibleEvidence {
        std::string word;
        float distance = 0;  // 0 close to 1 far
        float score = 0;
        int position = 0;  // sample index in the recording

        AudibleEvidence() = default;
        AudibleEvidence(std::string newWord, float newDistance, float newScore, int newPosition)
            : word(std::move(newWord)), distance(newDistance), score(newScore), position(newPosition) {}

        void SetWord(std::string newWord) { word = std::move(newWord); }
        void SetDistance(float newDistance) { distance = newDistance; }
        void SetPosition(int newPosition) { position = newPosition; }
        // 10 x (1 - min(distance, 1)) for one of the five words that mean something, else 0.
        void SetScore();
        static bool IsScoringWord(std::string_view word);

        bool operator==(const AudibleEvidence&) const = default;
    };

    // --- working state ---------------------------------------------------------------------------------
    kiln::Ref<SaveManager> saveScript;
    float cameraButtonHideTimer = 0;
    float videoButtonHideTimer = 0;
    float audioButtonHideTimer = 0;
    std::vector<FocalEvidence> photoEvidences;
    std::vector<FocalEvidence> videoEvidences;
    std::vector<AudibleEvidence> audioEvidences;
    bool recording = false;
    std::int64_t frameNextAt = 0;  // device local clock, 100-ns ticks
    std::vector<kiln::Ref<kiln::Texture2D>> currentVideoFrames;
    bool analysisRunning = false;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The capture buttons' handlers.
    void TakePhoto();
    void TakeVideo();
    void TakeSoundRecording();
    // Show or hide every object of hideDuringRecording; the recorder shows them when a recording ends.
    void ShowButtons();
    void HideButtons();
    // The squared distance of the two colours' red, green and blue is at most threshold squared.
    static bool ColorsAreClose(kiln::Color a, kiln::Color z, float threshold);

    // --- capture (EvidenceCapture*.cpp) ----------------------------------------------------------------
    // Renders the camera into a new image and returns it. A file name holding "Detect" makes a 128 x 128
    // key-colour capture whose entries go to `entries`, and whose image the matching destroys (the Ref then
    // reads null). Otherwise a picture sizeMulti pixels high for a screen-high detection camera, in whole
    // multiples of 4 (512 for a photo, 128 for a video frame); the caller destroys it. Null, with an error,
    // when no picture can be made at this size.
    kiln::Ref<kiln::Texture2D> Capture(kiln::Camera& useCam, std::string_view fileName, int sizeMulti,
                                       std::vector<FocalEvidence>* entries = nullptr);
    // The picture size for sizeMulti pixels of the detection camera's height; 0 x 0 when there is none.
    std::pair<int, int> PictureSize(int sizeMulti) const;
    // Counts every pixel of a key-colour image for each kind whose colour it is near, into `entries`, then
    // destroys the image.
    void Analyze(kiln::Texture2D& detection, std::vector<FocalEvidence>& entries);
    // One matching pixel of that kind at (x, y).
    static void AddFocalEvidence(std::vector<FocalEvidence>& entries, std::string_view type, int x, int y);
    // Frame `currentVideoFrames.size()` of the recording: its picture, and every fifth one's detection.
    void TakeVideoFrame();
    // Copies the frames into one video over as many frames, hands it to the desk, frees them and writes.
    kiln::Routine SaveVideo();
    // Picks up a video's storing that its routine left unfinished when the object went inactive.
    void OnEnable() override;

private:
    // The photo and frame picture sizes of a capture, from 512 and 128 detection pixels.
    static constexpr int kPhotoHeight = 512;
    static constexpr int kVideoHeight = 128;
    static constexpr int kDetectionSize = 128;

    bool DeskIsFull() const;
    void ShowError(const std::string& text) const;
    void PlayAtCapture(const kiln::Template& sound);
    void FollowMainCamera();
    void DestroyFrames();
    void EndVideo();
    void StepButtons();
    void StepVideo();

    kiln::Ref<kiln::ui::Image> cameraButtonTimerImage_;
    kiln::Ref<kiln::ui::Image> videoButtonTimerImage_;
    kiln::Ref<kiln::ui::Image> audioButtonTimerImage_;
    kiln::Ref<kiln::ui::Image> videoButtonRingImage_;
    kiln::Ref<kiln::ui::Image> audioButtonRingImage_;
    // Fixed when a recording starts: a frame of any other size is stored black.
    int videoFrameWidth_ = 0;
    int videoFrameHeight_ = 0;
    // From the last frame until the video's record is written: whether it is on the desk yet, so that a
    // routine ended early can be taken up again without storing the video twice.
    enum class VideoStage { Idle, Copying, Stored };
    VideoStage videoStage_ = VideoStage::Idle;
    kiln::RoutineHandle videoRoutine_;
};

KILN_RECORD(EvidenceCapture::FocalEvidence, type, x, y, pixels, score);
KILN_RECORD(EvidenceCapture::AudibleEvidence, word, distance, score, position);

}  // namespace wispdeck
