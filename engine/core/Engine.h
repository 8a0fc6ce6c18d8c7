#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Asset.h"
#include "engine/core/AsyncOperation.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"
#include "engine/core/LayerTable.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadQueue.h"
#include "engine/core/PlatformSettings.h"
#include "engine/core/Ref.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/RunModes.h"
#include "engine/core/SafeCall.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Service.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"

namespace kiln {

class Random;

// Everything of one run: time, clocks, random generator, scenes and their objects, assets and the
// services the modules install. kiln keeps no global; a test makes its own Engine.
class Engine {
public:
    // Opens the lifecycle calls near the end of this class to kiln's own object classes, which alone can
    // make one: game code changes objects through them, never tells the engine directly.
    class Key {
        friend class Component;
        friend class GameObject;
        friend class Transform;
        Key() = default;
    };

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- services -------------------------------------------------------------------------------------
    // Takes its place among the others by its order (see ServiceOrder).
    template <class T>
    T& Install(std::unique_ptr<T> service);
    template <class T>
    T* FindService() const;
    template <class T>
    T& GetService() const;

    Log& log() { return log_; }
    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Random& random() { return *random_; }
    Clock& clock() { return *clock_; }
    void SetClock(std::unique_ptr<Clock> clock);
    Screen& screen() { return screen_; }
    RunModes& runModes() { return runModes_; }
    PlatformSettings& settings() { return settings_; }
    LayerTable& layers() { return layers_; }
    MainThreadQueue& mainThread() { return mainThread_; }
    RoutineScheduler& routines() { return routines_; }

    // --- scenes ---------------------------------------------------------------------------------------
    void RegisterScene(std::string name, SceneBuilder builder);
    bool HasScene(std::string_view name) const;
    // Switches at the scene stage of this frame; objects marked to survive scene loads are kept.
    void LoadScene(std::string name);
    std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string name);
    // Builds the first scene at once, before the first frame, so that it sees every frame of the run.
    void BuildStartScene(std::string name);
    const std::string& activeSceneName() const;
    Scene& activeScene() { return *active_; }

    // --- templates and objects ------------------------------------------------------------------------
    void RegisterTemplate(std::string name, std::function<GameObject&(Scene&)> build);
    // The registered template of that name; logs an error and gives an empty template when none.
    Template GetTemplate(std::string_view name);

    GameObject& CreateObject(std::string name);
    // An object whose transform is a RectTransform, for the UI.
    GameObject& CreateUiObject(std::string name);
    GameObject& Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                            Transform* parent = nullptr);
    // Keeps the template's local pose under the parent.
    GameObject& Instantiate(const Template& source, Transform& parent);
    GameObject& Instantiate(const Template& source);

    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void Destroy(Asset& asset);
    void DontDestroyOnLoad(GameObject& object);

    GameObject* Find(std::string_view name) const;
    GameObject* FindWithTag(std::string_view tag) const;
    std::vector<GameObject*> FindGameObjectsWithTag(std::string_view tag) const;
    template <class T>
    T* FindObjectOfType() const;
    template <class T>
    std::vector<T*> FindObjectsOfType() const;

    // --- assets ---------------------------------------------------------------------------------------
    template <class T, class... Args>
    Ref<T> CreateAsset(Args&&... args);
    std::size_t LiveAssetCount(std::string_view kind) const;

    // --- the loop -------------------------------------------------------------------------------------
    // One whole frame of `frameTime` seconds (see docs/architecture.md, "The frame").
    void Frame(float frameTime);
    void SetApplicationPause(bool paused);
    void SetApplicationFocus(bool focused);
    // Asks the run to end; the run loop then calls Shutdown.
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit, then every service's Shutdown (pending file writes are joined). Runs once.
    void Shutdown();

    // Runs a game callback; a throw is logged as an Exception with the object's name and the frame goes
    // on. Modules use it for the callbacks they deliver (physics contacts, UI listeners).
    template <class F>
    void SafeCall(const Component& component, F&& call);
    void ReportException(std::string_view objectName, std::exception_ptr error);

    // Objects not yet gone, for tests that check what a component made or released.
    std::size_t liveObjectCount() const { return objects_.size(); }

    // --- for kiln's own classes -----------------------------------------------------------------------
    std::uint64_t NextTransformVersion(Key /*key*/) { return ++transformVersion_; }
    void OnParentChanged(Key key, GameObject& object);
    void OnAttached(Key key, GameObject& object, Component& component);
    void OnActiveChanged(Key key, GameObject& object);
    void OnEnabledChanged(Key key, Component& component);

