#include <string>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "scenes/PhoneArt.h"
#include "scenes/ScreenWidgets.h"
#include "scenes/StashScreenParts.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

constexpr const char* kDotTemplate = "Stash/dot";
constexpr kiln::Color kDotColor{0.6f, 0.6f, 0.6f, 1};

kiln::GameObject& BuildDot(kiln::Scene& scene) {
    kiln::GameObject& dot = scene.engine().CreateUiObject("Dot");
    Move(dot, Anchored({0.5f, 0.5f}, {0, 0}, {1, 1}));
    kiln::GameObject& face = Rect(dot, "image", Fill());
    auto& image = face.AddComponent<kiln::ui::Image>();
    image.SetColor(kDotColor);
    image.SetRaycastTarget(false);
    return dot;
}

}  // namespace

EvidenceTypeIcons LoadEvidenceTypeIcons(kiln::Engine& engine) {
    EvidenceTypeIcons icons;
    if (auto* art = engine.FindService<PhoneArt>()) {
        icons.camera = art->Sprite("camera");
        icons.video = art->Sprite("video");
        icons.sound = art->Sprite("sound");
    }
    return icons;
}

kiln::Template StashDotTemplate(kiln::Engine& engine) {
    engine.RegisterTemplate(kDotTemplate, BuildDot);
    return engine.GetTemplate(kDotTemplate);
}

}  // namespace wispdeck
