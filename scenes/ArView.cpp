/*
 * Creates the scene's AR objects from code and stores them in the hub: the tracked camera with its
 * item hand, the mesh and plane managers, a light and five marker objects. The hub's camera field
 * is filled here, so code that reads it has to run afterwards.
 */
#include <utility>

#include "engine/ar/ArCameraManager.h"
#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "scene/Controller.h"
#include "scenes/GameLayers.h"
#include "scenes/GameSceneParts.h"

namespace wispdeck {

kiln::Camera& BuildArView(kiln::Engine& engine, Controller& hub) {
    kiln::GameObject& cameraObject = engine.CreateObject("AR Camera");
    cameraObject.SetTag("MainCamera");
    auto& camera = cameraObject.AddComponent<kiln::Camera>();
    // Far nearer than the hand's 0.4, so a held item is cut only where it comes within 0.05 of the
    // lens.
    camera.SetNearClipPlane(0.05f);
    // The player never sees what only the capture cameras draw.
    camera.SetCullingMask(~((1u << GameLayers::kPhotoOnly) | (1u << GameLayers::kDetection)));
    cameraObject.AddComponent<kiln::ArCameraManager>();
    hub.poseTrack = cameraObject.AddComponent<kiln::ArPoseDriver>();
    hub.activeCamera = camera;
    // The hand sits below and ahead of the lens; the holder inside it sways about that rest pose.
    kiln::GameObject& hand = engine.CreateObject("ItemHand");
    // Parented to the camera, so the hand follows the tracked pose without code of its own. The
    // offset set next is local to the camera.
    hand.transform().SetParent(&cameraObject.transform(), false);
    hand.transform().SetLocalPosition({0, -0.15f, 0.4f});
    kiln::GameObject& holder = engine.CreateObject("ItemHolder");
    holder.transform().SetParent(&hand.transform(), false);
    hub.itemHolder = holder;
    auto& meshing = engine.CreateObject("AR Meshing").AddComponent<kiln::ArMeshManager>();
    // Both hub fields refer to the same mesh manager component.
    hub.meshManager = meshing;
    hub.meshManagerExtension = meshing;
    hub.planeManager = engine.CreateObject("AR Planes").AddComponent<kiln::ArPlaneManager>();
    kiln::GameObject& light = engine.CreateObject("Directional Light");
    light.transform().SetEulerAngles({50, -30, 0});
    hub.myLight = light.AddComponent<kiln::Light>();
    // Pairs the address of each hub field with an object name, so the loop writes through the
    // pointer. The five fields must share one type, or the braced list does not compile. The
    // markers get no parent or position here.
    for (auto [marker, name] :
         {std::pair{&hub.topLeft, "TopLeft"}, std::pair{&hub.topRight, "TopRight"},
          std::pair{&hub.bottomLeft, "BottomLeft"}, std::pair{&hub.bottomRight, "BottomRight"},
          std::pair{&hub.center, "Center"}}) {
        *marker = engine.CreateObject(name);
    }
    return camera;
}

}  // namespace wispdeck
