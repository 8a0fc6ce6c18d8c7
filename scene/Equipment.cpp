#include "scene/Equipment.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace wispdeck {

void Equipment::Start() {}

void Equipment::Update() {}

void Equipment::LateUpdate() {}

void Equipment::OnDestroy() {
    ReleaseReadings();
}

void Equipment::OnCollisionEnter(const kiln::Collision& collision) {
    static_cast<void>(collision);
}

void Equipment::OnCollisionStay(const kiln::Collision& collision) {
    static_cast<void>(collision);
}

void Equipment::OnTriggerEnter(kiln::Collider& other) {
    static_cast<void>(other);
}

void Equipment::OnTriggerStay(kiln::Collider& other) {
    static_cast<void>(other);
}

void Equipment::CreateAnchor() {}

void Equipment::RemoveAnchor() {}

void Equipment::ReturnToDesk() {}

bool Equipment::IsHeld() const {
    return false;
}

void Equipment::SetCollision(bool active) {
    for (const kiln::Ref<kiln::BoxCollider>& collider : colliders) {
        if (kiln::BoxCollider* box = collider.get()) {
            box->SetEnabled(active);
        }
    }
}

void Equipment::ResetVariables() {
    noisesMade = 1;
    onDesk = false;
    timeTillSettle = motion ? 0.0f : 1.0f;
}

float Equipment::GetMovement() const {
    const kiln::Rigidbody* body = rb.get();
    if (body == nullptr) {
        return 0;
    }
    const glm::vec3 linear = body->velocity();
    const glm::vec3 angular = body->angularVelocity();
    return glm::dot(linear, linear) + glm::dot(angular, angular);
}

kiln::Color Equipment::GetDarkerColor(kiln::Color color, float amount) {
    // A light brighter than the amount would otherwise go below black.
    return kiln::Color{std::max(color.r - amount, 0.0f), std::max(color.g - amount, 0.0f),
                       std::max(color.b - amount, 0.0f), 1};
}

}  // namespace wispdeck
