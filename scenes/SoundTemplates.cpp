/*
 * Holds one table of the game's sounds and serves it in two ways. RegisterSoundTemplates registers
 * a builder per entry, which creates an object with an AudioSource and a SoundEffect when the
 * engine runs it. LoadInterfaceClip gives the bare clip of an entry, without an object or a pitch
 * range.
 */
#include "scenes/SoundTemplates.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Resources.h"
#include "scene/SoundEffect.h"

namespace wispdeck {

namespace {

// A template's clip under the content folder and its pitch range.
struct SoundTemplate {
    std::string_view name;
    const char* clip;
    float minPitch;
    float maxPitch;
};
// The size has to follow the rows: a surplus row does not compile, while a missing one leaves an
// entry with an empty name and a null clip. A range of 1 to 1 allows no variation; kPage may vary
// from 0.9 to 1.1.
constexpr std::array<SoundTemplate, 17> kSounds = {{
    {SoundTemplates::kOpen, "sounds/open", 1, 1},
    {SoundTemplates::kClose, "sounds/close", 1, 1},
    {SoundTemplates::kCamera, "sounds/camera_app", 1, 1},
    {SoundTemplates::kError, "sounds/error", 1, 1},
    {SoundTemplates::kPopup, "sounds/popup", 1, 1},
    {SoundTemplates::kPage, "sounds/page", 0.9f, 1.1f},
    {SoundTemplates::kSelect, "sounds/select", 0.95f, 1.05f},
    {SoundTemplates::kClick, "sounds/click", 0.95f, 1.05f},
    {SoundTemplates::kPurchase, "sounds/purchase", 1, 1},
    {SoundTemplates::kClatter, "sounds/clatter", 0.9f, 1.1f},
    {SoundTemplates::kShutter, "sounds/shutter", 0.97f, 1.03f},
    {SoundTemplates::kRecordStart, "sounds/rec_start", 1, 1},
    {SoundTemplates::kRecordEnd, "sounds/rec_end", 1, 1},
    {SoundTemplates::kTrash, "sounds/trash", 0.9f, 1.1f},
    {SoundTemplates::kReward, "sounds/reward", 1, 1},
    {SoundTemplates::kEmfBeep, "sounds/emf_beep", 1, 1},
    {SoundTemplates::kBellRing, "sounds/bell_ring", 0.97f, 1.03f},
}};

// Gives an empty Ref when the engine has no Resources service.
kiln::Ref<kiln::AudioClip> LoadClip(kiln::Engine& engine, const char* path) {
    auto* resources = engine.FindService<kiln::Resources>();
    return resources == nullptr ? nullptr : resources->Load<kiln::AudioClip>(path);
}

kiln::GameObject& BuildSound(kiln::Scene& scene, const SoundTemplate& sound) {
    kiln::Engine& engine = scene.engine();
    kiln::GameObject& object = engine.CreateObject(std::string(sound.name));
    auto& source = object.AddComponent<kiln::AudioSource>();
    // Building the object must not make a sound by itself.
    source.SetPlayOnAwake(false);
    auto& effect = object.AddComponent<SoundEffect>();
    effect.mySource = source;
    effect.mySound = LoadClip(engine, sound.clip);
    effect.minPitch = sound.minPitch;
    effect.maxPitch = sound.maxPitch;
    return object;
}

}  // namespace

void RegisterSoundTemplates(kiln::Engine& engine) {
    for (const SoundTemplate& sound : kSounds) {
        // Capturing by reference is sound because kSounds lasts as long as the program. No clip is
        // loaded at registration, only when a builder runs.
        engine.RegisterTemplate(std::string(sound.name), [&sound](kiln::Scene& scene) -> kiln::GameObject& {
            return BuildSound(scene, sound);
        });
    }
}

kiln::Ref<kiln::AudioClip> LoadInterfaceClip(kiln::Engine& engine, std::string_view name) {
    for (const SoundTemplate& sound : kSounds) {
        if (sound.name == name) {
            return LoadClip(engine, sound.clip);
        }
    }
    // A name outside the table gives an empty Ref, so callers have to check for it.
    return nullptr;
}

}  // namespace wispdeck
