/*
 * Owns the scenes, objects, services and assets, and runs them through the stages of a frame.
 * Flags on objects and components (placed_, awake_, enableCalled_, destroyMarked_) decide which
 * callbacks may run, and creation, activation and destruction all work by changing them. Objects
 * made by a scene builder or template are gathered in the stack builds_ and woken together once
 * the outermost builder is done. Destroying an object or component only marks and queues it;
 * DestroyStage frees it later, so raw pointers held by a running loop stay valid until then.
 */
#include "engine/core/Engine.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/RectTransform.h"
#include "engine/core/SimulatedClock.h"
#include "engine/core/StackTrace.h"

namespace kiln {

// [SECTION] construction and services ----------------------------------------------------------------------

Engine::Engine()
    : random_(std::make_unique<Random>()),
      clock_(std::make_unique<SimulatedClock>(SimulatedClock::DefaultStart(), std::chrono::minutes(0))),
      registry_(std::make_shared<ObjectRegistry>()),
      active_(std::make_unique<Scene>(*this, "")),
      persistent_(std::make_unique<Scene>(*this, "DontDestroyOnLoad")) {}

Engine::~Engine() {
    // Quit callbacks and the services' own Shutdown come while the objects still exist; after an
    // earlier explicit call this does nothing.
    Shutdown();
    tearingDown_ = true;
    // Objects go first: their OnDisable and OnDestroy may still talk to the services.
    for (const auto& object : objects_) {
        // Roots are enough, since Destroy marks the whole subtree below each of them.
        if (object->transform().parent() == nullptr && !object->destroyMarked_) {
            Destroy(*object);
        }
    }
    DestroyStage();
    routines_.StopEverything();
    // Objects created by those last OnDestroy calls were not marked, so they are freed here
    // without callbacks.
    objects_.clear();
    // Services go in reverse list order, so a later one may still use an earlier one while it is
    // being destroyed.
    for (auto it = services_.rbegin(); it != services_.rend(); ++it) {
        it->reset();
    }
    services_.clear();
    assets_.clear();
    registry_->Clear();
}

void Engine::SetClock(std::unique_ptr<Clock> clock) {
    // A null clock is ignored, because Frame uses clock_ without a check.
    if (clock) {
        clock_ = std::move(clock);
    }
}

// [SECTION] scenes -----------------------------------------------------------------------------------------

void Engine::RegisterScene(std::string name, SceneBuilder builder) {
    sceneBuilders_[std::move(name)] = std::move(builder);
}

bool Engine::HasScene(std::string_view name) const {
    return sceneBuilders_.contains(name);
}

void Engine::LoadScene(std::string name) {
    if (!HasScene(name)) {
        log_.Error("Engine: no scene named \"{}\" is registered", name);
        return;
    }
    // Only the request is stored: the running scene lives on until SceneStage, and a second
    // request before then replaces the first.
    pendingLoad_ = std::move(name);
}

std::shared_ptr<AsyncOperation> Engine::LoadSceneAsync(std::string name) {
    // An operation refused below is still returned, but nothing drives it: it stays at progress 0
    // with isDone false.
    auto operation = std::make_shared<AsyncOperation>();
    operation->sceneName_ = name;
    if (!HasScene(name)) {
        log_.Error("Engine: no scene named \"{}\" is registered", name);
        return operation;
    }
    if (pendingAsync_) {
        log_.Warning("Engine: a background load of \"{}\" is already running", pendingAsync_->sceneName_);
        return operation;
    }
    pendingAsync_ = operation;
    return operation;
}

void Engine::BuildStartScene(std::string name) {
    LoadScene(std::move(name));
    // Switches now instead of at the end of a frame, so the scene's Awake and OnEnable calls are
    // over on return; Start waits for the first Frame.
    SceneStage();
}

const std::string& Engine::activeSceneName() const {
    return active_->name();
}

void Engine::UnloadActive() {
    for (const auto& object : objects_) {
        // Objects of the persistent scene and of a held background scene point at another Scene
        // and are passed over.
        if (object->scene_ == active_.get() && object->transform().parent() == nullptr) {
            Destroy(*object);
        }
    }
    DestroyStage();
}

void Engine::SwitchTo(std::unique_ptr<Scene> scene) {
    // Objects keep a raw pointer to their Scene, and Runnable reads it during teardown, so they
    // must be gone before the assignment below frees the old Scene.
    UnloadActive();
    active_ = std::move(scene);
}

void Engine::SceneStage() {
    if (pendingAsync_ && !pendingAsync_->built_) {
        auto held = std::make_unique<Scene>(*this, pendingAsync_->sceneName_);
        // While the scene is dormant, Runnable and Findable are false for its objects: they get no
        // callbacks and cannot be found.
        held->dormant_ = true;
        builds_.push_back(BuildFrame{held.get(), {}});
        try {
            sceneBuilders_.at(pendingAsync_->sceneName_)(*held);
        } catch (...) {
            // A builder that throws does not cancel the load; the objects it made before the throw
            // become the scene.
            ReportException("scene " + pendingAsync_->sceneName_, std::current_exception());
        }
        heldObjects_ = std::move(builds_.back().objects);
        builds_.pop_back();
        for (GameObject* object : heldObjects_) {
            object->placed_ = true;
        }
        held_ = std::move(held);
        pendingAsync_->built_ = true;
        pendingAsync_->progress_ = 0.9f;
    }
    // With allowSceneActivation left true, a scene built just above is activated in this same
    // call, so an operation can go from progress 0 to 1 within one stage.
    if (pendingAsync_ && pendingAsync_->built_ && pendingAsync_->allowSceneActivation) {
        SwitchTo(std::move(held_));
        active_->dormant_ = false;
        std::vector<GameObject*> woken;
        woken.swap(heldObjects_);
        // Emptied before any Awake runs, so that an Awake of the new scene can already ask for the
        // next background load.
        auto operation = std::move(pendingAsync_);
        WakeBatch(woken);
        operation->done_ = true;
        operation->progress_ = 1;
    }
    // A plain load comes after the background one: if both are due, the background scene is woken
    // first and then unloaded again in favour of this one.
    if (!pendingLoad_.empty()) {
        // The request is cleared before callbacks run, so a LoadScene made from an Awake or
        // OnDestroy below is kept for the next SceneStage.
        const std::string name = std::exchange(pendingLoad_, {});
        SwitchTo(std::make_unique<Scene>(*this, name));
        // While this entry is on the stack, new objects stay unplaced, which makes OnAttached hold
        // back their Awake until WakeBatch.
        builds_.push_back(BuildFrame{active_.get(), {}});
        try {
            sceneBuilders_.at(name)(*active_);
        } catch (...) {
            ReportException("scene " + name, std::current_exception());
        }
        std::vector<GameObject*> built = std::move(builds_.back().objects);
        builds_.pop_back();
        for (GameObject* object : built) {
            object->placed_ = true;
        }
        WakeBatch(built);
    }
}

// [SECTION] templates and objects ---------------------------------------------------------------------------

void Engine::RegisterTemplate(std::string name, std::function<GameObject&(Scene&)> build) {
    templates_[std::move(name)] = std::move(build);
}

Template Engine::GetTemplate(std::string_view name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        log_.Error("Engine: no template named \"{}\"", name);
        return {};
    }
    return Template{it->first, it->second};
}

