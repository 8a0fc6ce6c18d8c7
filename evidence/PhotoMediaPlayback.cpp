/*
 * Loads the evidence's photo into a UI image, as a sprite over a texture that this screen owns,
 * and releases both before each reload.
 */
#include "evidence/PhotoMediaPlayback.h"

#include "engine/core/Engine.h"
#include "engine/math/Rect.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Image.h"
#include "evidence/Evidence.h"
#include "evidence/MediaStore.h"

namespace wispdeck {

void PhotoMediaPlayback::Update() {
    SetTimers();
}

void PhotoMediaPlayback::ResetMedia() {
    // Runs before anything is loaded, since assigning _tex and _sprite below would drop the
    // references to the old assets without destroying them.
    ReleaseMedia();
    const Evidence* evidence = LiveEvidence();
    kiln::ui::Image* image = myImage.get();
    if (evidence == nullptr || image == nullptr) {
        return;
    }
    _tex = MediaStore::LoadPhotoTexture(evidence);
    if (!_tex) {
        // The shared placeholder is not stored in _sprite, which holds what this screen owns.
        image->SetSprite(MediaStore::PlaceholderSprite());
        FitImage(image->gameObject(), evidence, true);
        return;
    }
    const kiln::Rect whole{0, 0, static_cast<float>(evidence->frameWidth),
                           static_cast<float>(evidence->frameHeight)};
    _sprite = engine().CreateAsset<kiln::Sprite>(kiln::Ref<kiln::Texture>(_tex), whole, glm::vec2(0.5f));
    image->SetSprite(_sprite);
    FitImage(image->gameObject(), evidence, false);
}

void PhotoMediaPlayback::ReleaseMedia() {
    ReleasePicture(myImage, _sprite, _tex);
}

void PhotoMediaPlayback::ControlButtonPress() {
    ResetMedia();
}

}  // namespace wispdeck
