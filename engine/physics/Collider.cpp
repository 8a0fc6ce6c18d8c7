/*
 * Ties a shape to the PhysicsWorld: OnEnable joins it, and OnDisable, OnDestroy or the destructor,
 * whichever comes first, takes it out. Setters store the value and then call GeometryChanged,
 * which marks the shape for a rebuild at the world's next sync and does nothing outside a world.
 */
#include "engine/physics/Collider.h"

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace kiln {

Collider::~Collider() {
    if (world_ != nullptr) {
        // False drops the contact pairs without exits, since no later callback may name a collider
        // that is being freed.
        world_->Remove(*this, false);
    }
}

void Collider::SetTrigger(bool trigger) {
    if (trigger == trigger_) {
        return;
    }
    trigger_ = trigger;
    GeometryChanged();
}

void Collider::SetMaterial(PhysicsMaterial material) {
    material_ = material;
    GeometryChanged();
}

Rigidbody* Collider::attachedRigidbody() const {
    if (!attached()) {
        return nullptr;
    }
    for (const GameObject* at = &gameObject(); at != nullptr; at = at->parentObject()) {
        if (auto* body = at->GetComponent<Rigidbody>(); body != nullptr && body->enabled()) {
            return body;
        }
    }
    return nullptr;
}

void Collider::OnEnable() {
    if (auto* world = engine().FindService<PhysicsWorld>()) {
        world->Add(*this);
    }
}

void Collider::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Collider::OnDestroy() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Collider::GeometryChanged() {
    if (world_ != nullptr) {
        world_->Changed(*this);
    }
}

}  // namespace kiln
