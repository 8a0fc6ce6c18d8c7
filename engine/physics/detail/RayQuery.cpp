/*
 * Casts one ray through the broadphase and keeps either the nearest hit or one hit for each
 * collider struck. Run starts the walk, process splits a reported object into its collider shapes,
 * Test filters by layer and finds the distance, and Keep stores the result until TakeHits. In
 * nearest mode the kept hit also feeds back through Reach, which shortens the ray for the shapes
 * tested after it.
 */
#include "engine/physics/detail/RayQuery.h"

#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/ShapeRaycast.h"

namespace kiln::detail {

namespace {

// Collects the nearest front-face hit of one triangle mesh.
struct MeshHit : btCollisionWorld::RayResultCallback {
    btVector3 normal{0, 0, 0};
    int triangle = -1;

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& result, bool normalInWorldSpace) override {
        (void)normalInWorldSpace;  // meshes report world normals
        // Storing and returning the new fraction shortens the rest of the mesh walk to this hit,
        // so later triangles replace it only when they are nearer.
        m_closestHitFraction = result.m_hitFraction;
        m_collisionObject = result.m_collisionObject;
        normal = result.m_hitNormalLocal;
        triangle = result.m_localShapeInfo != nullptr ? result.m_localShapeInfo->m_triangleIndex : -1;
        return result.m_hitFraction;
    }
};

// Bullet's tree and triangle tests stop just short of the ray's end; ours are inclusive, so Bullet is asked
// for a hair more and the exact tests decide.
float Beyond(float distance) {
    // The fixed term keeps a margin at distance 0, where the relative one vanishes; 10 becomes
    // about 10.00001.
    return distance * (1.0f + 1e-6f) + 1e-6f;
}

// Equal distances fall back to the collider's sequence, so the winner does not depend on the order
// in which the broadphase reports objects.
bool Before(const RayCandidate& a, const RayCandidate& b) {
    if (a.distance != b.distance) {
        return a.distance < b.distance;
    }
    return a.collider->sequence < b.collider->sequence;
}

}  // namespace

RayQuery::RayQuery(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask,
                   bool all)
    : origin_(origin), direction_(direction), maxDistance_(maxDistance), layerMask_(layerMask), all_(all) {
    for (int i = 0; i < 3; ++i) {
        // An axis the ray does not move along gets a huge inverse instead of a division by zero.
        m_rayDirectionInverse[i] = direction[i] == 0 ? btScalar(BT_LARGE_FLOAT) : btScalar(1) / direction[i];
        m_signs[i] = m_rayDirectionInverse[i] < 0 ? 1 : 0;
    }
    m_lambda_max = Beyond(maxDistance);
}

void RayQuery::Run(btBroadphaseInterface& broadphase) {
    broadphase.rayTest(ToBullet(origin_), ToBullet(origin_ + direction_ * maxDistance_), *this);
}

float RayQuery::Reach() const {
    return all_ || hits_.empty() ? maxDistance_ : hits_.front().distance;
}

bool RayQuery::process(const btBroadphaseProxy* proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy->m_clientObject);
    if (object == nullptr) {
        return true;
    }
    switch (KindOf(*object)) {
        case EntryKind::Collider:
            Test(*static_cast<ColliderRecord*>(object->getUserPointer()), *object,
                 object->getWorldTransform());
            break;
        case EntryKind::Body: {
            const auto& body = *static_cast<const BodyRecord*>(object->getUserPointer());
            for (std::size_t i = 0; i < body.compoundChildren.size(); ++i) {
                // Compound children have no object of their own, so their world transform is
                // composed here. This relies on compoundChildren and the compound using the same
                // indices.
                const btTransform child =
                    object->getWorldTransform() * body.compound->getChildTransform(static_cast<int>(i));
                Test(*body.compoundChildren[i], *object, child);
            }
            break;
        }
        case EntryKind::None:
            break;
    }
    return true;
}

void RayQuery::Test(ColliderRecord& collider, const btCollisionObject& object,
                    const btTransform& shapeWorld) {
    if (!collider.shape) {
        return;
    }
    const int layer = collider.collider->gameObject().layer();
    // The range is checked first because shifting by a negative count or by 32 and more is
    // undefined. Layer 3 passes when the mask contains 8.
    if (layer < 0 || layer >= 32 || (layerMask_ >> layer & 1u) == 0) {
        return;
    }
    const float reach = Reach();
    if (!collider.shape->triangleMesh()) {
        const glm::vec3 localOrigin = ToGlm(shapeWorld.invXform(ToBullet(origin_)));
        // A direction is turned but not moved, and the transpose of a rotation is its inverse.
        const glm::vec3 localDirection = ToGlm(shapeWorld.getBasis().transpose() * ToBullet(direction_));
        if (auto hit = RaycastConvex(*collider.shape, localOrigin, localDirection, reach)) {
            Keep({hit->distance, glm::normalize(ToGlm(shapeWorld.getBasis() * ToBullet(hit->normal))),
                  &collider, -1});
        }
        return;
    }
    MeshHit mesh;
    mesh.m_flags = btTriangleRaycastCallback::kF_FilterBackfaces;
    const float length = Beyond(reach);
    const btTransform from(btQuaternion::getIdentity(), ToBullet(origin_));
    const btTransform to(btQuaternion::getIdentity(), ToBullet(origin_ + direction_ * length));
    btCollisionWorld::rayTestSingle(from, to, const_cast<btCollisionObject*>(&object),
                                    collider.shape->shape.get(), shapeWorld, mesh);
    // The fraction refers to the lengthened ray, so it is scaled by that length and not by reach.
    // A hit exactly at reach passes the test below, which lets an equally distant collider still
    // win by its sequence.
    const float distance = mesh.m_closestHitFraction * length;
    if (mesh.hasHit() && distance <= reach) {
        Keep({distance, glm::normalize(ToGlm(mesh.normal)), &collider, mesh.triangle});
    }
}

void RayQuery::Keep(const RayCandidate& candidate) {
    if (all_) {
        hits_.push_back(candidate);
        return;
    }
    if (hits_.empty()) {
        hits_.push_back(candidate);
    } else if (Before(candidate, hits_.front())) {
        hits_.front() = candidate;
    }
    m_lambda_max = Beyond(hits_.front().distance);
}

// Hands the hits over nearest first and moves them out of the query, so it belongs after Run and
// is good for one call.
std::vector<RayCandidate> RayQuery::TakeHits() {
    std::sort(hits_.begin(), hits_.end(), Before);
    return std::move(hits_);
}

}  // namespace kiln::detail
