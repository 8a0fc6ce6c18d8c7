/*
 * Gives the monitor's canvas the main camera and switches ghost vision on as it wakes. The flag is
 * set on the hub found by name, but the change from the activation screen to the warning screen
 * happens even when no hub was found.
 */
#include "scene/Computer.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"
#include "scene/Controller.h"

namespace wispdeck {

void Computer::Awake() {
    if (kiln::GameObject* hub = engine().Find("Controller")) {
        controlScript = hub->GetComponent<Controller>();
    }
    if (myCanvas) {
        if (auto* renderer = engine().FindService<kiln::Renderer>()) {
            myCanvas->SetWorldCamera(renderer->mainCamera());
        }
    }
    // Comes after the lookup above, because the flag is set through controlScript.
    ActivateGhostVision();
}

void Computer::ActivateGhostVision() {
    if (controlScript) {
        controlScript->ghostVisionActive = true;
    } else {
        log().Error("Computer: no Controller on an object named \"Controller\"; ghost vision stays off");
    }
    if (activateGhostVisionScreen) {
        activateGhostVisionScreen->SetActive(false);
    }
    if (warningScreen) {
        warningScreen->SetActive(true);
    }
}

}  // namespace wispdeck
