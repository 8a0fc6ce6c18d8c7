#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "evidence/MediaPlaybackBase.h"

namespace kiln {
class Sprite;
class Texture2D;
namespace ui {
class Image;
}
}  // namespace kiln

namespace wispdeck {

// The video playback screen.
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
};

}  // namespace wispdeck
