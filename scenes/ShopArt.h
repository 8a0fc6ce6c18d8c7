#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace kiln {
class Engine;
}

namespace wispdeck {

// The shop's and the skin picker's sprites as shop/icons.json lists them, read through the phone's art;
// without the art or the list every entry is empty and the rows show no pictures.
struct ShopArt {
    std::vector<kiln::Ref<kiln::Sprite>> shopIcons;
    std::vector<kiln::Ref<kiln::Sprite>> skinIcons;
    kiln::Ref<kiln::Sprite> checkboxTicked;
    kiln::Ref<kiln::Sprite> checkboxUnticked;
    kiln::Ref<kiln::Sprite> uiSprite;

    static ShopArt Load(kiln::Engine& engine);
};

}  // namespace wispdeck
