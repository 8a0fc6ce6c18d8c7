#pragma once

#include <string_view>

#include <glm/gtc/quaternion.hpp>

namespace kiln {
class Engine;
}

namespace wispdeck {

// Makes a one-shot sound object from its template at the main camera's position (the origin without
// one). An empty name plays nothing.
void PlayOneShot(kiln::Engine& engine, std::string_view templateName, glm::quat rotation);

}  // namespace wispdeck
