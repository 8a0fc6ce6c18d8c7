/*
 * Treats the three stored numbers as Euler angles and builds a quaternion.
 */
#include "scene/DeskVec3.h"

#include "engine/math/Rotation.h"

namespace wispdeck {

glm::quat DeskVec3::ToEuler() const {
    return kiln::QuaternionFromEuler({x, y, z});
}

}  // namespace wispdeck
