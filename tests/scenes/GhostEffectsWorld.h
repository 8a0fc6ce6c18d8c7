#pragma once

#include <memory>
#include <stdexcept>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resources.h"
#include "phone/Tutorial.h"
#include "scene/Controller.h"
#include "scenes/GameLayers.h"
#include "scenes/GhostEffectTemplates.h"
#include "scenes/GhostTemplates.h"
#include "scenes/KeyColors.h"
#include "tests/support/KilnTest.h"

namespace wispdeck::testing {

// What a lookup found, or a test failure (as an exception) when it found nothing.
template <class T>
T& Must(T* found) {
    if (found == nullptr) {
        throw std::runtime_error("an object or component the test needs is missing");
    }
    return *found;
}

// The ghost's traces with their real templates and art, a main camera at the origin looking along +z,
// physics, and a hub that only holds the state the traces read (it is not started).
class GhostEffectsWorld : public kiln::testing::KilnTest {
protected:
    GhostEffectsWorld() {
        Tutorial::ResetForTests();
        GameLayers::Register(engine());
        engine().Install(std::make_unique<kiln::Resources>(engine()));
        engine().Install(std::make_unique<kiln::Renderer>(engine()));
        engine().Install(std::make_unique<kiln::PhysicsWorld>(engine()));
        KeyColors::Register(engine());
        RegisterGhostTemplates(engine());
        RegisterGhostEffectTemplates(engine());
        kiln::GameObject& camera = engine().CreateObject("AR Camera");
        camera.SetTag("MainCamera");
        camera_ = camera.AddComponent<kiln::Camera>();
        hub_ = engine().CreateObject("Controller").AddComponent<Controller>();
        hub_->SetEnabled(false);
    }
    ~GhostEffectsWorld() override { Tutorial::ResetForTests(); }

    Controller& hub() { return *hub_; }
    kiln::Camera& camera() { return *camera_; }
    kiln::GameObject& Make(std::string_view name, glm::vec3 at = glm::vec3(0),
                           glm::quat rotation = glm::quat(1, 0, 0, 0)) {
        return engine().Instantiate(engine().GetTemplate(name), at, rotation);
    }
    void Frames(int count, float frameTime = 1.0f / 60.0f) { RunFrames(count, frameTime); }

private:
    kiln::Ref<kiln::Camera> camera_;
    kiln::Ref<Controller> hub_;
};

}  // namespace wispdeck::testing
