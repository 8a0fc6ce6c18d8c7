#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Resources.h"
#include "engine/ui/AspectRatioFitter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "evidence/EvidenceCapture.h"
#include "scene/Equipment.h"
#include "scenes/CaptureMasks.h"
#include "scenes/EquipmentParts.h"
#include "scenes/GameLayers.h"
#include "scenes/ScreenWidgets.h"

namespace wispdeck::EquipmentParts {

using namespace screen_widgets;

namespace {

// Where the lens ends, in the item's frame: both cameras look out of it along the item's front (+z).
constexpr glm::vec3 kLens{0, 0.048f, 0.092f};
constexpr float kFieldOfView = 60;
constexpr float kNear = 0.03f;
constexpr float kFar = 60;
constexpr kiln::Color kViewBackground{0.05f, 0.08f, 0.06f, 1};
// The back screen, laid out in millimetres, just behind the model's dark glass.
constexpr glm::vec2 kScreenSize{76, 56};
constexpr glm::vec3 kScreenCentre{0, 0.0485f, -0.0712f};
constexpr float kUnit = 0.001f;

kiln::Ref<kiln::RenderTexture> SizingTarget(kiln::Engine& engine, std::string_view path) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources == nullptr ? nullptr : resources->Load<kiln::RenderTexture>(path);
}

// Off until the item stands on a tripod; the item renders it itself into a target of this size.
kiln::Camera& LensCamera(kiln::Engine& engine, kiln::GameObject& root, std::string name, std::uint32_t mask,
                         std::string_view sizing) {
    kiln::GameObject& object = engine.CreateObject(std::move(name));
    object.transform().SetParent(&root.transform(), false);
    object.transform().SetLocalPosition(kLens);
    object.SetLayer(root.layer());
    auto& camera = object.AddComponent<kiln::Camera>();
    camera.SetFieldOfView(kFieldOfView);
    camera.SetNearClipPlane(kNear);
    camera.SetFarClipPlane(kFar);
    camera.SetCullingMask(mask);
    camera.SetTargetTexture(SizingTarget(engine, sizing));
    camera.SetEnabled(false);
    object.SetActive(false);
    return camera;
}

void SetLayerBelow(kiln::GameObject& object, int layer) {
    object.SetLayer(layer);
    for (kiln::Transform* child : object.transform().children()) {
        SetLayerBelow(child->gameObject(), layer);
    }
}

// A picture area: a bare frame whose picture keeps its own shape inside it, hidden until the camera runs.
kiln::ui::RawImage& Picture(kiln::GameObject& screen, const std::string& name, const Place& place,
                            kiln::Ref<kiln::ui::AspectRatioFitter>& fitter) {
    kiln::GameObject& frame = Rect(screen, name + " Frame", place);
    kiln::GameObject& picture = Rect(frame, name, Fill());
    auto& image = picture.AddComponent<kiln::ui::RawImage>();
    image.SetRaycastTarget(false);
    auto& fit = picture.AddComponent<kiln::ui::AspectRatioFitter>();
    fit.SetAspectMode(kiln::ui::AspectRatioFitter::AspectMode::FitInParent);
    fit.SetAspectRatio(static_cast<float>(kViewWidth) / kViewHeight);
    fitter = fit;
    picture.SetActive(false);
    return image;
}

}  // namespace

void AddLiveCameraParts(kiln::Engine& engine, kiln::GameObject& root, Equipment& equipment) {
    // The masks come from the one place that sets every capture camera's.
    EvidenceCapture masks;
    SetCaptureMasks(masks, engine.layers());
    kiln::Camera& view = LensCamera(engine, root, "ViewCamera", masks.liveCameraSettings, kViewTarget);
    // A security camera's dim green-grey behind what it sees, opaque so the monitor's picture is whole.
    view.SetBackgroundColor(kViewBackground);
    equipment.myCam = view;
    kiln::Camera& detection = LensCamera(engine, root, "DetectionCamera",
                                         engine.layers().GetMask({"Detection", "ARMesh"}), kDetectionTarget);
    // Opaque black is what the detection pass skips.
    detection.SetBackgroundColor({0, 0, 0, 1});
    equipment.myDetectionCam = detection;

    // The camera's own back screen: the live view filling it, the still taken at mounting and the key-colour
    // view as insets in its corners.
    kiln::GameObject& canvasObject = engine.CreateUiObject("BackScreen");
    auto& rect = RectOf(canvasObject);
    rect.SetParent(&root.transform(), false);
    rect.SetSizeDelta(kScreenSize);
    rect.SetLocalScale(glm::vec3(kUnit));
    // A canvas shows its face along -z: out of the camera's back.
    rect.SetLocalPosition(kScreenCentre);
    canvasObject.AddComponent<kiln::ui::Canvas>().SetRenderMode(kiln::ui::RenderMode::WorldSpace);
    equipment.renderImage = Picture(canvasObject, "Rendering", Fill(), equipment.renderFitter);
    equipment.cameraImage =
        Picture(canvasObject, "Image", Anchored({0, 0}, {14, 11}, {24, 18}), equipment.imageFitter);
    equipment.detectionImage =
        Picture(canvasObject, "Detection", Anchored({1, 1}, {-14, -11}, {24, 18}), equipment.detectionFitter);
    equipment.detectionFitter->SetAspectRatio(static_cast<float>(kDetectionWidth) / kDetectionHeight);
    SetLayerBelow(canvasObject, root.layer());
}

}  // namespace wispdeck::EquipmentParts
