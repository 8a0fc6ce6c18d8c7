#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

namespace kiln {

// A pinhole camera at a pose: the phone's real camera as the session models it. Its matrices are the
// engine camera's (left-handed, looking along +z, vertical field of view), so an engine Camera with the
// same pose, field of view and aspect lines up pixel for pixel with the feed rendered from this.
struct CameraPose {
    glm::vec3 position{0, 0, 0};
    glm::quat rotation{1, 0, 0, 0};
    float fieldOfView = 60;  // vertical, degrees
    float aspect = 0.45f;    // width / height
    float nearPlane = 0.05f;
    float farPlane = 50;

    glm::vec3 forward() const { return rotation * glm::vec3(0, 0, 1); }
    glm::mat4 view() const;
    glm::mat4 projection() const;
    // x and y from 0 to 1 across the image (y up), z the distance along the forward axis.
    glm::vec3 ToViewport(glm::vec3 world) const;
    // Inside the image and between the clip planes, with `margin` of the image width to spare.
    bool Sees(glm::vec3 world, float margin = 0) const;
};

}  // namespace kiln
