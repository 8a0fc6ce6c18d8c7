/*
 * Reports a geometry of size zero, overriding whatever size ColliderGeometry starts with.
 */
#include "engine/physics/detail/DepartedCollider.h"

namespace kiln::detail {

ColliderGeometry DepartedCollider::geometry() const {
    ColliderGeometry geometry;
    geometry.size = glm::vec3(0, 0, 0);
    return geometry;
}

}  // namespace kiln::detail
