#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "evidence/EvidenceCapture.h"
#include "evidence/MediaPlaybackBase.h"

namespace kiln {
class Sprite;
class Texture2D;
namespace ui {
class Image;
}
}  // namespace kiln

namespace wispdeck {

// The video playback screen: plays the frames at the capture's rate, reading one frame from the file per
// step into one buffer and one texture, and stops at the end, on a frame that cannot be read, or on the
// button.
class VideoMediaPlayback : public MediaPlaybackBase {
public:
    kiln::Ref<kiln::ui::Image> myImage;
    kiln::Ref<kiln::Sprite> playSprite;
    kiln::Ref<kiln::Sprite> stopSprite;
    kiln::Ref<kiln::ui::Image> controlButton;
    bool isPlaying = false;
    int currentFrame = 0;             // 0 to 74
    std::int64_t frameNextAt = 0;     // device local clock, 100-ns ticks
    kiln::Ref<kiln::Texture2D> _tex;  // owned: one RGB565 frame
    kiln::Ref<kiln::Sprite> _sprite;  // owned: over _tex
    std::vector<std::uint8_t> _frameBuffer;
    bool _mediaMissing = false;

    static constexpr std::int64_t kTicksPerSecond = 10'000'000;

    int TotalFrames() const { return EvidenceCapture::kVideoFrames; }

    void Update() override;

    void OnEnableMediaSpecific() override;
    void ResetMedia() override;
    void ReleaseMedia() override;
    // Play restarts at frame 0; stop rewinds to it.
    void ControlButtonPress() override;

    void ShowFrame(int frame);
    void ReleaseTexture();

private:
    // The device's monotonic clock in 100-ns ticks, which pauses and clock changes never move back.
    std::int64_t Now();
    // The frame count in which playback last restarted: that frame shows frame 0 whatever the clock says.
    std::int64_t restartedInFrame_ = -1;
};

}  // namespace wispdeck
