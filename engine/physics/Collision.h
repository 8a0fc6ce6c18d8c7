#pragma once

#include <cstddef>
#include <vector>

#include <glm/vec3.hpp>

namespace kiln {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// A point where two colliders touch, seen from the side that receives the callback: the normal points
// from the other collider towards this one.
struct ContactPoint {
    glm::vec3 point{0, 0, 0};
    glm::vec3 normal{0, 0, 0};
    float separation = 0;  // negative while the two overlap
};

// What OnCollisionEnter, OnCollisionStay and OnCollisionExit receive: the other side of the contact.
class Collision {
public:
    Collision(Collider& other, std::vector<ContactPoint> contacts, glm::vec3 relativeVelocity,
              glm::vec3 impulse);

    Collider& collider() const { return *other_; }
    // The other collider's own object.
    GameObject& gameObject() const;
    Transform& transform() const;
    // The other collider's attached body, or null when it is static.
    Rigidbody* rigidbody() const;

    // Empty for an exit.
    const std::vector<ContactPoint>& contacts() const { return contacts_; }
    std::size_t contactCount() const { return contacts_.size(); }
    const ContactPoint& GetContact(std::size_t index) const { return contacts_.at(index); }

    // The other side's velocity minus this side's, both taken before the step.
    glm::vec3 relativeVelocity() const { return relativeVelocity_; }
    // The solver's impulse on this side during the step (N s); zero for an exit.
    glm::vec3 impulse() const { return impulse_; }

private:
    Collider* other_;
    std::vector<ContactPoint> contacts_;
    glm::vec3 relativeVelocity_;
    glm::vec3 impulse_;
};

}  // namespace kiln
