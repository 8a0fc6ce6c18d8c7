/*
 * Finds a body's mass centre from the geometry of its colliders, as if all had the same density.
 * AutomaticCenterOfMass walks the colliders below the body, SolidOf turns each one into a volume
 * and a scaled centre, and RelativePose carries that centre into the body's frame. The centres are
 * then averaged by volume, or equally when there is no volume to weigh by.
 */
#include "engine/physics/detail/MassCentre.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Pose.h"

namespace kiln::detail {

namespace {

struct Solid {
    float volume = 0;
    glm::vec3 centre{0, 0, 0};  // in the collider object's unscaled frame
};

float MaxAbs(glm::vec3 v) {
    return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)});
}

Solid SolidOf(const ColliderGeometry& geometry, glm::vec3 scale) {
    const float pi = std::numbers::pi_v<float>;
    Solid solid;
    solid.centre = geometry.center * scale;
    switch (geometry.kind) {
        case ColliderGeometry::Kind::Box: {
            const glm::vec3 size = glm::abs(geometry.size * scale);
            solid.volume = size.x * size.y * size.z;
            break;
        }
        case ColliderGeometry::Kind::Sphere: {
            // The largest scale axis sets the radius, so the sphere stays round: radius 0.5 under
            // scale (1, 2, 3) counts as 1.5.
            const float r = std::fabs(geometry.radius) * MaxAbs(scale);
            solid.volume = 4.0f / 3.0f * pi * r * r * r;
            break;
        }
        case ColliderGeometry::Kind::Capsule: {
            const int axis = std::clamp(geometry.direction, 0, 2);
            glm::vec3 across = glm::abs(scale);
            across[axis] = 0;
            const float r = std::fabs(geometry.radius) * MaxAbs(across);
            // The height includes both caps: height 2 with radius 0.5 leaves a cylinder of length
            // 1, and a height below the diameter leaves a plain sphere.
            const float length = std::max(std::fabs(geometry.height * scale[axis]) - 2 * r, 0.0f);
            solid.volume = pi * r * r * length + 4.0f / 3.0f * pi * r * r * r;
            break;
        }
        case ColliderGeometry::Kind::ConvexMesh:
        case ColliderGeometry::Kind::TriangleMesh: {
            // Without vertices low and high would keep their extreme starting values. The zero
            // volume returned instead adds no weight, but the collider still counts in the plain
            // average.
            if (geometry.vertices == nullptr || geometry.vertices->empty()) {
                return {};
            }
            glm::vec3 low(std::numeric_limits<float>::max());
            glm::vec3 high(std::numeric_limits<float>::lowest());
            for (glm::vec3 v : *geometry.vertices) {
                low = glm::min(low, v * scale);
                high = glm::max(high, v * scale);
            }
            const glm::vec3 size = high - low;
            solid.volume = size.x * size.y * size.z;
            solid.centre = (low + high) * 0.5f;
            break;
        }
    }
    return solid;
}

}  // namespace

glm::vec3 AutomaticCenterOfMass(const Rigidbody& body) {
    float total = 0;
    glm::vec3 weighted(0, 0, 0);
    glm::vec3 plain(0, 0, 0);
    int count = 0;
    for (Collider* collider : body.gameObject().GetComponentsInChildren<Collider>()) {
        if (!collider->enabled() || collider->isTrigger() || collider->attachedRigidbody() != &body) {
            continue;
        }
        const Solid solid = SolidOf(collider->geometry(), collider->transform().lossyScale());
        const glm::vec3 centre = RelativePose(body.transform(), collider->transform()).Apply(solid.centre);
        // One infinite or NaN value would spoil the whole sum, so such a collider is left out.
        if (!std::isfinite(solid.volume) || !std::isfinite(centre.x + centre.y + centre.z)) {
            continue;
        }
        weighted += solid.volume * centre;
        total += solid.volume;
        plain += centre;
        ++count;
    }
    // Volumes 1 and 3 at x = 0 and x = 4 give 12 / 4 = 3. Flat shapes can total 0, which must not
    // become a divisor.
    if (total > 0) {
        return weighted / total;
    }
    return count > 0 ? plain / static_cast<float>(count) : glm::vec3(0, 0, 0);
}

}  // namespace kiln::detail
