#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace kiln {

// A rigid pose: turn by `rotation`, then move by `position`.
struct ArPose {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};

    glm::vec3 Apply(glm::vec3 point) const { return rotation * point + position; }
    // This pose after `first`: Then(first).Apply(p) == Apply(first.Apply(p)).
    ArPose Then(const ArPose& first) const {
        return {rotation * first.position + position, rotation * first.rotation};
    }
    ArPose Inverse() const {
        const glm::quat back = glm::inverse(rotation);
        return {back * -position, back};
    }
    bool identity() const { return position == glm::vec3(0) && rotation == glm::quat(1, 0, 0, 0); }

    friend bool operator==(const ArPose&, const ArPose&) = default;
};

}  // namespace kiln
