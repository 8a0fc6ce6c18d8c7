/*
 * Puts an evidence's photo on a mesh's picture material and its label on the paper text. Awake
 * finds the material, Start loads the texture for the id in myEvidence, and OnDestroy gives the
 * texture back. _ownedTexture stays null when the shared placeholder is shown, so the placeholder
 * is not destroyed along with this object.
 */
#include "evidence/PhotoMedia.h"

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

// Trails and orbs are ghost effects, not parts of the ghost's body.
bool IsGhostPart(std::string_view type) {
    return type.find("ghost") != std::string_view::npos && type.find("trail") == std::string_view::npos &&
           type.find("orb") == std::string_view::npos;
}

}  // namespace

void PhotoMedia::Awake() {
    kiln::MeshRenderer* renderer = myRenderer.get();
    if (renderer == nullptr) {
        return;
    }
    // The last material whose name contains "Photo" wins, as the loop goes on after a match; with
    // no match, photo keeps the value it had.
    for (const kiln::Ref<kiln::Material>& material : renderer->materials()) {
        if (material && material->name().find("Photo") != std::string::npos) {
            photo = material;
        }
    }
}

void PhotoMedia::Start() {
    SaveManager* save = FindSaveManager(engine(), save_);
    Evidence* evidence = save == nullptr ? nullptr : save->GetEvidenceFromId(myEvidence);
    if (evidence == nullptr) {
        return;
    }
    _ownedTexture = MediaStore::LoadPhotoTexture(evidence);
    if (kiln::Material* surface = photo.get()) {
        surface->SetMainTexture(_ownedTexture ? kiln::Ref<kiln::Texture>(_ownedTexture)
                                              : kiln::Ref<kiln::Texture>(MediaStore::PlaceholderTexture()));
    }
    // The label reads focalEvidences right after this, so moving the sort below it would build the
    // text from the unsorted record.
    evidence->SortEvidences();
    if (kiln::TextMesh* text = paperText.get()) {
        text->SetText(MediaLabel::Build(evidence->focalEvidences, IsGhostPart, 0));
    }
}

void PhotoMedia::OnDestroy() {
    if (kiln::Texture2D* texture = _ownedTexture.get()) {
        engine().Destroy(*texture);
    }
    _ownedTexture = nullptr;
}

}  // namespace wispdeck
