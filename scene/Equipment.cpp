#include "scene/Equipment.h"

#include <glm/geometric.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"

namespace wispdeck {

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
    return kiln::Color{color.r - amount, color.g - amount, color.b - amount, 1};
}

}  // namespace wispdeck
