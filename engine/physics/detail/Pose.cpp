/*
 * Reads poses from transforms, either in the world or relative to a body. RelativePose climbs from
 * the part to the body, gathering positions and scales in a matrix but rotation in a separate
 * quaternion, because scale would distort a rotation taken from the matrix.
 */
#include "engine/physics/detail/Pose.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/mat4x4.hpp>

#include "engine/core/Transform.h"

namespace kiln::detail {

Pose WorldPose(const Transform& transform) {
    return {transform.position(), transform.rotation()};
}

Pose RelativePose(const Transform& body, const Transform& part) {
    if (&part == &body) {
        return {};
    }
    if (!part.IsChildOf(body)) {
        return WorldPose(body).Inverse() * WorldPose(part);
    }
    glm::mat4 chain(1.0f);
    glm::quat rotation(1, 0, 0, 0);
    for (const Transform* at = &part; at != &body; at = at->parent()) {
        const glm::mat4 local = glm::translate(glm::mat4(1.0f), at->localPosition()) *
                                glm::mat4_cast(at->localRotation()) *
                                glm::scale(glm::mat4(1.0f), at->localScale());
        chain = local * chain;
        rotation = at->localRotation() * rotation;
    }
    // Only the body's scale enters, not its position or rotation: a part at local x = 1 under
    // scale 2 lands at 2.
    chain = glm::scale(glm::mat4(1.0f), body.lossyScale()) * chain;
    return {glm::vec3(chain[3]), glm::normalize(rotation)};
}

}  // namespace kiln::detail
