/*
 * Drops a pair when Awake is false for both objects and leaves the rest to Bullet's own test.
 */
#include "engine/physics/detail/RestingDispatcher.h"

#include "engine/physics/detail/PhysicsRecords.h"

namespace kiln::detail {

bool RestingDispatcher::needsCollision(const btCollisionObject* first, const btCollisionObject* second) {
    if (!Awake(*first) && !Awake(*second)) {
        return false;
    }
    return btCollisionDispatcher::needsCollision(first, second);
}

}  // namespace kiln::detail
