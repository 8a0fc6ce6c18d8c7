/*
 * Puts a checked, engine-facing front on the Bullet scene: it owns the scene, passes fixed steps
 * and gravity to it, and turns ray candidates into RaycastHit values. The public ray queries all
 * end in Cast, which holds the input checks. Colliders and bodies join and leave through Add and
 * Remove, where the component's world_ pointer says which world it belongs to and keeps a second
 * call from doing anything.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletScene.h"

namespace kiln {

namespace {

bool Finite(glm::vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

PhysicsWorld::PhysicsWorld(Engine& engine)
    : engine_(engine), scene_(std::make_unique<detail::BulletScene>(engine)) {
    // Whatever is already awake and enabled joins now; later arrivals join from their OnEnable.
    for (Rigidbody* body : engine.FindObjectsOfType<Rigidbody>()) {
        if (body->isActiveAndEnabled()) {
            Add(*body);
        }
    }
    for (Collider* collider : engine.FindObjectsOfType<Collider>()) {
        if (collider->isActiveAndEnabled()) {
            Add(*collider);
        }
    }
}

PhysicsWorld::~PhysicsWorld() {
    // The scene's destructor clears world_ and record_ in the components still joined, so that
    // they do not call into a destroyed world later.
    scene_.reset();
}

void PhysicsWorld::FixedStep(float step) {
    scene_->Step(step);
}

glm::vec3 PhysicsWorld::gravity() const {
    return scene_->gravity();
}

void PhysicsWorld::SetGravity(glm::vec3 gravity) {
    if (!Finite(gravity)) {
        engine_.log().Error("PhysicsWorld: gravity ({}, {}, {}) is not finite; it stays", gravity.x,
                            gravity.y, gravity.z);
        return;
    }
    scene_->SetGravity(gravity);
}

void PhysicsWorld::SyncTransforms() {
    scene_->Sync();
}

std::vector<RaycastHit> PhysicsWorld::Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                           std::optional<std::uint32_t> layerMask, bool all) {
    // A direction with a NaN or infinite component, or one too long for a float, gives a length
    // that is not finite, so this one value checks all three components.
    const float length = glm::length(direction);
    if (!Finite(origin) || !std::isfinite(length) || length == 0 || std::isnan(maxDistance) ||
        maxDistance < 0) {
        return {};
    }
    // The direction's length does not scale the reach: (0, 0, 2) with a maxDistance of 10 still
    // ends 10 metres out.
    const glm::vec3 unit = direction / length;
    const float reach = std::isinf(maxDistance) ? kUnlimitedDistance : maxDistance;
    // An explicit mask of 0 is passed on as it is; only a missing one takes the default.
    const std::uint32_t mask = layerMask.value_or(engine_.layers().defaultRayMask());
    std::vector<RaycastHit> hits;
    for (const detail::RayCandidate& candidate : scene_->CastRay(origin, unit, reach, mask, all)) {
        Collider& collider = *candidate.collider->collider;
        RaycastHit hit;
        hit.point = origin + unit * candidate.distance;
        hit.normal = candidate.normal;
        hit.distance = candidate.distance;
        hit.collider = &collider;
        hit.rigidbody = collider.attachedRigidbody();
        hit.gameObject = &collider.gameObject();
        const auto& ids = candidate.collider->shape->triangleIds;
        // Shapes without triangle ids, and hits without a triangle, leave triangleIndex at -1.
        if (candidate.triangle >= 0 && static_cast<std::size_t>(candidate.triangle) < ids.size()) {
            hit.triangleIndex = ids[static_cast<std::size_t>(candidate.triangle)];
        }
        hits.push_back(hit);
    }
    return hits;
}

bool PhysicsWorld::Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                           std::optional<std::uint32_t> layerMask, RaycastHit* hit) {
    std::vector<RaycastHit> hits = Cast(origin, direction, maxDistance, layerMask, false);
    if (hits.empty()) {
        return false;
    }
    // After a miss, which returned above, the caller's hit keeps its old contents.
    if (hit != nullptr) {
        *hit = hits.front();
    }
    return true;
}

std::vector<RaycastHit> PhysicsWorld::RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                                 std::optional<std::uint32_t> layerMask) {
    return Cast(origin, direction, maxDistance, layerMask, true);
}

bool PhysicsWorld::Linecast(glm::vec3 start, glm::vec3 end, std::optional<std::uint32_t> layerMask,
                            RaycastHit* hit) {
    // From (0, 0, 0) to (3, 4, 0) the reach is 5; equal ends give a zero direction, which Cast
    // turns into a miss.
    return Raycast(start, end - start, glm::length(end - start), layerMask, hit);
}

void PhysicsWorld::Add(Collider& collider) {
    if (collider.world_ != nullptr) {
        return;
    }
    collider.world_ = this;
    scene_->AddCollider(collider);
}

void PhysicsWorld::Remove(Collider& collider, bool report) {
    // Also true after an earlier Remove, so disable, destroy and the destructor can follow one
    // another.
    if (collider.world_ != this) {
        return;
    }
    scene_->RemoveCollider(collider, report);
    collider.world_ = nullptr;
}

void PhysicsWorld::Changed(Collider& collider) {
    scene_->ColliderChanged(collider);
}

void PhysicsWorld::Add(Rigidbody& body) {
    if (body.world_ != nullptr) {
        return;
    }
    body.world_ = this;
    scene_->AddBody(body);
}

void PhysicsWorld::Remove(Rigidbody& body) {
    if (body.world_ != this) {
        return;
    }
    scene_->RemoveBody(body);
    body.world_ = nullptr;
}

void PhysicsWorld::Changed(Rigidbody& body, bool structural) {
    scene_->BodyChanged(body, structural);
}

}  // namespace kiln