GameObject& Engine::MakeObject(std::string name, bool ui) {
    // The innermost running builder decides the scene; outside any builder, new objects join the
    // active one.
    Scene& scene = builds_.empty() ? *active_ : *builds_.back().scene;
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& made = *object;
    registry_->Register(made);
    made.sequence_ = ++sequence_;
    objects_.push_back(std::move(object));
    if (!builds_.empty()) {
        builds_.back().objects.push_back(&made);
    } else {
        // With no builder running the object is live at once, so its components wake as they are
        // attached.
        made.placed_ = true;
    }
    std::unique_ptr<Transform> transform;
    if (ui) {
        transform = std::make_unique<RectTransform>();
    } else {
        transform = std::make_unique<Transform>();
    }
    made.transform_ = transform.get();
    made.Attach(std::move(transform));
    return made;
}

GameObject& Engine::CreateObject(std::string name) {
    return MakeObject(std::move(name), false);
}

GameObject& Engine::CreateUiObject(std::string name) {
    return MakeObject(std::move(name), true);
}

GameObject& Engine::RunTemplate(const Template& source, const std::function<void(GameObject&)>& place) {
    if (!source) {
        throw std::invalid_argument("Engine: Instantiate of an empty template");
    }
    Scene& scene = builds_.empty() ? *active_ : *builds_.back().scene;
    // A separate entry collects just this template's objects, while the scene is taken over from
    // the enclosing builder.
    builds_.push_back(BuildFrame{&scene, {}});
    GameObject* root = nullptr;
    try {
        root = &source.build(scene);
    } catch (...) {
        // Whatever the builder made before it threw is placed and destroyed, never left half-built.
        std::vector<GameObject*> partial = std::move(builds_.back().objects);
        builds_.pop_back();
        for (GameObject* object : partial) {
            object->placed_ = true;
            if (object->transform().parent() == nullptr) {
                Destroy(*object);
            }
        }
        throw;
    }
    std::vector<GameObject*> built = std::move(builds_.back().objects);
    builds_.pop_back();
    // Placing comes before waking, so an Awake in the template already sees the root's parent and
    // position.
    place(*root);
    if (!builds_.empty()) {
        // Inside another builder: everything wakes when the outermost one is done.
        auto& outer = builds_.back().objects;
        outer.insert(outer.end(), built.begin(), built.end());
        return *root;
    }
    // All objects are placed before the first Awake, because Findable rejects unplaced ones and an
    // Awake may look up its siblings.
    for (GameObject* object : built) {
        object->placed_ = true;
    }
    if (!scene.dormant_) {
        WakeBatch(built);
    }
    return *root;
}

