/*
 * Supplies the templates for the stash's tiles and waveform dots, and the type icons that tiles
 * and evidence slots share. The two template functions register their builder under a fixed name
 * and then fetch it, so callers need no set-up step of their own. BuildTile uses the dot template
 * and the icons in turn, and connects the tile's button to its StashEvidenceButton.
 */
#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "evidence/StashEvidenceButton.h"
#include "phone/ButtonBlocker.h"
#include "scenes/PhoneArt.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/SoundTemplates.h"
#include "scenes/StashScreenParts.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr const char* kDotTemplate = "Stash/dot";
constexpr const char* kTileTemplate = "Stash/tile";
constexpr kiln::Color kTileColor{0.16f, 0.17f, 0.23f, 1};
constexpr kiln::Color kDotColor{0.6f, 0.6f, 0.6f, 1};

kiln::GameObject& BuildDot(kiln::Scene& scene) {
    kiln::GameObject& dot = scene.engine().CreateUiObject("Dot");
    // The root is one unit square and the face fills it, so scaling the root by a width and a
    // height gives the dot exactly that size.
    Move(dot, Anchored({0.5f, 0.5f}, {0, 0}, {1, 1}));
    kiln::GameObject& face = Rect(dot, "image", Fill());
    auto& image = face.AddComponent<kiln::ui::Image>();
    image.SetColor(kDotColor);
    image.SetRaycastTarget(false);
    return dot;
}

// Laid out for the desk's 140-unit cells; the grid sizes it to its own cells.
kiln::GameObject& BuildTile(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& root = engine.CreateUiObject("StashTile");
    Move(root, At({0, 0}, {140, 141}));
    // The preview, the icon and the progress bar have their raycast switched off; this background
    // does not, so it catches the presses for the button on the same object.
    root.AddComponent<kiln::ui::Image>().SetColor(kTileColor);
    auto& button = root.AddComponent<kiln::ui::Button>();
    auto& tile = root.AddComponent<StashEvidenceButton>();
    tile.myButton = button;
    // The preview stretches with the tile and keeps a 6-unit margin: a 140 by 141 tile gives it
    // 128 by 129, and a cell of another size changes it to match. The icon keeps its fixed 26
    // units in the corner.
    auto& preview =
        Rect(root, "preview", Stretched({0, 0}, {1, 1}, {0, 0}, {-12, -12})).AddComponent<kiln::ui::Image>();
    preview.SetPreserveAspect(true);
    preview.SetRaycastTarget(false);
    tile.myImage = preview;
    tile.dotsHolder = Rect(root, "dots", Fill());
    auto& icon = Rect(root, "icon", Anchored({0, 1}, {18, -18}, {26, 26})).AddComponent<kiln::ui::Image>();
    icon.SetRaycastTarget(false);
    tile.myIcon = icon;
    const EvidenceTypeIcons icons = LoadEvidenceTypeIcons(engine);
    tile.cameraIcon = icons.camera;
    tile.videoIcon = icons.video;
    tile.soundIcon = icons.sound;
    tile.dotPrefab = StashDotTemplate(engine);
    // The page sound is looked up by name; its template is not registered here, unlike the dot's.
    tile.soundPage = engine.GetTemplate(SoundTemplates::kPage);
    tile.uploadBar = StashProgressBar(root, Stretched({0, 0}, {1, 0}, {0, 10}, {-16, 8}));
    kiln::ui::Text& time = Label(root, "uploadTime", "", Stretched({0, 0}, {1, 0}, {0, 26}, {-8, 18}), 14);
    // The bar comes hidden from StashProgressBar, but this text lies outside it and needs hiding
    // itself.
    time.gameObject().SetActive(false);
    tile.uploadTime = time;
    button.onClick().AddPersistentListener(Bound(tile, &StashEvidenceButton::OpenEvidence));
    tile.myButtonBlock = Gate(button, "");
    return root;
}

}  // namespace

EvidenceTypeIcons LoadEvidenceTypeIcons(kiln::Engine& engine) {
    EvidenceTypeIcons icons;
    // Without the PhoneArt service the icons stay empty, and tiles and slots are still built.
    if (auto* art = engine.FindService<PhoneArt>()) {
        icons.camera = art->Sprite("camera");
        icons.video = art->Sprite("video");
        icons.sound = art->Sprite("sound");
    }
    return icons;
}

kiln::Template StashDotTemplate(kiln::Engine& engine) {
    // Registration is repeated on every call, because both the tile builder and the evidence slot
    // ask for the dot and neither relies on the other having run.
    engine.RegisterTemplate(kDotTemplate, BuildDot);
    return engine.GetTemplate(kDotTemplate);
}

kiln::Template StashTileTemplate(kiln::Engine& engine) {
    engine.RegisterTemplate(kTileTemplate, BuildTile);
    return engine.GetTemplate(kTileTemplate);
}

}  // namespace wispdeck
