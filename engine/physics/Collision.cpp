/*
 * Carries what one side of a contact is told about the other; the object, transform and body are
 * looked up through the other collider at each call, so they hold only while that collider lives.
 */
#include "engine/physics/Collision.h"

#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace kiln {

Collision::Collision(Collider& other, std::vector<ContactPoint> contacts, glm::vec3 relativeVelocity,
                     glm::vec3 impulse)
    : other_(&other),
      contacts_(std::move(contacts)),
      relativeVelocity_(relativeVelocity),
      impulse_(impulse) {}

GameObject& Collision::gameObject() const {
    return other_->gameObject();
}

Transform& Collision::transform() const {
    return other_->transform();
}

Rigidbody* Collision::rigidbody() const {
    return other_->attachedRigidbody();
}

}  // namespace kiln
