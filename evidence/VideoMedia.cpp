/*
 * Dresses a video disc with nine stills from its recording and a paper label naming what the
 * recording shows. Awake sorts the renderer's materials into the shot slots by name, and Start
 * depends on those slots when it looks up the evidence by id and fills them. Textures built on the
 * way are recorded in _ownedTextures, which OnDestroy empties.
 */
#include "evidence/VideoMedia.h"

#include <cstdint>
#include <string_view>

#include "engine/core/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "evidence/Evidence.h"
#include "evidence/MediaLabel.h"
#include "evidence/MediaStore.h"
#include "state/FindSaveManager.h"
#include "state/SaveManager.h"

namespace wispdeck {

namespace {

// The disc's label room holds five lines.
constexpr std::size_t kLabelLines = 5;

bool IsGhostPart(std::string_view type) {
    return type == "ghostbody" || type == "ghostfoot" || type == "ghosthand" || type == "ghosthead";
}

}  // namespace

void VideoMedia::Awake() {
    kiln::MeshRenderer* renderer = myRenderer.get();
    if (renderer == nullptr) {
        return;
    }
    // The match is on part of the name, so "Shot3 (Instance)" also lands in shot3. A slot no
    // material matches stays as it was, and Start skips it.
    for (const kiln::Ref<kiln::Material>& material : renderer->materials()) {
        if (!material || material->name().find("Shot") == std::string::npos) {
            continue;
        }
        for (int n = 1; n <= kShots; ++n) {
            if (material->name().find("Shot" + std::to_string(n)) != std::string::npos) {
                *Shots()[static_cast<std::size_t>(n - 1)] = material;
            }
        }
    }
}

void VideoMedia::Start() {
    SaveManager* save = FindSaveManager(engine(), save_);
    Evidence* evidence = save == nullptr ? nullptr : save->GetEvidenceFromId(myEvidence);
    if (evidence == nullptr) {
        return;
    }
    std::vector<std::uint8_t> frame;
    for (int n = 0; n < kShots; ++n) {
        kiln::Material* shot = Shots()[static_cast<std::size_t>(n)]->get();
        if (shot == nullptr) {
            continue;
        }
        kiln::Ref<kiln::Texture2D> texture;
        // With 75 frames the spacing is 75 / 8 = 9, so the stills are frames 0, 9, 18 and so on up
        // to 72, all inside the recording.
        if (MediaStore::TryLoadVideoFrame(evidence, n * kFramesBetweenShots, frame)) {
            texture = MediaStore::BuildTexture(evidence->frameWidth, evidence->frameHeight,
                                               kiln::TextureFormat::RGB565, frame, true);
        }
        // Only textures built here are recorded for destruction; the placeholder belongs to
        // MediaStore and must stay out of the list.
        if (texture) {
            _ownedTextures.push_back(texture);
            shot->SetMainTexture(texture);
        } else {
            shot->SetMainTexture(MediaStore::PlaceholderTexture());
        }
    }
    // Sort first: the label is built from the record's list as it stands at that moment.
    evidence->SortEvidences();
    if (kiln::TextMesh* text = paperText.get()) {
        text->SetText(MediaLabel::Build(evidence->focalEvidences, IsGhostPart, kLabelLines));
    }
}

// The order is the mapping: index n - 1 is "Shot" n, for Awake's writes and Start's reads alike.
std::array<kiln::Ref<kiln::Material>*, VideoMedia::kShots> VideoMedia::Shots() {
    return {&shot1, &shot2, &shot3, &shot4, &shot5, &shot6, &shot7, &shot8, &shot9};
}

void VideoMedia::OnDestroy() {
    for (const kiln::Ref<kiln::Texture2D>& owned : _ownedTextures) {
        if (kiln::Texture2D* texture = owned.get()) {
            engine().Destroy(*texture);
        }
    }
    _ownedTextures.clear();
}

}  // namespace wispdeck
