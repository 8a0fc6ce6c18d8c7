#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Template.h"

namespace kiln {
class Asset;
class Engine;
class GameObject;
class Sprite;
class Texture2D;
class Transform;
namespace ui {
class Image;
}
}  // namespace kiln

namespace wispdeck {

class AudioInput;
class MainUI;
class SaveManager;
struct Evidence;

// What an evidence slot and a stash tile both draw of their evidence: the photo, the eight-frame video
// strip, the sound's dots and the analysis progress. Every texture and sprite made here goes into the
// caller's owned list, which the caller releases; the media store's placeholder never does.
class EvidencePreview {
public:
    using Owned = std::vector<kiln::Ref<kiln::Asset>>;

    static constexpr int kStripFrames = 8;
    static constexpr int kDots = 1024;
    static constexpr int kRecordingSeconds = 15;
    // Samples are drawn a thousand times larger, cut at this height either way.
    static constexpr float kSampleGain = 1000;
    static constexpr float kSampleLimit = 300;

    // A centred sprite over (0, 0, width, height) of `texture`; the texture and the sprite both become
    // owned. Null for a null texture.
    static kiln::Ref<kiln::Sprite> MakeSprite(kiln::Engine& engine, Owned& owned,
                                              const kiln::Ref<kiln::Texture2D>& texture, int width,
                                              int height);
    // Destroys every owned asset still alive and empties the list.
    static void Release(kiln::Engine& engine, Owned& owned);

    // The photo's sprite, or null when it cannot be loaded.
    static kiln::Ref<kiln::Sprite> Photo(kiln::Engine& engine, Owned& owned, const Evidence& evidence);
    // Frames 0, 9, ... 63 as sprites, or none at all once any of them fails: a strip with a gap would
    // jump in time.
    static std::vector<kiln::Ref<kiln::Sprite>> VideoStrip(kiln::Engine& engine, Owned& owned,
                                                           const Evidence& evidence);
    // The recording's samples, or none when it is missing or shorter than its 15 seconds.
    static std::optional<std::vector<float>> Recording(const Evidence& evidence, int frequency);
    // The recorder's rate; the recording's own rate when there is no recorder to ask.
    static int Frequency(const AudioInput* recorder);

    // How one waveform is laid out: dot i sits at x = i * spacing + start under the preview's owner, and
    // its height is the sample's clamped value times `heightScale`.
    struct DotLayout {
        float spacing = 0;
        float start = 0;
        float heightScale = 0;
    };
    // The height of dot `index` for these samples at `frequency`.
    static float DotHeight(const std::vector<float>& samples, int frequency, int index, float heightScale);
    // Makes the 1024 dots: each placed from `dotPrefab` under `owner`, and kept where that puts it under
    // `holder`. A missing template or holder leaves the waveform out, with one warning.
    static void MakeDots(kiln::Engine& engine, const kiln::Template& dotPrefab, kiln::Transform& owner,
                         kiln::GameObject* holder, std::vector<kiln::Ref<kiln::GameObject>>& dots,
                         const std::vector<float>& samples, int frequency, const DotLayout& layout);
    // Destroys every child of `holder` and forgets the dots.
    static void ClearDots(kiln::Engine& engine, kiln::GameObject* holder,
                          std::vector<kiln::Ref<kiln::GameObject>>& dots);

    // The preview's widgets and what it keeps, as a slot and a tile both hold them.
    struct Parts {
        kiln::ui::Image* image = nullptr;  // the preview picture
        kiln::ui::Image* icon = nullptr;   // the type icon
        const kiln::Ref<kiln::Sprite>* cameraIcon = nullptr;
        const kiln::Ref<kiln::Sprite>* videoIcon = nullptr;
        const kiln::Ref<kiln::Sprite>* soundIcon = nullptr;
        Owned* owned = nullptr;
        std::vector<kiln::Ref<kiln::Sprite>>* strip = nullptr;
        // The waveform of a sound.
        const kiln::Template* dotPrefab = nullptr;
        kiln::Transform* owner = nullptr;
        kiln::GameObject* holder = nullptr;
        std::vector<kiln::Ref<kiln::GameObject>>* dots = nullptr;
        std::vector<float>* waveform = nullptr;
        const AudioInput* recorder = nullptr;
        DotLayout layout;
    };
    // The parts of a slot or a tile, which name them alike.
    template <class Preview>
    static Parts PartsOf(Preview& preview, const DotLayout& layout) {
        Parts parts;
        parts.image = preview.myImage.get();
        parts.icon = preview.myIcon.get();
        parts.cameraIcon = &preview.cameraIcon;
        parts.videoIcon = &preview.videoIcon;
        parts.soundIcon = &preview.soundIcon;
        parts.owned = &preview._ownedAssets;
        parts.strip = &preview.videoPreview;
        parts.dotPrefab = &preview.dotPrefab;
        parts.owner = &preview.transform();
        parts.holder = preview.dotsHolder.get();
        parts.dots = &preview.dots;
        parts.waveform = &preview.displayWaveform;
        parts.recorder = preview.inputScript.get();
        parts.layout = layout;
        return parts;
    }
    // Shows `evidence` on the parts by its type: the type's icon, and the photo, the strip's first frame
    // or the sound's dots; the placeholder when its media cannot be had. True when dots were made.
    static bool Show(kiln::Engine& engine, const Parts& parts, const Evidence& evidence);

    // The save manager a slot or a tile reads its evidence from: its shell's hub's once known, else the
    // one on "GameManager". `saveScript` keeps what was found.
    static SaveManager* SaveFor(kiln::Engine& engine, const MainUI* shell,
                                kiln::Ref<SaveManager>& saveScript);

    // The running analysis of an evidence, as its bar and caption show it.
    struct Progress {
        bool shown = false;  // the evidence is under a request's analysis
        float bar = 0;
        std::string text;
    };
    static Progress AnalysisProgress(SaveManager& save, const Evidence& evidence, std::int64_t now);

    // The next strip frame once a second: `countdown` runs down by the frame time and the frame after
    // `frame` is due when it reaches 0. Says whether `frame` changed.
    static bool AdvanceStrip(std::size_t frames, float frameTime, int& frame, float& countdown);
};

}  // namespace wispdeck