GameObject& Engine::Instantiate(const Template& source, glm::vec3 position, glm::quat rotation,
                                Transform* parent) {
    return RunTemplate(source, [&](GameObject& root) {
        if (parent != nullptr) {
            root.transform().SetParent(parent, false);
        }
        root.transform().SetPositionAndRotation(position, rotation);
    });
}

GameObject& Engine::Instantiate(const Template& source, Transform& parent) {
    return RunTemplate(source, [&](GameObject& root) { root.transform().SetParent(&parent, false); });
}

GameObject& Engine::Instantiate(const Template& source) {
    return RunTemplate(source, [](GameObject&) {});
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject& root = object.transform().root().gameObject();
    if (&object != &root) {
        log_.Warning("Engine: DontDestroyOnLoad works on root objects; \"{}\" keeps its parent's scene",
                     object.name());
        return;
    }
    // UnloadActive selects by scene pointer, so moving the tree to persistent_ is enough to carry
    // it through scene loads.
    SetScene(root, *persistent_);
}

void Engine::SetScene(GameObject& object, Scene& scene) {
    object.scene_ = &scene;
    for (Transform* child : object.transform().children()) {
        SetScene(child->gameObject(), scene);
    }
}

// An object marked for destruction still counts here, so the Find methods can return it until
// DestroyStage removes it.
bool Engine::Findable(const GameObject& object) const {
    return object.activeInHierarchy_ && object.placed_ && !object.scene_->dormant_;
}

GameObject* Engine::Find(std::string_view name) const {
    // The list is in creation order, so with duplicate names the oldest findable object wins.
    for (const auto& object : objects_) {
        if (Findable(*object) && object->name_ == name) {
            return object.get();
        }
    }
    return nullptr;
}

GameObject* Engine::FindWithTag(std::string_view tag) const {
    for (const auto& object : objects_) {
        if (Findable(*object) && object->tag_ == tag) {
            return object.get();
        }
    }
    return nullptr;
}

std::vector<GameObject*> Engine::FindGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> found;
    for (const auto& object : objects_) {
        if (Findable(*object) && object->tag_ == tag) {
            found.push_back(object.get());
        }
    }
    return found;
}

// [SECTION] lifecycle ---------------------------------------------------------------------------------------

