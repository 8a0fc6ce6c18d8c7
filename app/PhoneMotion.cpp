/*
 * Turns hand-like motions into new positions and rotations for the simulated phone. The relative
 * moves start from the position or held rotation it has now, so their order matters, while Place
 * sets the whole pose.
 */
#include "app/PhoneMotion.h"

#include <cmath>

#include "engine/input/SimulatedPhone.h"
#include "engine/math/Rotation.h"

namespace wispdeck::PhoneMotion {

void Move(kiln::SimulatedPhone& phone, glm::vec3 offset) {
    phone.SetPosition(phone.position() + offset);
}

void Turn(kiln::SimulatedPhone& phone, float yaw, float pitch) {
    // The left factor turns about the room's axis and the right one about the phone's own.
    // Swapped, the yaw would follow the phone's tilt.
    phone.SetRotation(kiln::AngleAxis(yaw, glm::vec3(0, 1, 0)) * phone.heldRotation() *
                      kiln::AngleAxis(pitch, glm::vec3(1, 0, 0)));
}

void Roll(kiln::SimulatedPhone& phone, float degrees) {
    phone.SetRotation(phone.heldRotation() * kiln::AngleAxis(degrees, glm::vec3(0, 0, 1)));
}

void Place(kiln::SimulatedPhone& phone, glm::vec3 position, float yaw, float pitch) {
    phone.Teleport(position, kiln::QuaternionFromEuler({pitch, yaw, 0}));
}

void Walk(kiln::SimulatedPhone& phone, float forward, float right, float up) {
    glm::vec3 ahead = phone.heldRotation() * glm::vec3(0, 0, 1);
    ahead.y = 0;
    const float length = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    // Looking straight down or up, walk where the top of the phone points.
    if (length < 1e-4f) {
        ahead = phone.heldRotation() * glm::vec3(0, 1, 0);
        ahead.y = 0;
    }
    // Scaling to length 1 makes the step independent of tilt: a view 60 degrees down has a flat
    // length of 0.5, yet a forward of 2 still moves 2.
    const float norm = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
    ahead = norm > 1e-6f ? ahead / norm : glm::vec3(0, 0, 1);
    // Facing (0, 0, 1) gives a side of (1, 0, 0).
    const glm::vec3 side(ahead.z, 0, -ahead.x);
    Move(phone, ahead * forward + side * right + glm::vec3(0, up, 0));
}

}  // namespace wispdeck::PhoneMotion
