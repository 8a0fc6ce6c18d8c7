#pragma once

#include <btBulletDynamicsCommon.h>

namespace kiln::detail {

// Bullet's dispatcher, except that a trigger riding on a dynamic body rests with its body: Bullet tests no
// pair of two resting objects, and a riding trigger is an object of its own that Bullet would keep awake,
// testing it against every triangle under a sleeping body each step. Its contacts are kept, as a sleeping
// body's are.
class RestingDispatcher : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;

    bool needsCollision(const btCollisionObject* first, const btCollisionObject* second) override;
};

}  // namespace kiln::detail
