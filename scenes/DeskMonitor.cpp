#include "scenes/DeskMonitor.h"

#include <functional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/math/Rotation.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "scene/Computer.h"
#include "scene/ToolDesk.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck {

using namespace screen_widgets;

namespace {

// The canvas is laid out in units of a millimetre: a 40 x 26 cm screen, low enough to stand under a shelf.
constexpr glm::vec2 kCanvasSize{400, 260};
constexpr float kUnit = 0.001f;
constexpr float kScreenHeight = 0.16f;

// Only the arrows take touches: a tap on an item in front of the screen reaches the item.
kiln::GameObject& Backdrop(kiln::GameObject& parent, const std::string& name, const Place& place,
                           kiln::Color color) {
    kiln::GameObject& panel = Panel(parent, name, place, color);
    if (auto* image = panel.GetComponent<kiln::ui::Image>()) {
        image->SetRaycastTarget(false);
    }
    return panel;
}

// A picture area: a frame holding a raw image whose fitter keeps the picture's shape inside it.
void Picture(kiln::GameObject& parent, const std::string& name, const Place& place) {
    kiln::GameObject& frame = Backdrop(parent, name + " Frame", place, {0.02f, 0.02f, 0.03f, 1});
    kiln::GameObject& picture = Rect(frame, name, Fill());
    auto& image = picture.AddComponent<kiln::ui::RawImage>();
    image.SetRaycastTarget(false);
    auto& fitter = picture.AddComponent<kiln::ui::AspectRatioFitter>();
    fitter.SetAspectMode(kiln::ui::AspectRatioFitter::AspectMode::FitInParent);
    picture.SetActive(false);
}

// The buttons reach the desk the monitor stands on when they are pressed, so the template needs no desk.
std::function<void()> StepCamera(kiln::GameObject& button, int amount) {
    return [self = kiln::Ref<kiln::GameObject>(button), amount] {
        kiln::GameObject* live = self.get();
        ToolDesk* desk = live == nullptr ? nullptr : live->GetComponentInParent<ToolDesk>(true);
        if (desk != nullptr) {
            desk->ChangeCamera(amount);
        }
    };
}

}  // namespace

kiln::GameObject& BuildDeskMonitor(kiln::Engine& engine) {
    kiln::GameObject& monitor = engine.CreateObject("Monitor");
    kiln::GameObject& canvasObject = engine.CreateUiObject("MonitorCanvas");
    auto& rect = RectOf(canvasObject);
    rect.SetParent(&monitor.transform(), false);
    rect.SetSizeDelta(kCanvasSize);
    rect.SetLocalScale(glm::vec3(kUnit));
    // A canvas shows its face along -z; the desk's front is +z.
    rect.SetLocalPositionAndRotation({0, kScreenHeight, 0}, kiln::QuaternionFromEuler({0, 180, 0}));
    auto& canvas = canvasObject.AddComponent<kiln::ui::Canvas>();
    canvas.SetRenderMode(kiln::ui::RenderMode::WorldSpace);

    Backdrop(canvasObject, "Bezel", Fill(), {0.08f, 0.08f, 0.09f, 1});
    Picture(canvasObject, "Image", Anchored({0, 0.5f}, {130, 5}, {240, 180}));
    Picture(canvasObject, "Rendering", Anchored({1, 1}, {-70, -75}, {120, 90}));
    Picture(canvasObject, "Detection", Anchored({1, 0}, {-70, 75}, {120, 90}));
    kiln::ui::Text& caption =
        Label(canvasObject, "Viewing Label", "", Anchored({0.5f, 1}, {0, -16}, {300, 26}), 18);
    caption.SetColor({0.6f, 1, 0.6f, 1});
    caption.SetRaycastTarget(false);
    // The caption's arrows are text, not markup.
    caption.SetSupportRichText(false);
    kiln::ui::Button& prev =
        PushButton(canvasObject, "Prev Camera", "<", Anchored({0, 0}, {36, 22}, {52, 34}), nullptr);
    LabelOf(prev).SetSupportRichText(false);
    prev.onClick().AddPersistentListener(StepCamera(prev.gameObject(), -1));
    kiln::ui::Button& next =
        PushButton(canvasObject, "Next Camera", ">", Anchored({0, 0}, {224, 22}, {52, 34}), nullptr);
    next.onClick().AddPersistentListener(StepCamera(next.gameObject(), +1));

    auto& computer = canvasObject.AddComponent<Computer>();
    computer.myCanvas = canvas;
    kiln::GameObject& activate = Rect(canvasObject, "Activate Ghost Vision", Fill());
    computer.activateGhostVisionScreen = activate;
    kiln::GameObject& warning = Rect(canvasObject, "Warning", Fill());
    warning.SetActive(false);
    computer.warningScreen = warning;
    return monitor;
}

}  // namespace wispdeck
