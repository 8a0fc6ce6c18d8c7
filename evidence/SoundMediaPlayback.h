#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Color.h"
#include "evidence/MediaPlaybackBase.h"

namespace kiln {
class AudioSource;
class GameObject;
class Sprite;
namespace ui {
class Image;
}
}  // namespace kiln

namespace wispdeck {

class AudioInput;

// The sound playback screen: the recording's waveform, its word marks and the ghost speech templates the
// recorder draws its words from.
class SoundMediaPlayback : public MediaPlaybackBase {
public:
    static constexpr int kDots = 1024;

    kiln::Template dotPrefab;
    std::vector<kiln::Ref<kiln::GameObject>> dots = std::vector<kiln::Ref<kiln::GameObject>>(kDots);
    kiln::Ref<kiln::GameObject> dotsHolder;
    std::vector<float> displayWaveform;
    kiln::Template evidenceTagPrefab;
    kiln::Ref<kiln::GameObject> tagsHolder;
    kiln::Ref<kiln::AudioSource> myAudio;
    kiln::Ref<kiln::Sprite> playSprite;
    kiln::Ref<kiln::Sprite> stopSprite;
    kiln::Ref<kiln::ui::Image> controlButton;
    kiln::Color playedDotColor;
    kiln::Color unplayedDotColor;
    kiln::Ref<kiln::GameObject> playbackLine;
    kiln::Ref<AudioInput> inputScript;
    int lastAudibleEvidence = -1;
    std::vector<kiln::Template> ghostSpeech;  // each named by its ghost word
    bool setupComplete = false;
    std::vector<kiln::Ref<kiln::ui::Image>> _dotImages = std::vector<kiln::Ref<kiln::ui::Image>>(kDots);
    bool _mediaMissing = false;
};

}  // namespace wispdeck
