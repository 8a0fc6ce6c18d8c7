#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/render/Sprite.h"
#include "scenes/ScreenWidgets.h"

namespace kiln {
class Engine;
namespace ui {
class Slider;
}
}  // namespace kiln

namespace wispdeck {

// The pieces the stash screen and the evidence slots are made of, shared between their builders.

// The type icons of the previews: the phone's camera, video and sound art.
struct EvidenceTypeIcons {
    kiln::Ref<kiln::Sprite> camera;
    kiln::Ref<kiln::Sprite> video;
    kiln::Ref<kiln::Sprite> sound;
};
EvidenceTypeIcons LoadEvidenceTypeIcons(kiln::Engine& engine);

// An analysis progress bar, hidden until there is an analysis to show. It only reports: it takes no
// touch, so a press on it still reaches the tile or slot it lies on.
kiln::ui::Slider& StashProgressBar(kiln::GameObject& parent, const screen_widgets::Place& place);

// One waveform dot: a unit square whose first child carries its image, so a preview can tint it.
kiln::Template StashDotTemplate(kiln::Engine& engine);
// One stash tile, carrying its StashEvidenceButton with everything but what the stash sets per tile.
kiln::Template StashTileTemplate(kiln::Engine& engine);

}  // namespace wispdeck