void Engine::ReportException(std::string_view objectName, std::exception_ptr error) {
    std::string what = "unknown exception";
    try {
        // Rethrowing is the way to look inside an exception_ptr; anything not derived from
        // std::exception keeps the default text above.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log_.Write(LogKind::Exception, fmt::format("{}: {}", objectName, what), CaptureStackTrace(2));
}

// The destroy mark is left out on purpose of this test: an object destroyed in Update still gets
// its LateUpdate in that frame, and DestroyStage needs a true result here to send OnDisable.
bool Engine::Runnable(const GameObject& object) const {
    return object.activeInHierarchy_ && object.placed_ && !object.scene_->dormant_;
}

void Engine::OnAttached(GameObject& object, Component& component) {
    registry_->Register(component);
    component.sequence_ = ++sequence_;
    // A Transform counts as awake from the start and stays out of both lists below, so it gets no
    // Start and no per-frame callbacks.
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        component.awake_ = true;
        return;
    }
    components_.push_back(&component);
    // Listed even if it cannot wake yet: StartPass keeps it waiting until WakeBatch or
    // OnActiveChanged has woken it.
    pendingStart_.push_back(&component);
    if (!Runnable(object) || object.destroyMarked_) {
        return;
    }
    if (CallAwake(component)) {
        CallEnable(component);
    }
}

// False when the call left the object unable to go on (destroyed or deactivated).
bool Engine::CallAwake(Component& component) {
    // Set before the call, so an Awake that switches its own object off and on again is not
    // entered a second time.
    component.awake_ = true;
    SafeCall(component, [&] { component.Awake(); });
    const GameObject& object = component.gameObject();
    return object.activeInHierarchy_ && !object.destroyMarked_;
}

bool Engine::CallEnable(Component& component) {
    const GameObject& object = component.gameObject();
    if (!component.enabled_ || component.enableCalled_ || component.destroyMarked_) {
        return object.activeInHierarchy_ && !object.destroyMarked_;
    }
    // Set before the call, so an OnEnable that disables its own component gets the matching
    // OnDisable at once.
    component.enableCalled_ = true;
    SafeCall(component, [&] { component.OnEnable(); });
    return object.activeInHierarchy_ && !object.destroyMarked_;
}

void Engine::CallDisable(Component& component) {
    // OnDisable is sent only to answer an earlier OnEnable, so callers need not check whether one
    // was delivered.
    if (!component.enableCalled_) {
        return;
    }
    component.enableCalled_ = false;
    SafeCall(component, [&] { component.OnDisable(); });
}

void Engine::WakeBatch(const std::vector<GameObject*>& objects) {
    // Every Awake of the batch first, in creation order, then every OnEnable: a component's Awake can
    // rely on every other object of the build having taken its references.
    std::vector<const GameObject*> stopped;
    for (GameObject* object : objects) {
        if (!Runnable(*object) || object->destroyMarked_) {
            continue;
        }
        // Goes by index and rereads the size, because an Awake may attach another component to
        // this object. OnAttached wakes that one itself, and the awake_ test skips it.
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.awake_) {
                continue;
            }
            if (!CallAwake(component)) {
                // The object is left out of the second pass even if another Awake turns it on
                // again, since OnActiveChanged then does the waking and enabling.
                stopped.push_back(object);
                break;
            }
        }
    }
    for (GameObject* object : objects) {
        if (!Runnable(*object) || object->destroyMarked_ ||
            std::find(stopped.begin(), stopped.end(), object) != stopped.end()) {
            continue;
        }
        for (std::size_t i = 0; i < object->components_.size(); ++i) {
            Component& component = *object->components_[i];
            if (component.awake_ && !CallEnable(component)) {
                break;
            }
        }
    }
}

void Engine::RefreshActive(GameObject& object, bool parentActive, std::vector<GameObject*>& on,
                           std::vector<GameObject*>& off) {
    // Only real changes are collected. Turning on a child under an inactive parent gives now =
    // false, as before, so the child lands in neither list and gets no callback.
    const bool now = parentActive && object.activeSelf_;
    if (now != object.activeInHierarchy_) {
        object.activeInHierarchy_ = now;
        (now ? on : off).push_back(&object);
    }
    for (Transform* child : object.transform().children()) {
        RefreshActive(child->gameObject(), now, on, off);
    }
}

