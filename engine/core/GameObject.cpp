#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"

namespace kiln {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : engine_(&engine), scene_(&scene), name_(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (active == activeSelf_) {
        return;
    }
    activeSelf_ = active;
    engine_->OnActiveChanged(*this);
}

Component& GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // Owner and list entry are set before the engine is told, so OnAttached already sees the
    // component as part of this object.
    attached.owner_ = this;
    components_.push_back(std::move(component));
    engine_->OnAttached(*this, attached);
    return attached;
}

std::size_t GameObject::childCount() const {
    return transform_->childCount();
}
GameObject& GameObject::child(std::size_t index) const {
    return transform_->GetChild(index).gameObject();
}
GameObject* GameObject::parentObject() const {
    Transform* parent = transform_->parent();
    return parent != nullptr ? &parent->gameObject() : nullptr;
}

}  // namespace kiln
