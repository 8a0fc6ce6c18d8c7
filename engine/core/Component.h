#pragma once

#include <cstdint>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace kiln {

class Engine;
class GameObject;
class Transform;
class Log;
// Physics callback arguments: declared here, defined by the physics module.
class Collision;
class Collider;

// Behaviour attached to a GameObject. The Engine calls the virtual callbacks at their stages of the frame
// (see docs/architecture.md, "The frame"); a callback that throws is logged and the frame goes on.
class Component : public Object {
public:
    Component() = default;
    ~Component() override;

    GameObject& gameObject() const { return *owner_; }
    bool attached() const { return owner_ != nullptr; }
    Transform& transform() const;
    Engine& engine() const;
    Log& log() const;

    bool enabled() const { return enabled_; }
    // Off: no Update, LateUpdate or FixedUpdate; switching calls OnDisable or OnEnable.
    void SetEnabled(bool enabled);
    // Enabled, awake, and its object active in the hierarchy of a live scene.
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationFocus(bool /*focused*/) {}
    virtual void OnApplicationQuit() {}

    virtual void OnCollisionEnter(const Collision& /*collision*/) {}
    virtual void OnCollisionStay(const Collision& /*collision*/) {}
    virtual void OnCollisionExit(const Collision& /*collision*/) {}
    virtual void OnTriggerEnter(Collider& /*other*/) {}
    virtual void OnTriggerStay(Collider& /*other*/) {}
    virtual void OnTriggerExit(Collider& /*other*/) {}

    // Lifecycle facts, for the engine and for tests.
    bool awake() const { return awake_; }
    bool started() const { return started_; }
    bool markedForDestroy() const { return destroyMarked_; }
    std::uint64_t sequence() const { return sequence_; }

private:
    friend class Engine;
    friend class GameObject;

    GameObject* owner_ = nullptr;
    std::uint64_t sequence_ = 0;
    bool enabled_ = true;
    bool awake_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable delivered and no OnDisable since
    bool destroyMarked_ = false;
    bool removed_ = false;  // past the destroy stage; kept only until the lists drop it
};

}  // namespace kiln

#include "engine/core/GameObject.h"

namespace kiln {

template <class T>
T* Component::GetComponent() const {
    return owner_->GetComponent<T>();
}

}  // namespace kiln
