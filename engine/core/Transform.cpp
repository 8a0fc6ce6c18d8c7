/*
 * Local position, rotation and scale are the stored truth, and world values are a cache over them.
 * Local setters end in Changed, which marks the whole subtree stale; world getters go through
 * UpdateWorld, which rebuilds from the parent upwards. World setters first convert into the
 * parent's space, then use the local setters. SetParent and Detach keep parent_ and children_
 * matching, and every walk relies on that tree having no cycle.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/math/Rotation.h"

namespace kiln {

Transform::~Transform() = default;

glm::vec3 Transform::localPosition() const {
    return derivesLocalPosition() ? DerivedLocalPosition() : localPosition_;
}

void Transform::SetLocalPosition(glm::vec3 position) {
    // Goes through the virtual store, so a subclass that derives its position can record the write
    // in its own terms.
    StoreLocalPosition(position);
    Changed();
}

void Transform::SetLocalRotation(glm::quat rotation) {
    // The matrix cast and the products below expect a unit quaternion.
    localRotation_ = glm::normalize(rotation);
    Changed();
}

void Transform::SetLocalScale(glm::vec3 scale) {
    localScale_ = scale;
    Changed();
}

// Writes both before one Changed, so the subtree is walked once and not twice.
void Transform::SetLocalPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    StoreLocalPosition(position);
    localRotation_ = glm::normalize(rotation);
    Changed();
}

void Transform::Changed() {
    // An attached transform takes its version from the engine's counter; a detached one can only
    // count for itself.
    version_ = attached() ? engine().NextTransformVersion() : version_ + 1;
    worldDirty_ = true;
    // Descends even into children that are already dirty, because their versions must rise on each
    // write too.
    for (Transform* child : children_) {
        child->Changed();
    }
}

void Transform::UpdateWorld() const {
    bool derived = false;
    // The walk starts at this transform and, unless it meets a derived position, reaches the root,
    // so even a cached read costs the depth of the tree.
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at->derivesLocalPosition()) {
            derived = true;
            break;
        }
    }
    // Below a rect transform the pose follows the parent's rectangle, which can change without a write.
    if (!worldDirty_ && !derived) {
        return;
    }
    // Scale applies first, then rotation, then translation: with scale 2, a quarter turn about z
    // and position (5, 0, 0), the point (1, 0, 0) goes to (2, 0, 0), (0, 2, 0) and then (5, 2, 0).
    const glm::mat4 local = glm::translate(glm::mat4(1), localPosition()) * glm::mat4_cast(localRotation_) *
                            glm::scale(glm::mat4(1), localScale_);
    if (parent_ != nullptr) {
        // These parent getters run the parent's own UpdateWorld, so the ancestors are fresh before
        // they are used.
        world_ = parent_->localToWorldMatrix() * local;
        worldRotation_ = glm::normalize(parent_->rotation() * localRotation_);
        // Multiplied axis by axis, ignoring rotation: a child turned 90 degrees about z under a
        // parent scaled (2, 1, 1) reports (2, 1, 1), though the matrix stretches its y axis.
        worldScale_ = parent_->lossyScale() * localScale_;
    } else {
        world_ = local;
        worldRotation_ = localRotation_;
        worldScale_ = localScale_;
    }
    worldDirty_ = false;
}

glm::vec3 Transform::position() const {
    UpdateWorld();
    return glm::vec3(world_[3]);
}

void Transform::SetPosition(glm::vec3 position) {
    // Under an unrotated, unscaled parent at (10, 0, 0), the world position (12, 0, 0) is stored
    // as (2, 0, 0).
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(position) : position);
}

glm::quat Transform::rotation() const {
    UpdateWorld();
    return worldRotation_;
}

void Transform::SetRotation(glm::quat rotation) {
    // World rotation is parent times local, so the parent's inverse goes on the left.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
    if (parent_ == nullptr) {
        SetLocalPositionAndRotation(position, rotation);
        return;
    }
    SetLocalPositionAndRotation(parent_->InverseTransformPoint(position),
                                glm::inverse(parent_->rotation()) * rotation);
}

glm::vec3 Transform::lossyScale() const {
    UpdateWorld();
    return worldScale_;
}

glm::vec3 Transform::eulerAngles() const {
    return EulerFromQuaternion(rotation());
}
void Transform::SetEulerAngles(glm::vec3 degrees) {
    SetRotation(QuaternionFromEuler(degrees));
}
glm::vec3 Transform::localEulerAngles() const {
    return EulerFromQuaternion(localRotation_);
}
void Transform::SetLocalEulerAngles(glm::vec3 degrees) {
    SetLocalRotation(QuaternionFromEuler(degrees));
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0, 0, 1);
}
glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1, 0, 0);
}
glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0, 1, 0);
}
void Transform::SetForward(glm::vec3 forward) {
    SetRotation(LookRotation(forward));
}

// Counts a transform as its own child, which lets SetParent refuse both itself and its descendants
// with one test.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at != nullptr; at = at->parent_) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// Leaves the cache and version alone; the caller has to follow with Changed.
void Transform::Detach() {
    if (parent_ == nullptr) {
        return;
    }
    std::erase(parent_->children_, this);
    parent_ = nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) {
        return;
    }
    // A cycle would make the walks up to the root endless.
    if (parent != nullptr && parent->IsChildOf(*this)) {
        log().Error("Transform: cannot parent \"{}\" under its own descendant \"{}\"", gameObject().name(),
                    parent->gameObject().name());
        return;
    }
    // Read before Detach, while the old parent still defines the world pose.
    const glm::vec3 worldPosition = position();
    const glm::quat worldRotation = rotation();
    const glm::vec3 worldScale = lossyScale();
    Detach();
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    }
    if (worldPositionStays) {
        if (parent_ != nullptr) {
            const glm::vec3 parentScale = parent_->lossyScale();
            // World scale 6 under a parent scale of 2 becomes 3; a parent axis of 0 keeps the
            // world value and avoids dividing by zero.
            auto divide = [](float a, float b) { return b == 0 ? a : a / b; };
            localScale_ = {divide(worldScale.x, parentScale.x), divide(worldScale.y, parentScale.y),
                           divide(worldScale.z, parentScale.z)};
        } else {
            localScale_ = worldScale;
        }
        // The scale was written straight to its field; the setter below then reaches Changed,
        // which tells the children.
        worldDirty_ = true;
        SetPositionAndRotation(worldPosition, worldRotation);
    } else {
        Changed();
    }
    // Told last, when the links and the pose are final.
    if (attached()) {
        engine().OnParentChanged(gameObject());
    }
}

Transform& Transform::root() {
    Transform* at = this;
    while (at->parent_ != nullptr) {
        at = at->parent_;
    }
    return *at;
}

// Takes one name per round: "a/b" finds child a, then b below it. The first child with a matching
// name is taken without backtracking, so a second "a" is not tried when the first has no "b". An
// empty path gives null, and "a/" gives the same as "a".
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (const Transform* child : at->children_) {
            if (child->gameObject().name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        at = next;
        path = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

int Transform::GetSiblingIndex() const {
    if (parent_ == nullptr) {
        return 0;
    }
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (parent_ == nullptr) {
        return;
    }
    auto& siblings = parent_->children_;
    // Removed before the clamp, so the index counts the remaining siblings: moving A to 1 in A, B,
    // C gives B, A, C.
    std::erase(siblings, this);
    const auto at = static_cast<std::size_t>(std::clamp(index, 0, static_cast<int>(siblings.size())));
    siblings.insert(siblings.begin() + static_cast<std::ptrdiff_t>(at), this);
    // The order does not enter the pose, but the version rises so that readers notice the move.
    Changed();
}

void Transform::SetAsLastSibling() {
    if (parent_ != nullptr) {
        // The count is one past the last index; SetSiblingIndex clamps it after the removal.
        SetSiblingIndex(static_cast<int>(parent_->children_.size()));
    }
}

void Transform::LookAt(glm::vec3 target, glm::vec3 worldUp) {
    SetRotation(LookRotation(target - position(), worldUp));
}

void Transform::LookAt(const Transform& target, glm::vec3 worldUp) {
    LookAt(target.position(), worldUp);
}

void Transform::Rotate(glm::vec3 eulerDegrees, Space space) {
    const glm::quat turn = QuaternionFromEuler(eulerDegrees);
    if (space == Space::Self) {
        // A turn on the right is about the transform's own axes; on the left, as below, about the
        // world's.
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::Rotate(glm::vec3 axis, float degrees, Space space) {
    const glm::quat turn = AngleAxis(degrees, axis);
    if (space == Space::Self) {
        SetLocalRotation(localRotation_ * turn);
    } else {
        SetRotation(turn * rotation());
    }
}

void Transform::RotateAround(glm::vec3 point, glm::vec3 axis, float degrees) {
    const glm::quat turn = AngleAxis(degrees, axis);
    // Swings the offset from the point and turns the object equally: 180 degrees about y around
    // (1, 0, 0) takes (3, 0, 0) to (-1, 0, 0).
    SetPositionAndRotation(point + turn * (position() - point), turn * rotation());
}

void Transform::Translate(glm::vec3 offset, Space space) {
    // A Self offset is rotated but not scaled, so its length is in world units.
    SetPosition(position() + (space == Space::Self ? TransformDirection(offset) : offset));
}

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
    return glm::inverse(rotation()) * direction;
}

glm::vec3 Transform::TransformVector(glm::vec3 vector) const {
    // The w of 0 drops the translation but keeps rotation and scale, unlike TransformDirection,
    // which only rotates.
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0));
}

glm::vec3 Transform::InverseTransformVector(glm::vec3 vector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0));
}

glm::mat4 Transform::localToWorldMatrix() const {
    UpdateWorld();
    return world_;
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // Inverted anew on each call, and needs non-zero scales up to the root, since a flattened
    // matrix has no inverse.
    return glm::inverse(localToWorldMatrix());
}

}  // namespace kiln
