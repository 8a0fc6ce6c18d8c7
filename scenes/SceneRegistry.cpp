#include "scenes/SceneRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "scenes/FrameCounter.h"
#include "scenes/GameLayers.h"
#include "scenes/MenuMusic.h"
#include "scenes/StartView.h"
#include "state/Location.h"
#include "state/MoonPhase.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

namespace {

// The object that carries the game state through every scene. It lives in the start scene until the
// menu scene exists.
void BuildGameManager(kiln::Engine& engine) {
    kiln::GameObject& manager = engine.CreateObject("GameManager");
    manager.SetTag("GameManager");
    SaveManager& save = manager.AddComponent<SaveManager>();
    manager.AddComponent<TimeManager>().saveScript = save;
    save.moonScript = manager.AddComponent<MoonPhase>();
    manager.AddComponent<Location>();
    auto& music = manager.AddComponent<kiln::AudioSource>();
    music.SetClip(MakeMenuMusic(engine));
    music.SetLoop(true);
    music.SetPlayOnAwake(false);
    save.myAudio = music;
}

void BuildStart(kiln::Scene& scene) {
    BuildGameManager(scene.engine());
    BuildStartView(scene);
    kiln::GameObject& counter = scene.engine().CreateObject("FrameCounter");
    counter.AddComponent<FrameCounter>();
}

}  // namespace

void RegisterGame(kiln::Engine& engine) {
    GameLayers::Register(engine);
    engine.RegisterScene("Start", BuildStart);
}

std::string StartSceneName() {
    return "Start";
}

}  // namespace wispdeck
