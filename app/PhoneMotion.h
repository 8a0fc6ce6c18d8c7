#pragma once

#include <glm/vec3.hpp>

namespace kiln {
class SimulatedPhone;
}

namespace wispdeck {

// How a person moves the phone, shared by scripts and the window's keys. Angles in degrees; a positive
// pitch tilts the phone's view down, as the engine's Euler convention has it.
namespace PhoneMotion {

void Move(kiln::SimulatedPhone& phone, glm::vec3 offset);
// Yaw about the room's up, pitch about the phone's own right.
void Turn(kiln::SimulatedPhone& phone, float yaw, float pitch);
// About the phone's own forward.
void Roll(kiln::SimulatedPhone& phone, float degrees);
void Place(kiln::SimulatedPhone& phone, glm::vec3 position, float yaw, float pitch);
// Walking: forward and right along the floor in the direction the phone faces, up along the room's up.
void Walk(kiln::SimulatedPhone& phone, float forward, float right, float up);

}  // namespace PhoneMotion

}  // namespace wispdeck
