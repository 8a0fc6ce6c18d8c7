#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Service.h"
#include "engine/render/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace kiln {
class Engine;
}

namespace wispdeck {

// The phone's sprites under data/phone, each read once per run: "panel" is phone/panel.png, with the
// nine-slice border that phone/slices.json gives it. A name with a folder reads from that folder and its
// own slices.json: "shop/row" is shop/row.png. The game's services install it; a run without it draws
// the phone in flat colours.
class PhoneArt : public kiln::Service {
public:
    explicit PhoneArt(kiln::Engine& engine) : engine_(&engine) {}
    kiln::ServiceOrder order() const override { return kiln::ServiceOrder::Game; }

    // The sprite `name`; null, with one warning, when its file is missing or unreadable.
    kiln::Ref<kiln::Sprite> Sprite(std::string_view name);

    // Draws `image` with the sprite `name` of the engine's art, sliced when it has a border; without the
    // art or the sprite, in the flat colour `fallback`. Says whether the sprite is drawn.
    static bool Skin(kiln::ui::Image& image, std::string_view name, kiln::Color fallback);

private:
    void ReadSlices(const std::string& folder);

    kiln::Engine* engine_;
    std::set<std::string, std::less<>> slicesRead_;  // folders whose slices.json was read
    std::map<std::string, glm::vec4, std::less<>> borders_;
    std::map<std::string, kiln::Ref<kiln::Sprite>, std::less<>> sprites_;
};

}  // namespace wispdeck
