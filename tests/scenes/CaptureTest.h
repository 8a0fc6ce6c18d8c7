#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "evidence/EvidenceCapture.h"
#include "phone/NotificationsOverlay.h"
#include "scene/Controller.h"
#include "scenes/CaptureMasks.h"
#include "scenes/GameLayers.h"
#include "scenes/KeyColors.h"
#include "tests/state/StateTest.h"

namespace wispdeck::testing {

// A small world of its own for the capture: a main camera looking along +z from the origin, a disabled
// detection camera, the key-colour materials, a save manager on "GameManager" over a fresh data folder, a
// hub whose banner overlay shows errors, and the capture's buttons, timers and ring. Quads in front of the
// camera stand for what it photographs: on "Detection" in a key colour, or on the default layer in a flat
// colour for the picture.
class CaptureTest : public StateTest {
protected:
    CaptureTest() {
        GameLayers::Register(engine());
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        engine().Install(std::make_unique<kiln::Resources>(engine()));
        KeyColors::Register(engine());
        quad_ = kiln::MeshBuilder::Create(engine(), kiln::PrimitiveType::Quad);

        save_ = MakeManager();
        RunFrames(1);
        RunUntilWritten(*save_);

        kiln::GameObject& eye = engine().CreateObject("Main Camera");
        eye.SetTag("MainCamera");
        main_ = eye.AddComponent<kiln::Camera>();
        main_->SetBackgroundColor(kiln::Color::Black());
        kiln::Camera& detection = engine().CreateObject("Detection Camera").AddComponent<kiln::Camera>();
        detection.SetEnabled(false);
        detection_ = detection;

        // The hub stays off: the capture reads only its flags and its banner overlay.
        hub_ = engine().CreateObject("Controller").AddComponent<Controller>();
        hub_->SetEnabled(false);
        hub_->ghostVisionActive = true;
        kiln::GameObject& banner = engine().CreateUiObject("Error");
        NotificationsOverlay& overlay = banner.AddComponent<NotificationsOverlay>();
        overlay.errorText = engine().CreateUiObject("Error Text").AddComponent<kiln::ui::Text>();
        hub_->popupScript = overlay;

        kiln::GameObject& object = engine().CreateObject("Capture");
        object.transform().SetPosition({0.5f, 1, 0});
        capture_ = object.AddComponent<EvidenceCapture>();
        EvidenceCapture& capture = *capture_;
        capture.mainCam = main_;
        capture.detectionCam = detection_;
        SetCaptureMasks(capture, engine().layers());
        KeyColors::GiveCapture(capture, engine());
        capture.cameraFlash = engine().CreateAsset<kiln::Material>(engine(), kiln::ShaderKind::FlatColor);
        capture.cameraFlash->SetColor({1, 1, 1, 0});
        capture.flashImage = engine().CreateUiObject("Flash").AddComponent<kiln::ui::Image>();
        capture.controlScript = *hub_;
        capture.cameraButton = Button("Camera Button");
        capture.videoButton = Button("Video Button");
        capture.cameraButtonTimer = Filled("Camera Timer");
        capture.cameraButtonTimerBack = &engine().CreateUiObject("Camera Timer Back");
        capture.videoButtonTimer = Filled("Video Timer");
        capture.videoButtonTimerBack = &engine().CreateUiObject("Video Timer Back");
        capture.videoButtonRing = Filled("Video Ring");
        capture.recStatus = engine().CreateUiObject("Rec Status").AddComponent<kiln::ui::Text>();
        capture.recSymbolImage = engine().CreateUiObject("Rec Symbol").AddComponent<kiln::ui::Image>();
        capture.recordColor = {1, 0, 0, 1};
        capture.stopColor = {1, 1, 1, 1};
        capture.hideDuringRecording = {&engine().CreateUiObject("Capture Buttons"),
                                       &engine().CreateUiObject("Close")};
        RunFrames(1);
    }

    EvidenceCapture& capture() { return *capture_; }
    SaveManager& save() { return *save_; }
    Controller& hub() { return *hub_; }
    std::vector<Evidence>& desk() { return save_->gameData.deskEvidence; }
    std::string banner() const { return hub_->popupScript->errorText->text(); }
    // The fill of a timer's or ring's image; -1 without one.
    static float FillOf(const kiln::Ref<kiln::GameObject>& object) {
        const kiln::ui::Image* image = object->GetComponent<kiln::ui::Image>();
        return image == nullptr ? -1 : image->fillAmount();
    }

    // A quad `size` metres across at (x, y) and `distance` metres ahead, in a kind's key colour on the
    // detection layer.
    kiln::GameObject& KeyQuad(std::string_view kind, glm::vec2 at, float size = 0.5f, float distance = 2) {
        kiln::GameObject& object = Quad(KeyColors::Material(engine(), kind), at, size, distance);
        object.SetLayer(GameLayers::kDetection);
        return object;
    }
    // A quad in a flat colour on the default layer, which only the picture sees.
    kiln::GameObject& ColorQuad(kiln::Color color, glm::vec2 at, glm::vec2 size, float distance = 2) {
        kiln::Ref<kiln::Material> material =
            engine().CreateAsset<kiln::Material>(engine(), kiln::ShaderKind::FlatColor);
        material->SetColor(color);
        kiln::GameObject& object = Quad(material, at, 1, distance);
        object.transform().SetLocalScale({size.x, size.y, 1});
        return object;
    }

    // A photo by the capture button's handler, then frames until its deferred write is done.
    void Photo() {
        capture().TakePhoto();
        RunUntilWritten(save());
    }

private:
    kiln::GameObject& Quad(const kiln::Ref<kiln::Material>& material, glm::vec2 at, float size,
                           float distance) {
        kiln::GameObject& object = engine().CreateObject("Quad");
        object.transform().SetPosition({at.x, at.y, distance});
        object.transform().SetLocalScale({size, size, 1});
        kiln::MeshRenderer& renderer = object.AddComponent<kiln::MeshRenderer>();
        renderer.SetMesh(quad_);
        renderer.SetSharedMaterial(material);
        return object;
    }
    kiln::Ref<kiln::ui::Button> Button(const char* name) {
        return engine().CreateUiObject(name).AddComponent<kiln::ui::Button>();
    }
    kiln::Ref<kiln::GameObject> Filled(const char* name) {
        kiln::GameObject& object = engine().CreateUiObject(name);
        object.AddComponent<kiln::ui::Image>().SetType(kiln::ui::ImageType::Filled);
        return object;
    }

    kiln::Ref<kiln::Mesh> quad_;
    kiln::Ref<SaveManager> save_;
    kiln::Ref<kiln::Camera> main_;
    kiln::Ref<kiln::Camera> detection_;
    kiln::Ref<Controller> hub_;
    kiln::Ref<EvidenceCapture> capture_;

protected:
    kiln::Camera& mainCamera() { return *main_; }
    kiln::Camera& detectionCamera() { return *detection_; }
};

}  // namespace wispdeck::testing
