#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "evidence/EvidenceCapture.h"

namespace kiln {
class Material;
class MeshRenderer;
class TextMesh;
class Texture2D;
}  // namespace kiln

namespace wispdeck {

class SaveManager;

// The video disc on a desk holder that stands for one video evidence. It keeps the evidence's id, not the
// record: the save replaces its records on every read-back, and the id still names the item afterwards.
class VideoMedia : public kiln::Component {
public:
    static constexpr int kShots = 9;
    // The stills are spread evenly over the recording's 15 seconds at its five frames a second.
    static constexpr int kFramesBetweenShots = EvidenceCapture::kVideoFrames / 8;

    kiln::Ref<kiln::MeshRenderer> myRenderer;
    // The renderer's own copies of the still surfaces' materials, "Shot1" first; null where one is missing.
    kiln::Ref<kiln::Material> shot1, shot2, shot3, shot4, shot5, shot6, shot7, shot8, shot9;
    std::string myEvidence;
    kiln::Ref<kiln::TextMesh> paperText;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    const std::vector<kiln::Ref<kiln::Texture2D>>& ownedTextures() const { return _ownedTextures; }

private:
    std::array<kiln::Ref<kiln::Material>*, kShots> Shots();

    std::vector<kiln::Ref<kiln::Texture2D>> _ownedTextures;
    kiln::Ref<SaveManager> save_;
};

}  // namespace wispdeck
