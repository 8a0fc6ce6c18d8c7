/*
 * Sets up what the game needs before play. RegisterGame tells the Engine about layers, templates
 * and scene builders, StartSceneName names the first scene, and BuildGameManager makes the object
 * that holds the save, time, moon and location components along with the menu music.
 */
#include "scenes/SceneRegistry.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/render/Resources.h"
#include "engine/render/TextAsset.h"
#include "scenes/GameLayers.h"
#include "scenes/GameScene.h"
#include "scenes/MenuMusic.h"
#include "state/Location.h"
#include "state/MoonPhase.h"
#include "state/SaveManager.h"
#include "state/TimeManager.h"

namespace wispdeck {

kiln::GameObject& BuildGameManager(kiln::Engine& engine) {
    kiln::GameObject& manager = engine.CreateObject("GameManager");
    manager.SetTag("GameManager");
    SaveManager& save = manager.AddComponent<SaveManager>();
    // The packaged catalogue, the shop's items and the desk skins' layouts: without it the shop, the skin
    // picker and the desk log their own error.
    if (auto* resources = engine.FindService<kiln::Resources>()) {
        if (const kiln::Ref<kiln::TextAsset> catalog = resources->Load<kiln::TextAsset>("catalog")) {
            save.shopCatalogJson = catalog->text();
        }
    }
    // SaveManager has to be added before this, because the time component gets a reference to it
    // here.
    manager.AddComponent<TimeManager>().saveScript = save;
    save.moonScript = manager.AddComponent<MoonPhase>();
    manager.AddComponent<Location>();
    if (auto* resources = engine.FindService<kiln::Resources>()) {
        if (kiln::Ref<kiln::TextAsset> catalogue = resources->Load<kiln::TextAsset>("catalog")) {
            save.shopCatalogJson = catalogue->text();
        }
    }
    auto& music = manager.AddComponent<kiln::AudioSource>();
    music.SetClip(MakeMenuMusic(engine));
    music.SetLoop(true);
    // The clip loops but doesn't start by itself; playing it is left to code that holds `myAudio`.
    music.SetPlayOnAwake(false);
    save.myAudio = music;
    return manager;
}

void RegisterGame(kiln::Engine& engine) {
    GameLayers::Register(engine);
    RegisterGameTemplates(engine);
    engine.RegisterScene("Game", BuildGameScene);
    engine.RegisterScene("PreGame", BuildPreGamePlaceholder);
}

std::string StartSceneName() {
    // Has to match a name given to RegisterScene above.
    return "Game";
}

}  // namespace wispdeck