void Engine::OnActiveChanged(GameObject& object) {
    const GameObject* parent = object.parentObject();
    std::vector<GameObject*> on;
    std::vector<GameObject*> off;
    // The flags of the whole subtree are settled before the first callback, so callbacks see a
    // consistent hierarchy; a root counts as having an active parent.
    RefreshActive(object, parent == nullptr || parent->activeInHierarchy_, on, off);
    // Objects still being built or held need only the flags; WakeBatch sends the callbacks later.
    if (!object.placed_ || object.scene_->dormant_) {
        return;
    }
    for (GameObject* went : off) {
        for (const auto& component : went->components_) {
            // Deactivating an object ends its routines, whereas disabling a single component in
            // OnEnabledChanged does not stop them.
            routines_.StopAll(*component);
            CallDisable(*component);
        }
    }
    for (GameObject* came : on) {
        // Checked again, because a callback earlier in this loop may have switched off or
        // destroyed an object further down the list.
        if (!came->activeInHierarchy_ || came->destroyMarked_) {
            continue;
        }
        for (std::size_t i = 0; i < came->components_.size(); ++i) {
            Component& component = *came->components_[i];
            // A component whose object was inactive from its creation gets its first Awake here.
            if (!component.awake_ && !CallAwake(component)) {
                break;
            }
            if (!CallEnable(component)) {
                break;
            }
        }
    }
}

void Engine::OnParentChanged(GameObject& object) {
    if (const GameObject* parent = object.parentObject()) {
        if (parent->scene_ != object.scene_) {
            // The child follows its parent's scene: a persistent object hung under one of the
            // active scene is unloaded with that scene. Detaching changes no scene.
            SetScene(object, *parent->scene_);
        }
    }
    OnActiveChanged(object);
}

void Engine::OnEnabledChanged(Component& component) {
    const GameObject& object = component.gameObject();
    // Before Awake the stored flag is enough, since each waking path ends in CallEnable, which
    // reads it.
    if (!component.awake_ || !Runnable(object)) {
        return;
    }
    if (component.enabled_) {
        CallEnable(component);
    } else {
        CallDisable(component);
    }
}

// [SECTION] destroy -----------------------------------------------------------------------------------------

void Engine::Destroy(GameObject& object) {
    if (object.destroyMarked_) {
        return;
    }
    std::vector<GameObject*> tree{&object};
    for (std::size_t i = 0; i < tree.size(); ++i) {
        // Marking the descendants makes a later Destroy of one of them return early, so only the
        // top of the tree is queued.
        tree[i]->destroyMarked_ = true;
        for (Transform* child : tree[i]->transform().children()) {
            tree.push_back(&child->gameObject());
        }
    }
    destroyObjects_.push_back(&object);
}

void Engine::Destroy(Component& component) {
    if (dynamic_cast<Transform*>(&component) != nullptr) {
        log_.Error("Engine: a Transform cannot be destroyed; destroy its object \"{}\" instead",
                   component.gameObject().name());
        return;
    }
    if (component.destroyMarked_) {
        return;
    }
    component.destroyMarked_ = true;
    destroyComponents_.push_back(&component);
}

void Engine::Destroy(Asset& asset) {
    auto it = std::find_if(assets_.begin(), assets_.end(),
                           [&](const auto& owned) { return owned.get() == &asset; });
    if (it == assets_.end()) {
        return;
    }
    // Must come first, because the erase frees the asset immediately, unlike objects, which wait
    // for DestroyStage.
    registry_->Unregister(asset);
    assets_.erase(it);
}

std::size_t Engine::LiveAssetCount(std::string_view kind) const {
    return static_cast<std::size_t>(std::count_if(assets_.begin(), assets_.end(),
                                                  [&](const auto& asset) { return asset->kind() == kind; }));
}

