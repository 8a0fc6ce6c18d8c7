#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kiln {
class Transform;
}

namespace kiln::detail {

// A rigid pose without scale: where a shape or body frame sits.
struct Pose {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};

    glm::vec3 Apply(glm::vec3 point) const { return position + rotation * point; }
    Pose operator*(const Pose& inner) const { return {Apply(inner.position), rotation * inner.rotation}; }
    Pose Inverse() const {
        const glm::quat back = glm::inverse(rotation);
        return {back * -position, back};
    }
    friend bool operator==(const Pose&, const Pose&) = default;
};

Pose WorldPose(const Transform& transform);

// The pose of `part` in the frame of its ancestor `body`, built from the local values in between (and the
// body's own scale), so that it does not change when only the body moves. Falls back to the world poses
// when `body` is no ancestor of `part`.
Pose RelativePose(const Transform& body, const Transform& part);

}  // namespace kiln::detail
