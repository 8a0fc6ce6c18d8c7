#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/detail/Pose.h"
#include "engine/physics/detail/ShapeFactory.h"

namespace kiln {
class Collider;
class Rigidbody;
}  // namespace kiln

namespace kiln::detail {

struct BodyRecord;

// What a Bullet object's user index says its user pointer is.
enum class EntryKind : int { None = 0, Collider = 1, Body = 2 };

// A collider in the world. It is either a child of its dynamic body's compound shape, or an object of its
// own: static without a body, kinematic when it rides on a body (a kinematic body's parts and every trigger).
struct ColliderRecord {
    Collider* collider = nullptr;
    std::uint64_t sequence = 0;
    BodyRecord* body = nullptr;

    std::unique_ptr<BuiltShape> shape;
    glm::vec3 builtScale{0, 0, 0};
    bool shapeDirty = true;
    bool objectDirty = true;

    std::unique_ptr<btCollisionObject> object;  // a btRigidBody for a kinematic body's solid part
    int childIndex = -1;                        // in the body's compound, or -1
    Pose relative;                              // to the body's frame, for compound children
    std::uint64_t pushedVersion = 0;
    int filterGroup = 0;
    int filterMask = 0;

    bool inCompound() const { return childIndex >= 0; }
};

struct BodyRecord {
    Rigidbody* rigidbody = nullptr;
    std::uint64_t sequence = 0;
    std::vector<ColliderRecord*> colliders;         // attached, in the order they entered the world
    std::vector<ColliderRecord*> compoundChildren;  // by child index
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btRigidBody> body;  // dynamic bodies only
    glm::vec3 centerOfMass{0, 0, 0};
    bool dirty = true;
    bool flagsDirty = false;
    std::uint64_t pushedVersion = 0;
    int filterGroup = 0;
    int filterMask = 0;

    glm::vec3 stepVelocity{0, 0, 0};  // at the start of the current step, for contact reports
    btTransform stepStart = btTransform::getIdentity();  // where a continuous body began the step
    btScalar sweepRadius = 0;    // continuous bodies: the sphere swept along a fast step
    bool asleepAtStart = false;  // asleep when the current step began
    Pose restPose;               // where the body has stayed since restTime began counting
    btScalar restTime = 0;       // Bullet's count towards sleep when the last step ended
    Pose lastPose;               // kinematic bodies: where the last step left them
    bool hasLastPose = false;
    glm::vec3 kinematicVelocity{0, 0, 0};
    glm::vec3 kinematicAngularVelocity{0, 0, 0};
};

inline EntryKind KindOf(const btCollisionObject& object) {
    return static_cast<EntryKind>(object.getUserIndex());
}

// The collider a contact or ray refers to: the object's own collider, or the child of a body's compound.
inline ColliderRecord* ColliderAt(const btCollisionObject& object, int childIndex) {
    switch (KindOf(object)) {
        case EntryKind::Collider:
            return static_cast<ColliderRecord*>(object.getUserPointer());
        case EntryKind::Body: {
            auto* body = static_cast<BodyRecord*>(object.getUserPointer());
            if (childIndex < 0 || static_cast<std::size_t>(childIndex) >= body->compoundChildren.size()) {
                return nullptr;
            }
            return body->compoundChildren[static_cast<std::size_t>(childIndex)];
        }
        case EntryKind::None:
            break;
    }
    return nullptr;
}

// Whether Bullet simulates and tests the object this step. A trigger riding on a dynamic body, an object of
// its own that never sleeps, is awake while its body is.
inline bool Awake(const btCollisionObject& object) {
    if (KindOf(object) == EntryKind::Collider) {
        const auto* record = static_cast<const ColliderRecord*>(object.getUserPointer());
        if (record->body != nullptr && record->body->body) {
            return record->body->body->isActive();
        }
    }
    return object.isActive();
}

}  // namespace kiln::detail
