#pragma once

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

// The photo playback screen: the photo at its aspect, or the shared placeholder when it cannot be read.
class PhotoMediaPlayback : public MediaPlaybackBase {
public:
    kiln::Ref<kiln::ui::Image> myImage;
    kiln::Ref<kiln::Texture2D> _tex;  // owned: the photo's pixels
    kiln::Ref<kiln::Sprite> _sprite;  // owned: over _tex

    void Update() override;

    void ResetMedia() override;
    void ReleaseMedia() override;
    // Reloads the photo.
    void ControlButtonPress() override;
};

}  // namespace wispdeck
