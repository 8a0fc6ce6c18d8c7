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

// The photo playback screen.
class PhotoMediaPlayback : public MediaPlaybackBase {
public:
    kiln::Ref<kiln::ui::Image> myImage;
    kiln::Ref<kiln::Texture2D> _tex;  // owned: the photo's pixels
    kiln::Ref<kiln::Sprite> _sprite;  // owned: over _tex
};

}  // namespace wispdeck
