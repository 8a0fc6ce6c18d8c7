/*
 * Starts a sound by template name, placing it at the main camera with the caller's rotation; an
 * empty or unresolved name starts nothing.
 */
#include "phone/OneShotSound.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace wispdeck {

void PlayOneShot(kiln::Engine& engine, std::string_view templateName, glm::quat rotation) {
    if (templateName.empty()) {
        return;
    }
    kiln::Template sound = engine.GetTemplate(templateName);
    if (!sound) {
        return;  // GetTemplate has said why
    }
    // Stays at the origin when there is no renderer or main camera.
    glm::vec3 position(0);
    if (auto* renderer = engine.FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            position = camera->transform().position();
        }
    }
    engine.Instantiate(sound, position, rotation);
}

}  // namespace wispdeck