private:
    struct BuildFrame {
        Scene* scene;
        std::vector<GameObject*> objects;
    };

    GameObject& MakeObject(std::string name, bool ui);
    GameObject& RunTemplate(const Template& source, const std::function<void(GameObject&)>& place);
    void WakeBatch(const std::vector<GameObject*>& objects);
    bool CallAwake(Component& component);
    bool CallEnable(Component& component);
    void CallDisable(Component& component);
    void ActivateTree(GameObject& object);
    void DeactivateTree(GameObject& object);
    void RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& on,
                       std::vector<GameObject*>& off);
    void SetScene(GameObject& object, Scene& scene);
    bool Live(const GameObject& object) const;

    void StartPass();
    void FixedSteps();
    void EachRunning(void (Component::*callback)());
    void EachAwake(const std::function<void(Component&)>& call);
    void EachService(void (Service::*hook)());
    void DestroyStage();
    void TearDown(GameObject& object);
    void SceneStage();
    void SwitchTo(std::unique_ptr<Scene> scene);
    void UnloadActive();

    Log log_;
    Time time_;
    std::unique_ptr<Random> random_;
    std::unique_ptr<Clock> clock_;
    Screen screen_;
    RunModes runModes_;
    PlatformSettings settings_;
    LayerTable layers_{log_};
    MainThreadQueue mainThread_;
    RoutineScheduler routines_{time_, log_};
    std::shared_ptr<ObjectRegistry> registry_;

    std::vector<std::unique_ptr<Service>> services_;
    std::map<std::type_index, Service*> serviceByType_;

    std::map<std::string, SceneBuilder, std::less<>> sceneBuilders_;
    std::map<std::string, std::function<GameObject&(Scene&)>, std::less<>> templates_;
    std::unique_ptr<Scene> active_;
    std::unique_ptr<Scene> persistent_;
    std::unique_ptr<Scene> held_;
    std::vector<GameObject*> heldObjects_;
    std::string pendingLoad_;
    std::shared_ptr<AsyncOperation> pendingAsync_;

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
    std::vector<Component*> components_;                // creation order, without transforms
    std::vector<Component*> pendingStart_;
    std::vector<BuildFrame> builds_;
    std::vector<GameObject*> destroyObjects_;
    std::vector<Component*> destroyComponents_;
    std::vector<std::unique_ptr<Asset>> assets_;

    std::uint64_t sequence_ = 0;
    std::uint64_t transformVersion_ = 1;
    double accumulator_ = 0;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool tearingDown_ = false;
};

// --- template definitions -------------------------------------------------------------------------------

template <class T>
T& Engine::Install(std::unique_ptr<T> service) {
    T& installed = *service;
    serviceByType_[std::type_index(typeid(T))] = service.get();
    const auto after = std::upper_bound(
        services_.begin(), services_.end(), installed.order(),
        [](ServiceOrder order, const std::unique_ptr<Service>& other) { return order < other->order(); });
    services_.insert(after, std::move(service));
    return installed;
}

template <class T>
T* Engine::FindService() const {
    auto it = serviceByType_.find(std::type_index(typeid(T)));
    return it == serviceByType_.end() ? nullptr : static_cast<T*>(it->second);
}

template <class T>
T& Engine::GetService() const {
    T* service = FindService<T>();
    if (service == nullptr) {
        throw std::logic_error(std::string("Engine: no service ") + typeid(T).name() + " is installed");
    }
    return *service;
}

template <class T>
T* Engine::FindObjectOfType() const {
    for (const auto& object : objects_) {
        if (!Live(*object)) {
            continue;
        }
        if (T* match = object->GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Engine::FindObjectsOfType() const {
    std::vector<T*> found;
    for (const auto& object : objects_) {
        if (!Live(*object)) {
            continue;
        }
        for (T* match : object->GetComponents<T>()) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T, class... Args>
Ref<T> Engine::CreateAsset(Args&&... args) {
    auto asset = std::make_unique<T>(std::forward<Args>(args)...);
    T& created = *asset;
    registry_->Register(created);
    assets_.push_back(std::move(asset));
    return Ref<T>(created);
}

template <class F>
void Engine::SafeCall(const Component& component, F&& call) {
    kiln::SafeCall(component, std::forward<F>(call));
}

}  // namespace kiln
