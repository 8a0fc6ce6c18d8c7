#pragma once

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

namespace kiln::detail {

struct ColliderRecord;

struct RayCandidate {
    float distance = 0;
    glm::vec3 normal{0, 0, 0};  // world, unit
    ColliderRecord* collider = nullptr;
    int triangle = -1;  // stored triangle of a triangle mesh
};

// One ray through the broadphase. Convex shapes are hit exactly by their own formulas (so a ray that starts
// inside one misses it); triangle meshes go through Bullet's tree with back faces filtered out. Either the
// nearest hit, or the nearest hit on each collider.
class RayQuery : public btBroadphaseRayCallback {
public:
    RayQuery(glm::vec3 origin, glm::vec3 direction, float maxDistance, std::uint32_t layerMask, bool all);

    void Run(btBroadphaseInterface& broadphase);
    bool process(const btBroadphaseProxy* proxy) override;

    // Nearest first; ties go to the collider created first.
    std::vector<RayCandidate> TakeHits();

private:
    void Test(ColliderRecord& collider, const btCollisionObject& object, const btTransform& shapeWorld);
    void Keep(const RayCandidate& candidate);
    float Reach() const;

    glm::vec3 origin_;
    glm::vec3 direction_;
    float maxDistance_;
    std::uint32_t layerMask_;
    bool all_;
    std::vector<RayCandidate> hits_;
};

}  // namespace kiln::detail
