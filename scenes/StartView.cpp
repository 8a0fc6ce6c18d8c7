/*
 * Builds the AR start view from three objects: a tagged camera that carries its manager and pose
 * driver, one object for meshing and one for planes. The camera permission is requested last.
 */
#include "scenes/StartView.h"

#include "engine/ar/ArCameraManager.h"
#include "engine/ar/ArMeshManager.h"
#include "engine/ar/ArPlaneManager.h"
#include "engine/ar/ArPoseDriver.h"
#include "engine/core/Engine.h"
#include "engine/device/Permissions.h"
#include "engine/render/Camera.h"

namespace wispdeck {

void BuildStartView(kiln::Scene& scene) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& cameraObject = engine.CreateObject("AR Camera");
    cameraObject.SetTag("MainCamera");
    kiln::Camera& camera = cameraObject.AddComponent<kiln::Camera>();
    // A close near plane keeps things right in front of the phone from being clipped.
    camera.SetNearClipPlane(0.05f);
    cameraObject.AddComponent<kiln::ArCameraManager>();
    cameraObject.AddComponent<kiln::ArPoseDriver>();
    engine.CreateObject("AR Meshing").AddComponent<kiln::ArMeshManager>();
    engine.CreateObject("AR Planes").AddComponent<kiln::ArPlaneManager>();
    // The permission service may be absent, in which case no request is made.
    if (auto* permissions = engine.FindService<kiln::Permissions>()) {
        permissions->RequestUserPermission(kiln::Permissions::kCamera);
    }
}

}  // namespace wispdeck
