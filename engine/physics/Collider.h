#pragma once

#include "engine/core/Component.h"
#include "engine/physics/ColliderGeometry.h"
#include "engine/physics/PhysicsMaterial.h"

namespace kiln {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderRecord;
class BulletScene;
}  // namespace detail

// Base of the shapes that take part in physics. While enabled on an active object it is in the physics
// world: it blocks rays, touches other colliders and, as a trigger, reports what enters it. It moves with
// the nearest Rigidbody on its object or an ancestor; without one it is static and follows its transform.
class Collider : public Component {
public:
    Collider() = default;
    ~Collider() override;

    bool isTrigger() const { return trigger_; }
    void SetTrigger(bool trigger);
    const PhysicsMaterial& material() const { return material_; }
    void SetMaterial(PhysicsMaterial material);

    // The nearest enabled Rigidbody on this object or an ancestor, or null.
    Rigidbody* attachedRigidbody() const;
    // In a physics world now (enabled, on an active object, with a PhysicsWorld installed).
    bool inWorld() const { return record_ != nullptr; }

    virtual ColliderGeometry geometry() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

protected:
    // Subclasses call this whenever a value that geometry() reads changes.
    void GeometryChanged();

private:
    friend class PhysicsWorld;
    friend class detail::BulletScene;

    PhysicsWorld* world_ = nullptr;
    detail::ColliderRecord* record_ = nullptr;
    bool trigger_ = false;
    PhysicsMaterial material_;
};

}  // namespace kiln
