#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/PairFilter.h"
#include "engine/physics/detail/PhysicsRecords.h"
#include "engine/physics/detail/RayQuery.h"
#include "engine/physics/detail/RestingDispatcher.h"

namespace kiln {
class Collider;
class Engine;
class Rigidbody;
}  // namespace kiln

namespace kiln::detail {

// The Bullet side of a PhysicsWorld: the dynamics world, one record per collider and body, and the work
// of each step. Bullet objects are (re)built lazily by Sync, so that a component can change several values
// in a row and the world rebuilds once.
class BulletScene {
public:
    explicit BulletScene(Engine& engine);
    ~BulletScene();
    BulletScene(const BulletScene&) = delete;
    BulletScene& operator=(const BulletScene&) = delete;

    void AddCollider(Collider& collider);
    // `report`: its pairs end with exits at the next step; otherwise they are forgotten.
    void RemoveCollider(Collider& collider, bool report);
    void ColliderChanged(Collider& collider);
    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    // `structural`: mass, kind or centre of mass changed, so the body is built anew.
    void BodyChanged(Rigidbody& body, bool structural);

    void Sync();
    void Step(float dt);

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 gravity);

    std::vector<RayCandidate> CastRay(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                      std::uint32_t layerMask, bool all);

private:
    BodyRecord* FindBody(const ColliderRecord& record) const;
    void Reattach(ColliderRecord& record);
    void ReviewMeshKind(ColliderRecord& record);
    void RebuildShape(ColliderRecord& record);
    void BuildBody(BodyRecord& body);
    void TearDownBody(BodyRecord& body);
    void ApplyFlags(BodyRecord& body);
    bool Standalone(const ColliderRecord& record) const;
    void BuildObject(ColliderRecord& record);
    void RemoveObject(ColliderRecord& record);
    // A body asleep stays where it is until something wakes it: whatever appears, moves or goes in the
    // space it occupies wakes it through here.
    void WakeAround(const btCollisionObject& object);
    void PushBody(BodyRecord& body);
    void PushObject(ColliderRecord& record);
    void RefreshFilters();
    void ApplyMoves();
    void PrepareBodies(float dt);
    void SweepFastBodies();
    // Restarts the count towards sleep of every body that moved out of its resting pose or was woken.
    void SettleBodies(float dt);
    void WriteBack();
    void CollectContacts();
    glm::vec3 StepVelocity(const ColliderRecord& record) const;

    Engine& engine_;
    PairFilter filter_;  // outlives the world that calls it
    // Bullet's parts, in the order they must be built (and the reverse in which they go).
    std::unique_ptr<btDefaultCollisionConfiguration> configuration_;
    std::unique_ptr<RestingDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;

    std::vector<std::unique_ptr<ColliderRecord>> colliders_;  // in the order they entered
    std::vector<std::unique_ptr<BodyRecord>> bodies_;
    bool attachmentsDirty_ = false;
    ContactTracker tracker_;
};

}  // namespace kiln::detail
