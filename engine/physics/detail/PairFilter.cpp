/*
 * Answers Bullet's broadphase for a pair of proxies. Once the layer masks of both sides accept
 * each other, SideOf reduces each proxy to its body and its trigger and dynamic flags, and
 * needBroadphaseCollision decides from those two summaries. The flags are read through the
 * objects' user pointers at each call, so the records must live as long as their objects are in
 * the broadphase.
 */
#include "engine/physics/detail/PairFilter.h"

#include "engine/physics/Collider.h"
#include "engine/physics/detail/PhysicsRecords.h"

namespace kiln::detail {

namespace {

struct Side {
    const BodyRecord* body = nullptr;
    bool trigger = false;
    bool dynamic = false;
    bool known = false;
};

Side SideOf(const btBroadphaseProxy& proxy) {
    const auto* object = static_cast<const btCollisionObject*>(proxy.m_clientObject);
    Side side;
    if (object == nullptr) {
        return side;
    }
    switch (KindOf(*object)) {
        case EntryKind::Body:
            side.body = static_cast<const BodyRecord*>(object->getUserPointer());
            side.dynamic = true;
            side.known = true;
            break;
        case EntryKind::Collider: {
            const auto* record = static_cast<const ColliderRecord*>(object->getUserPointer());
            side.body = record->body;
            side.trigger = record->collider->isTrigger();
            side.known = true;
            break;
        }
        case EntryKind::None:
            break;
    }
    return side;
}

}  // namespace

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* first, btBroadphaseProxy* second) const {
    if ((first->m_collisionFilterGroup & second->m_collisionFilterMask) == 0 ||
        (second->m_collisionFilterGroup & first->m_collisionFilterMask) == 0) {
        return false;
    }
    const Side a = SideOf(*first);
    const Side b = SideOf(*second);
    if (!a.known || !b.known) {
        return false;
    }
    if (a.body != nullptr && a.body == b.body) {
        return false;
    }
    // Triggers are settled first because their side is never marked dynamic: a trigger on a
    // kinematic body still meets a static collider, while a solid part of that body does not.
    if (a.trigger || b.trigger) {
        return a.body != nullptr || b.body != nullptr;
    }
    return a.dynamic || b.dynamic;
}

}  // namespace kiln::detail
