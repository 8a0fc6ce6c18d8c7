#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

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

    void Awake() override;
    void Update() override;
};

}  // namespace wispdeck
