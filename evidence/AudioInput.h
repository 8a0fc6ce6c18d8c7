#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class AudioClip;
class GameObject;
namespace ui {
class Button;
}
}  // namespace kiln

namespace wispdeck {

class EvidenceCapture;
class MainUI;
class RecorderWaveform;
class SoundMediaPlayback;

// The sound recorder screen: a live preview, the 15-second recording and the ghost words heard in it.
// Recording comes with the recorder; the rates are set now because other screens size their waveforms by
// them before the recorder first shows.
class AudioInput : public kiln::Component {
public:
    static constexpr int kRecordingSamples = 61440;  // 15 seconds at 4096 Hz

    kiln::Ref<kiln::AudioClip> microphoneClip;
    kiln::Ref<kiln::AudioClip> recordedMicrophoneClip;
    std::vector<float> displayWaveform = std::vector<float>(kRecordingSamples);
    kiln::Ref<SoundMediaPlayback> playbackScript;
    kiln::Ref<EvidenceCapture> evidenceScript;
    int samplerate = 44100;
    int frequency = 4096;
    bool audioRecording = false;
    float evidenceCheck = 0;
    float _timeSinceLastCapture = 0;
    kiln::Ref<kiln::GameObject> backingPanel;
    kiln::Ref<RecorderWaveform> waveScript;
    kiln::Ref<kiln::GameObject> recordLine;
    kiln::Template evidenceTagPrefab;
    kiln::Ref<kiln::GameObject> tagsHolder;
    kiln::Ref<kiln::ui::Button> exitButton;
    kiln::Ref<MainUI> uiScript;
};

}  // namespace wispdeck
