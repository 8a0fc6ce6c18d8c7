#pragma once

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/io/JsonRecord.h"

namespace wispdeck {

// A vector of a desk skin: a position in metres or Euler angles in degrees, in the desk's own frame.
struct DeskVec3 {
    float x = 0;
    float y = 0;
    float z = 0;

    glm::vec3 ToVector3() const { return {x, y, z}; }
    // The angles follow the engine's order (z, then x, then y), which the stored skins were authored in.
    glm::quat ToEuler() const;
};
KILN_RECORD(DeskVec3, x, y, z);

}  // namespace wispdeck
