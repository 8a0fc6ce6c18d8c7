#include "scene/SoundEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "state/SaveManager.h"

namespace wispdeck {

void SoundEffect::Awake() {
    if (kiln::GameObject* manager = engine().Find("GameManager")) {
        saveScript = manager->GetComponent<SaveManager>();
    }
    if (saveScript && !saveScript->settingData.sounds) {
        engine().Destroy(gameObject());
        return;
    }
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
    mySource->SetPitch(engine().random().Range(minPitch, maxPitch));
    mySource->Play();
}

void SoundEffect::Update() {
    if (!mySource || !mySource->isPlaying()) {
        engine().Destroy(gameObject());
    }
}

}  // namespace wispdeck
