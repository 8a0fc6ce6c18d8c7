/*
 * Holds components in attach order and finds them with dynamic_cast, so asking for a base class
 * also matches derived ones. AddComponent goes through Attach, which takes ownership and then
 * informs the engine. Both child searches share CollectInChildren, while the parent search climbs
 * with parentObject. Pointers handed out are borrowed; the object keeps ownership of its
 * components.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

namespace kiln {

class Component;
class Engine;
class Scene;
class Transform;

// A named thing in a scene: a tag, a layer, an active flag, a Transform and components. Made by
// Engine::CreateObject or a template; the Engine owns it and frees it at the destroy stage.
class GameObject : public Object {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    // The searches test this flag, not activeSelf. SetActive writes only activeSelf_ and leaves
    // the rest to the engine.
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() const { return *transform_; }
    Scene& scene() const { return *scene_; }
    Engine& engine() const { return *engine_; }
    bool markedForDestroy() const { return destroyMarked_; }
    std::uint64_t sequence() const { return sequence_; }

    template <class T, class... Args>
    T& AddComponent(Args&&... args);

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Depth first from this object; inactive objects are skipped unless asked for.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    // This object, then its parent, up to the root.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const;

    // Attaching a component can reallocate this vector, so don't add one to the object while
    // iterating over it.
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The hierarchy in object terms, so that templates here need no complete Transform.
    std::size_t childCount() const;
    GameObject& child(std::size_t index) const;
    GameObject* parentObject() const;

private:
    friend class Engine;
    friend class Transform;

    Component& Attach(std::unique_ptr<Component> component);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    Engine* engine_;
    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool placed_ = false;  // false while its builder is still running
    bool destroyMarked_ = false;
    std::uint64_t sequence_ = 0;
    // Null after construction. transform(), childCount(), child() and parentObject() dereference
    // it unchecked, so it must be set before any of them is called.
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace kiln

#include "engine/core/Transform.h"

namespace kiln {

template <class T, class... Args>
T& GameObject::AddComponent(Args&&... args) {
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    // The reference stays valid after the move, because only ownership of the heap object changes
    // hands.
    T& added = *component;
    Attach(std::move(component));
    return added;
}

template <class T>
T* GameObject::GetComponent() const {
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get())) {
            return match;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr) {
            found.push_back(match);
        }
    }
    return found;
}

template <class T>
void GameObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object hides its whole subtree, and a search that starts on one finds nothing
    // unless includeInactive is set.
    if (!includeInactive && !activeInHierarchy_) {
        return;
    }
    for (const auto& component : components_) {
        if (auto* match = dynamic_cast<T*>(component.get()); match != nullptr) {
            out.push_back(match);
            // In firstOnly mode the caller must pass an empty list, since the check after each
            // child takes any entry as a hit. If the root has no match and its children B and C
            // both do, B's component is added, the list is no longer empty and C is never visited.
            if (firstOnly) {
                return;
            }
        }
    }
    for (std::size_t i = 0; i < childCount(); ++i) {
        child(i).CollectInChildren(out, includeInactive, firstOnly);
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
    for (const GameObject* at = this; at != nullptr; at = at->parentObject()) {
        const GameObject& object = *at;
        // Unlike the child search, an inactive object is only passed over and the climb goes on,
        // so a component on an active ancestor further up can still be found.
        if (!includeInactive && !object.activeInHierarchy()) {
            continue;
        }
        if (T* match = object.GetComponent<T>()) {
            return match;
        }
    }
    return nullptr;
}

}  // namespace kiln
