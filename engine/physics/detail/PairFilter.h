#pragma once

#include <btBulletDynamicsCommon.h>

namespace kiln::detail {

// Decides which object pairs Bullet examines at all: their layers must collide, two parts of one body
// never pair, a trigger pairs only when one side rides on a body, and two solids only when one of them is a
// dynamic body. So static-static and kinematic-static pairs cost nothing and are never reported.
class PairFilter : public btOverlapFilterCallback {
public:
    bool needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const override;
};

}  // namespace kiln::detail