void Engine::TearDown(GameObject& object) {
    // Read once up front, because an OnDisable may deactivate the object and the remaining
    // components must still get theirs.
    const bool wasRunning = Runnable(object);
    for (const auto& component : object.components_) {
        routines_.StopAll(*component);
        if (wasRunning) {
            CallDisable(*component);
        }
    }
    for (const auto& component : object.components_) {
        // Components that never woke get no OnDestroy; the others get it after each OnDisable of
        // the same object.
        if (component->awake_ && dynamic_cast<Transform*>(component.get()) == nullptr) {
            SafeCall(*component, [&] { component->OnDestroy(); });
        }
    }
    // Walks a copy, because an OnDestroy further down may change the list of children.
    for (Transform* child : std::vector<Transform*>(object.transform().children())) {
        TearDown(child->gameObject());
    }
}

void Engine::DestroyStage() {
    // OnDestroy may destroy more; keep going until nothing is left marked.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Component*> components;
        // Swapping the queues out lets callbacks queue more destruction without disturbing these
        // loops; the outer loop picks it up next round.
        components.swap(destroyComponents_);
        std::vector<GameObject*> objects;
        objects.swap(destroyObjects_);

        for (Component* component : components) {
            GameObject& object = component->gameObject();
            if (object.destroyMarked_) {
                continue;  // goes with its object below
            }
            routines_.StopAll(*component);
            if (Runnable(object)) {
                CallDisable(*component);
            }
            if (component->awake_) {
                SafeCall(*component, [&] { component->OnDestroy(); });
            }
            component->removed_ = true;
            registry_->Unregister(*component);
        }

        std::vector<GameObject*> gone;
        for (GameObject* root : objects) {
            TearDown(*root);
            // Cuts the root from a parent that may live on. Destroying a child and then its parent
            // queues both, and the parent's walk then no longer meets the child.
            root->transform().Detach();
            std::vector<GameObject*> tree{root};
            for (std::size_t i = 0; i < tree.size(); ++i) {
                for (Transform* child : tree[i]->transform().children()) {
                    tree.push_back(&child->gameObject());
                }
            }
            for (GameObject* object : tree) {
                for (const auto& component : object->components_) {
                    component->removed_ = true;
                    registry_->Unregister(*component);
                }
                registry_->Unregister(*object);
                gone.push_back(object);
            }
        }

        auto removed = [](const Component* c) { return c->removed_; };
        // These lists hold raw pointers, so they are cleaned before the owners below free the
        // components.
        std::erase_if(components_, removed);
        std::erase_if(pendingStart_, removed);
        // Must run before objects_ is erased: a component queued on its own may belong to an
        // object freed there, and this test still reads both.
        for (Component* component : components) {
            if (component->removed_ && !component->gameObject().destroyMarked_) {
                std::erase_if(component->gameObject().components_,
                              [component](const auto& owned) { return owned.get() == component; });
            }
        }
        // Sorted by address only to allow the binary search below; objects_ itself keeps its
        // creation order.
        std::sort(gone.begin(), gone.end());
        std::erase_if(objects_, [&](const auto& object) {
            return std::binary_search(gone.begin(), gone.end(), object.get());
        });
    }
}

// [SECTION] the frame ---------------------------------------------------------------------------------------

void Engine::StartPass() {
    std::vector<Component*> due;
    due.swap(pendingStart_);
    std::vector<Component*> waiting;
    for (Component* component : due) {
        if (component->removed_ || component->started_) {
            continue;
        }
        const GameObject& object = component->gameObject();
        if (!component->awake_ || !component->enabled_ || component->destroyMarked_ ||
            object.destroyMarked_ || !Runnable(object)) {
            if (!component->destroyMarked_ && !object.destroyMarked_) {
                // Sleeping or disabled components wait for a later pass, while those marked for
                // destruction drop out of the list.
                waiting.push_back(component);
            }
            continue;
        }
        // Set before the call, so a Start that throws is not tried again.
        component->started_ = true;
        SafeCall(*component, [component] { component->Start(); });
    }
    // Components made during this pass start at the next one.
    waiting.insert(waiting.end(), pendingStart_.begin(), pendingStart_.end());
    pendingStart_.swap(waiting);
}

void Engine::EachRunning(void (Component::*callback)()) {
    // Callbacks may attach components and grow the list, hence the index. Nothing is removed
    // before DestroyStage, and newcomers are skipped because they have not started.
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (!component->started_ || !component->enabled_ || !Runnable(*component->owner_)) {
            continue;
        }
        try {
            (component->*callback)();
        } catch (...) {
            ReportException(component->owner_->name_, std::current_exception());
        }
    }
}

