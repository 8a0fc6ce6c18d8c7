#pragma once

#include <optional>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/Component.h"

namespace kiln {

class PhysicsWorld;
namespace detail {
struct BodyRecord;
class BulletScene;
}  // namespace detail

enum class ForceMode {
    Force,    // over the next fixed step only: the velocity changes by F * dt / m
    Impulse,  // at the next fixed step, all at once: the velocity changes by F / m
};

// Puts its object under physics. Dynamic bodies fall, collide and write their pose back to the transform
// after each fixed step; kinematic bodies are moved by their transform (or MovePosition) and push dynamic
// ones. The colliders on the object and on its children, down to any nearer Rigidbody, move with it.
// A dynamic body that has stayed within a centimetre and two degrees of one pose for two seconds sleeps,
// once every body it touches has rested as long: its contacts are no longer tested, yet keep reporting
// stays as they were when it fell asleep. It wakes when a body touches it, a force, impulse or velocity is
// given to it, its transform or one of its colliders is written, a static collider or a body appears, moves
// or goes where it lies, the gravity changes, or it enters a trigger.
class Rigidbody : public Component {
public:
    Rigidbody() = default;
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // A mass that is not a positive finite number logs an error and keeps the old one.
    void SetMass(float mass);
    bool isKinematic() const { return kinematic_; }
    void SetKinematic(bool kinematic);
    // Frozen holds every position and rotation axis: forces, contacts and written velocities leave the
    // body where it is, and it follows its transform (and so a moving parent) like a kinematic one.
    bool frozen() const { return frozen_; }
    void SetFrozen(bool frozen);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use);
    // Kept for whoever draws the body between fixed steps; the physics step itself does not use it.
    bool interpolate() const { return interpolate_; }
    void SetInterpolate(bool interpolate) { interpolate_ = interpolate; }
    // Resting and left out of the simulation until something wakes it; never for a kinematic body.
    bool isSleeping() const;
    // Sweeps fast bodies so they do not pass through thin surfaces within one step.
    bool continuousCollision() const { return continuous_; }
    void SetContinuousCollision(bool continuous);

    // In the body's local frame. Until set it is the volume-weighted centre of the body's solid colliders.
    glm::vec3 centerOfMass() const;
    void SetCenterOfMass(glm::vec3 center);
    void ResetCenterOfMass();

    // Metres per second, and radians per second about each world axis.
    glm::vec3 velocity() const;
    void SetVelocity(glm::vec3 velocity);
    glm::vec3 angularVelocity() const;
    void SetAngularVelocity(glm::vec3 velocity);

    // World-space force through the centre of mass, and world-space torque.
    void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    // Moves the body to this world pose at the next fixed step; a kinematic body pushes what lies in its
    // way on the way there.
    void MovePosition(glm::vec3 position);
    void MoveRotation(glm::quat rotation);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class detail::BulletScene;

    // `structural`: mass, kind or centre of mass, which rebuild the body.
    void Changed(bool structural);

    PhysicsWorld* world_ = nullptr;
    detail::BodyRecord* record_ = nullptr;

    float mass_ = 1.0f;
    bool kinematic_ = false;
    bool frozen_ = false;
    bool useGravity_ = true;
    bool interpolate_ = false;
    bool continuous_ = false;
    std::optional<glm::vec3> centerOfMass_;

    // Kept here while the body is not in a world, handed to it when it enters.
    glm::vec3 velocity_{0, 0, 0};
    glm::vec3 angularVelocity_{0, 0, 0};

    // Waiting for the next fixed step.
    glm::vec3 force_{0, 0, 0};
    glm::vec3 impulse_{0, 0, 0};
    glm::vec3 torque_{0, 0, 0};
    glm::vec3 torqueImpulse_{0, 0, 0};
    std::optional<glm::vec3> movePosition_;
    std::optional<glm::quat> moveRotation_;
};

}  // namespace kiln
