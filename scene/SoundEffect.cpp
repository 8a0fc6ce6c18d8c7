/*
 * Spawns and runs one-shot sound objects. SpawnAtMainCamera creates the object, Awake either
 * starts the clip or destroys the object, and Update destroys it once the source has stopped.
 */
#include "scene/SoundEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "state/SaveManager.h"

namespace wispdeck {

void SoundEffect::SpawnAtMainCamera(kiln::Engine& engine, const kiln::Template& sound, glm::quat rotation) {
    if (!sound) {
        return;
    }
    glm::vec3 position(0);
    if (auto* renderer = engine.FindService<kiln::Renderer>()) {
        if (kiln::Camera* camera = renderer->mainCamera()) {
            position = camera->transform().position();
        }
    }
    engine.Instantiate(sound, position, rotation);
}

void SoundEffect::Awake() {
    if (kiln::GameObject* manager = engine().Find("GameManager")) {
        saveScript = manager->GetComponent<SaveManager>();
    }
    // Without a save manager the setting cannot be read and the sound plays.
    if (saveScript && !saveScript->settingData.sounds) {
        engine().Destroy(gameObject());
        return;
    }
    // A source set beforehand wins; otherwise one is looked for on this object.
    if (!mySource) {
        mySource = GetComponent<kiln::AudioSource>();
    }
    if (!mySource) {
        log().Warning("SoundEffect on {}: no AudioSource to play through", gameObject().name());
        engine().Destroy(gameObject());
        return;
    }
    if (!mySound) {
        // A clip that failed to load was reported where it was loaded; there is nothing to hear.
        engine().Destroy(gameObject());
        return;
    }
    mySource->SetClip(mySound);
    // Pitch is set before Play, so the clip starts at it; with the default range of 1 to 1 it
    // stays unchanged.
    mySource->SetPitch(engine().random().Range(minPitch, maxPitch));
    mySource->Play();
}

void SoundEffect::Update() {
    if (!mySource || !mySource->isPlaying()) {
        engine().Destroy(gameObject());
    }
}

}  // namespace wispdeck