void Engine::FixedSteps() {
    const double step = time_.fixedDeltaTime_;
    // A hair of slack so that 0.02 s frames do not skip a step to rounding.
    while (accumulator_ + 1e-9 >= step) {
        // The remainder carries over: with a step of 0.02 and 0.05 accumulated, two steps run and
        // about 0.01 is left for the next frame.
        accumulator_ -= step;
        time_.fixedTime_ += time_.fixedDeltaTime_;
        time_.inFixedStep_ = true;
        EachRunning(&Component::FixedUpdate);
        for (const auto& service : services_) {
            service->FixedStep(time_.fixedDeltaTime_);
        }
        time_.inFixedStep_ = false;
    }
}

void Engine::Frame(float frameTime) {
    // The negated comparison catches NaN as well as negative times; infinity needs the second
    // test.
    if (!(frameTime >= 0) || !std::isfinite(frameTime)) {
        frameTime = 0;
    }
    const float capped = std::min(frameTime, Time::kMaxFrameTime);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = capped;
    // With a time scale of 0 the accumulator gains nothing, so fixed steps cease, but Update and
    // LateUpdate still run.
    time_.deltaTime_ = capped * time_.timeScale_;
    time_.time_ += time_.deltaTime_;
    time_.unscaledTime_ += capped;
    // The clock gets the uncapped time, so after a long stall it moves on fully while
    // unscaledTime_ grows by at most kMaxFrameTime.
    clock_->Advance(std::chrono::nanoseconds(static_cast<std::int64_t>(std::llround(frameTime * 1e9))));
    time_.realtime_ = std::chrono::duration<double>(clock_->Monotonic()).count();

    // 1. input, sensors, AR, background results
    log_.DeliverQueued();
    for (const auto& service : services_) {
        service->BeginFrame();
    }
    mainThread_.Drain([this](std::exception_ptr error) { ReportException("main thread", error); });

    // 2. Start, then fixed steps
    StartPass();
    // Capped once more, because a time scale above 1 can lift deltaTime_ over the limit and with
    // it the number of fixed steps.
    accumulator_ += std::min<double>(time_.deltaTime_, Time::kMaxFrameTime);
    FixedSteps();

    // 3. UI routing, Start, Update, routines, LateUpdate, layout
    for (const auto& service : services_) {
        service->RouteInput();
    }
    // A second pass, so components made in the fixed steps or by input routing get Start and their
    // first Update in this same frame.
    StartPass();
    EachRunning(&Component::Update);
    routines_.Tick();
    EachRunning(&Component::LateUpdate);
    for (const auto& service : services_) {
        service->LateFrame();
    }

    // 4. destroy
    DestroyStage();

    // 5. render
    for (const auto& service : services_) {
        service->Render();
    }

    // 6. scene switches
    SceneStage();
}

void Engine::SetApplicationPause(bool paused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        // Being awake is enough here: disabled components and those not yet started are told as
        // well.
        if (component->awake_ && Runnable(*component->owner_)) {
            SafeCall(*component, [&] { component->OnApplicationPause(paused); });
        }
    }
}

void Engine::SetApplicationFocus(bool focused) {
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component->awake_ && Runnable(*component->owner_)) {
            SafeCall(*component, [&] { component->OnApplicationFocus(focused); });
        }
    }
}

void Engine::Shutdown() {
    if (shutDown_) {
        return;
    }
    // Set before the callbacks, so an OnApplicationQuit that calls Shutdown again returns at once.
    shutDown_ = true;
    for (std::size_t i = 0; i < components_.size(); ++i) {
        Component* component = components_[i];
        if (component->awake_ && Runnable(*component->owner_)) {
            SafeCall(*component, [&] { component->OnApplicationQuit(); });
        }
    }
    for (const auto& service : services_) {
        service->Shutdown();
    }
    // Delivers what the quit callbacks and services queued, as no further Frame may come to do it.
    log_.DeliverQueued();
}

}  // namespace kiln
