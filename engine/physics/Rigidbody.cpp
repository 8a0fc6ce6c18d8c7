/*
 * Holds a body's settings, velocities and pending pushes, and passes them to the physics world
 * while it belongs to one. Setters here drop unusable input, store the rest and report through
 * Changed: mass, kind and centre of mass as structural, the others as flags. Forces, torques and
 * move targets only wait in members until BulletScene takes and clears them in its next step.
 * Velocity reads go to the live Bullet body while one is built; the stored copies serve before
 * that and carry the motion across rebuilds.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/MassCentre.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace kiln {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

Rigidbody::~Rigidbody() {
    // world_ is null once the physics scene has been destroyed, because BulletScene's destructor
    // clears it; a body that outlives the scene then skips this.
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Rigidbody::OnEnable() {
    if (auto* world = engine().FindService<PhysicsWorld>()) {
        world->Add(*this);
    }
}

void Rigidbody::OnDisable() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Rigidbody::OnDestroy() {
    if (world_ != nullptr) {
        world_->Remove(*this);
    }
}

void Rigidbody::Changed(bool structural) {
    if (world_ != nullptr) {
        world_->Changed(*this, structural);
    }
}

void Rigidbody::SetMass(float mass) {
    if (!std::isfinite(mass) || mass <= 0) {
        if (attached()) {
            log().Error("Rigidbody on \"{}\": mass {} is not a positive number; it stays {}",
                        gameObject().name(), mass, mass_);
        }
        return;
    }
    // A structural change tears the Bullet body down and wakes what lies around it, so writing the
    // same mass again must stop here.
    if (mass == mass_) {
        return;
    }
    mass_ = mass;
    Changed(true);
}

void Rigidbody::SetKinematic(bool kinematic) {
    if (kinematic == kinematic_) {
        return;
    }
    kinematic_ = kinematic;
    Changed(true);
}

void Rigidbody::SetFrozen(bool frozen) {
    if (frozen == frozen_) {
        return;
    }
    frozen_ = frozen;
    // Only the stored velocities are cleared here. The live Bullet body loses its own in
    // ApplyFlags, at the sync that follows.
    if (frozen) {
        velocity_ = angularVelocity_ = glm::vec3(0);
    }
    Changed(false);
}

void Rigidbody::SetUseGravity(bool use) {
    if (use == useGravity_) {
        return;
    }
    useGravity_ = use;
    Changed(false);
}

void Rigidbody::SetContinuousCollision(bool continuous) {
    if (continuous == continuous_) {
        return;
    }
    continuous_ = continuous;
    Changed(false);
}

glm::vec3 Rigidbody::centerOfMass() const {
    if (centerOfMass_) {
        return *centerOfMass_;
    }
    return attached() ? detail::AutomaticCenterOfMass(*this) : glm::vec3(0);
}

void Rigidbody::SetCenterOfMass(glm::vec3 center) {
    if (!Finite(center)) {
        if (attached()) {
            log().Error("Rigidbody on \"{}\": a centre of mass that is not finite is ignored",
                        gameObject().name());
        }
        return;
    }
    centerOfMass_ = center;
    Changed(true);
}

void Rigidbody::ResetCenterOfMass() {
    centerOfMass_.reset();
    Changed(true);
}

bool Rigidbody::isSleeping() const {
    // A kinematic body has no Bullet body in its record, so it falls out at the second test and
    // reports false.
    return record_ != nullptr && record_->body && !record_->body->isActive();
}

// Three sources, in order: the velocity derived from a kinematic body's last move, the live Bullet
// body, and the stored value while neither exists.
glm::vec3 Rigidbody::velocity() const {
    if (record_ != nullptr && kinematic_) {
        return record_->kinematicVelocity;
    }
    if (record_ != nullptr && record_->body) {
        return detail::ToGlm(record_->body->getLinearVelocity());
    }
    return velocity_;
}

void Rigidbody::SetVelocity(glm::vec3 velocity) {
    if (!Finite(velocity)) {
        if (attached()) {
            log().Error("Rigidbody on \"{}\": a velocity that is not finite is ignored", gameObject().name());
        }
        return;
    }
    if (frozen_ || kinematic_) {
        return;  // nothing may move a frozen body; a kinematic one moves only by its transform
    }
    velocity_ = velocity;
    if (record_ != nullptr && record_->body) {
        record_->body->setLinearVelocity(detail::ToBullet(velocity));
        // Writing zero changes the velocity but leaves a sleeping body asleep, so code that clears
        // velocities every frame does not keep it awake.
        if (velocity != glm::vec3(0)) {
            record_->body->activate();
        }
    }
}

glm::vec3 Rigidbody::angularVelocity() const {
    if (record_ != nullptr && kinematic_) {
        return record_->kinematicAngularVelocity;
    }
    if (record_ != nullptr && record_->body) {
        return detail::ToGlm(record_->body->getAngularVelocity());
    }
    return angularVelocity_;
}

void Rigidbody::SetAngularVelocity(glm::vec3 velocity) {
    if (!Finite(velocity)) {
        if (attached()) {
            log().Error("Rigidbody on \"{}\": an angular velocity that is not finite is ignored",
                        gameObject().name());
        }
        return;
    }
    if (frozen_ || kinematic_) {
        return;
    }
    angularVelocity_ = velocity;
    if (record_ != nullptr && record_->body) {
        record_->body->setAngularVelocity(detail::ToBullet(velocity));
        if (velocity != glm::vec3(0)) {
            record_->body->activate();
        }
    }
}

// Calls add up until the next step: pushes of 10 and 5 along x act as 15. Nothing wakes here;
// PrepareBodies wakes the body when the sum is not zero.
void Rigidbody::AddForce(glm::vec3 force, ForceMode mode) {
    if (!Finite(force)) {
        if (attached()) {
            log().Error("Rigidbody on \"{}\": a force that is not finite is ignored", gameObject().name());
        }
        return;
    }
    (mode == ForceMode::Force ? force_ : impulse_) += force;
}

void Rigidbody::AddTorque(glm::vec3 torque, ForceMode mode) {
    if (!Finite(torque)) {
        if (attached()) {
            log().Error("Rigidbody on \"{}\": a torque that is not finite is ignored", gameObject().name());
        }
        return;
    }
    (mode == ForceMode::Force ? torque_ : torqueImpulse_) += torque;
}

// A later call before the step replaces an earlier one, unlike AddForce, which adds up.
void Rigidbody::MovePosition(glm::vec3 position) {
    if (Finite(position)) {
        movePosition_ = position;
    }
}

void Rigidbody::MoveRotation(glm::quat rotation) {
    // One NaN or infinite component makes the sum non-finite, so a single test covers all four. A
    // zero quaternion has no direction to normalize and is dropped too.
    if (std::isfinite(rotation.x + rotation.y + rotation.z + rotation.w) && glm::length(rotation) > 0) {
        moveRotation_ = glm::normalize(rotation);
    }
}

}  // namespace kiln
