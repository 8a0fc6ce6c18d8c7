#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/render/Camera.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Button.h"
#include "evidence/EvidenceCapture.h"
#include "evidence/MediaStore.h"
#include "state/SaveManager.h"

// The video: its start, its frames paced by the device's monotonic clock, and the routine that turns the
// frames into one record over the following frames.

namespace wispdeck {

namespace {

constexpr std::int64_t kTicksPerSecond = 10'000'000;
constexpr std::int64_t kTicksPerFrame = kTicksPerSecond / EvidenceCapture::videoFramesPerSecond;
// Detection runs on every fifth frame only: 15 passes a video.
constexpr int kDetectEvery = 5;
constexpr float kSavingHideTimer = 100;

std::int64_t NowTicks(kiln::Engine& engine) {
    return engine.clock().Monotonic().count() / 100;
}

void SetButtonEnabled(const kiln::Ref<kiln::ui::Button>& button, bool enabled) {
    if (kiln::ui::Button* found = button.get()) {
        found->SetEnabled(enabled);
    }
}

}  // namespace

void EvidenceCapture::DestroyFrames() {
    for (const kiln::Ref<kiln::Texture2D>& frame : currentVideoFrames) {
        if (kiln::Texture2D* texture = frame.get()) {
            engine().Destroy(*texture);
        }
    }
    currentVideoFrames.clear();
}

void EvidenceCapture::TakeVideo() {
    if (analysisRunning || DeskIsFull()) {
        ShowError("DESK IS FULL");
        return;
    }
    // The button is hidden and disabled from here until the video is stored; a call from elsewhere must
    // not throw away the frames of the one in progress.
    if (recording || videoStage_ != VideoStage::Idle) {
        return;
    }
    const auto [width, height] = PictureSize(kVideoHeight);
    if (width <= 0 || height <= 0 || !saveScript) {
        log().Error("EvidenceCapture: a video needs the main camera, the detection camera and the save");
        return;
    }
    HideButtons();
    videoEvidences.clear();
    recording = true;
    DestroyFrames();
    videoFrameWidth_ = width;
    videoFrameHeight_ = height;
    frameNextAt = NowTicks(engine());
    PlayAtCapture(recordingStartSound);
}

void EvidenceCapture::TakeVideoFrame() {
    kiln::Camera* detection = detectionCam.get();
    kiln::Camera* main = mainCam.get();
    if (!analysisRunning && currentVideoFrames.size() % kDetectEvery == 0 && detection != nullptr) {
        detection->SetCullingMask(videoDetectionSettings);
        Capture(*detection, "photoDetect", 1, &videoEvidences);
    }
    kiln::Ref<kiln::Texture2D> frame;
    if (main != nullptr && PictureSize(kVideoHeight) == std::pair{videoFrameWidth_, videoFrameHeight_}) {
        main->SetCullingMask(videoSettings);
        frame = Capture(*main, "photoImage", kVideoHeight);
        main->SetCullingMask(mainSettings);
    }
    if (!frame) {
        // A video holds frames of one size; a screen turned or resized mid-recording leaves the rest black.
        frame = engine().CreateAsset<kiln::Texture2D>(engine(), videoFrameWidth_, videoFrameHeight_,
                                                      kiln::TextureFormat::RGB565);
        frame->Fill(kiln::Color::Black());
        frame->Apply();
    }
    currentVideoFrames.push_back(frame);
}

void EvidenceCapture::StepVideo() {
    if (!recording) {
        return;
    }
    SetButtonEnabled(videoButton, false);
    // One frame an engine frame at most: a late schedule catches up frame by frame and skips none.
    if (NowTicks(engine()) >= frameNextAt && currentVideoFrames.size() < std::size_t{kVideoFrames}) {
        TakeVideoFrame();
        frameNextAt += kTicksPerFrame;
    }
    if (currentVideoFrames.size() >= std::size_t{kVideoFrames} && !analysisRunning) {
        videoStage_ = VideoStage::Copying;
        videoRoutine_ = StartRoutine(SaveVideo());
        recording = false;
        videoButtonHideTimer = kSavingHideTimer;
        PlayAtCapture(recordingEndSound);
    }
}

kiln::Routine EvidenceCapture::SaveVideo() {
    if (videoStage_ != VideoStage::Stored) {
        videoStage_ = VideoStage::Copying;
        const int width = videoFrameWidth_;
        const int height = videoFrameHeight_;
        const std::size_t frameBytes = MediaStore::FrameBytes(width, height).value_or(0);
        const std::size_t count = currentVideoFrames.size();
        std::vector<std::uint8_t> video(frameBytes * count, 0);
        // One frame's copy a resume, so that no engine frame pays for the whole video.
        for (std::size_t i = 0; i < count; ++i) {
            if (const kiln::Texture2D* frame = currentVideoFrames[i].get()) {
                const auto raw = frame->GetRawTextureData();
                if (raw.size() == frameBytes) {
                    std::copy(raw.begin(), raw.end(),
                              video.begin() + static_cast<std::ptrdiff_t>(i * frameBytes));
                }
            }
            co_await kiln::NextFrame{};
        }
        SaveManager* save = saveScript.get();
        if (save == nullptr || DeskIsFull()) {
            // The desk filled while the video was recorded: nothing is stored, and the buttons come back now.
            ShowError("DESK IS FULL");
            videoEvidences.clear();
            DestroyFrames();
            EndVideo();
            co_return;
        }
        save->AddEvidenceToDesk(width, height, {}, std::move(video), {}, "video", videoEvidences, {});
        videoStage_ = VideoStage::Stored;
        co_await kiln::NextFrame{};
    }
    videoEvidences.clear();
    DestroyFrames();
    co_await kiln::NextFrame{};
    if (SaveManager* save = saveScript.get()) {
        save->WriteFile();
    }
    EndVideo();
}

void EvidenceCapture::EndVideo() {
    videoStage_ = VideoStage::Idle;
    videoButtonHideTimer = 1;
    SetButtonEnabled(videoButton, true);
    ShowButtons();
}

void EvidenceCapture::OnEnable() {
    // kiln ends a routine whose object goes inactive; the frames are still held, so storing starts over
    // from where the record stands.
    if (videoStage_ != VideoStage::Idle && !engine().routines().Running(videoRoutine_)) {
        videoRoutine_ = StartRoutine(SaveVideo());
    }
}

}  // namespace wispdeck
