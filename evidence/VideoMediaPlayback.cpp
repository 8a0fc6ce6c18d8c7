/*
 * Plays a recording by stepping currentFrame from Update whenever the clock passes frameNextAt.
 * ResetMedia is the common restart: it shows frame 0 and, if isPlaying is set, makes the next step
 * due. ShowFrame does the loading and reports an unreadable frame through _mediaMissing, which its
 * callers turn into a stop.
 */
#include "evidence/VideoMediaPlayback.h"

#include <chrono>

#include "engine/core/Clock.h"
#include "engine/core/Engine.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TextureFormat.h"
#include "engine/ui/Image.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"

namespace wispdeck {

void VideoMediaPlayback::Update() {
    SetTimers();
    kiln::ui::Image* control = controlButton.get();
    if (!isPlaying) {
        if (control != nullptr) {
            control->SetSprite(playSprite);
        }
        return;
    }
    if (control != nullptr) {
        control->SetSprite(stopSprite);
    }
    // ResetMedia makes the next step due at once, so without the frame count test an Update later
    // in the same engine frame would replace frame 0 before it was seen.
    if (engine().time().frameCount() == restartedInFrame_ || Now() < frameNextAt) {
        return;
    }
    // At five frames a second a step is 10,000,000 / 5 = 2,000,000 ticks, or 0.2 s. After a stall
    // of 0.5 s the steps due at 0, 0.2 and 0.4 s run in three successive updates.
    ++currentFrame;
    // Added to the time the step was due, not to now: a screen that fell behind steps once per frame
    // until it has caught up, so no frame is skipped.
    frameNextAt += kTicksPerSecond / EvidenceCapture::videoFramesPerSecond;
    // Of 75 frames, 74 is the last one shown; the step to 75 rewinds to frame 0 and stops.
    if (currentFrame < TotalFrames()) {
        ShowFrame(currentFrame);
    } else {
        currentFrame = 0;
        isPlaying = false;
        ShowFrame(0);
    }
    if (_mediaMissing) {
        isPlaying = false;
    }
}

// Sets the flag only; the first picture and the due time come from ResetMedia, which reads it.
void VideoMediaPlayback::OnEnableMediaSpecific() {
    isPlaying = true;
}

void VideoMediaPlayback::ResetMedia() {
    currentFrame = 0;
    if (LiveEvidence() == nullptr) {
        return;
    }
    ShowFrame(0);
    restartedInFrame_ = engine().time().frameCount();
    if (_mediaMissing) {
        isPlaying = false;
    } else if (isPlaying) {
        frameNextAt = Now();
    }
}

void VideoMediaPlayback::ReleaseMedia() {
    ReleaseTexture();
    _frameBuffer = {};
}

// The flag must flip before the reset, because ResetMedia sets a new due time only while isPlaying
// is true.
void VideoMediaPlayback::ControlButtonPress() {
    isPlaying = !isPlaying;
    ResetMedia();
}

void VideoMediaPlayback::ShowFrame(int frame) {
    const Evidence* evidence = LiveEvidence();
    kiln::ui::Image* image = myImage.get();
    if (evidence == nullptr) {
        return;
    }
    if (!MediaStore::TryLoadVideoFrame(evidence, frame, _frameBuffer)) {
        // The texture and sprite are kept here, so a later readable frame of the same size can
        // reuse them.
        _mediaMissing = true;
        if (image != nullptr) {
            image->SetSprite(MediaStore::PlaceholderSprite());
            FitImage(image->gameObject(), evidence, true);
        }
        return;
    }
    _mediaMissing = false;
    const int width = evidence->frameWidth;
    const int height = evidence->frameHeight;
    kiln::Texture2D* texture = _tex.get();
    // The texture is reused while the frame size holds. On a change both it and the sprite over it
    // are released first, since the assignments below would drop the only references kept here.
    if (texture == nullptr || texture->width() != width || texture->height() != height) {
        ReleaseTexture();
        _tex = engine().CreateAsset<kiln::Texture2D>(engine(), width, height, kiln::TextureFormat::RGB565);
        const kiln::Rect whole{0, 0, static_cast<float>(width), static_cast<float>(height)};
        _sprite = engine().CreateAsset<kiln::Sprite>(kiln::Ref<kiln::Texture>(_tex), whole, glm::vec2(0.5f));
        texture = _tex.get();
    }
    texture->LoadRawTextureData(_frameBuffer);
    texture->Apply(false);
    if (image != nullptr) {
        image->SetSprite(_sprite);
        FitImage(image->gameObject(), evidence, false);
    }
}

void VideoMediaPlayback::ReleaseTexture() {
    ReleasePicture(myImage, _sprite, _tex);
}

// Nanoseconds to ticks: one second is 1,000,000,000 / 100 = 10,000,000, matching kTicksPerSecond.
std::int64_t VideoMediaPlayback::Now() {
    return engine().clock().Monotonic().count() / 100;
}

}  // namespace wispdeck
