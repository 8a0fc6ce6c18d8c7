#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"

#include <glm/gtc/quaternion.hpp>

namespace wispdeck {

class SaveManager;

// A one-shot sound object: plays its clip once at a pitch drawn from its range, then removes itself.
class SoundEffect : public kiln::Component {
public:
    kiln::Ref<kiln::AudioClip> mySound;
    kiln::Ref<kiln::AudioSource> mySource;
    float minPitch = 1;
    float maxPitch = 1;
    kiln::Ref<SaveManager> saveScript;

    // Every one-shot interface sound starts here: its template made at the main camera's position (the
    // origin without one) with `rotation`. An empty template plays nothing.
    static void SpawnAtMainCamera(kiln::Engine& engine, const kiln::Template& sound, glm::quat rotation);

    void Awake() override;
    void Update() override;
};

}  // namespace wispdeck
