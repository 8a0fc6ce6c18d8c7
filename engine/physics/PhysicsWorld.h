#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Service.h"
#include "engine/physics/RaycastHit.h"

namespace kiln {

class Collider;
class Engine;
class Rigidbody;
namespace detail {
class BulletScene;
}

// The physics of one Engine, on Bullet. Each fixed step pushes every transform written since the last
// step, advances the simulation by exactly one step of the fixed time, writes dynamic bodies back, then
// delivers contact and trigger callbacks to every component of the objects involved (and to a body's own
// object for its child colliders). Install it with engine.Install(std::make_unique<PhysicsWorld>(engine)).
class PhysicsWorld : public Service {
public:
    // A maxDistance without limit.
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();
    // How far an unlimited ray reaches.
    static constexpr float kUnlimitedDistance = 10000.0f;
    // Two solid colliders closer than this count as touching.
    static constexpr float kContactOffset = 0.01f;

    explicit PhysicsWorld(Engine& engine);
    ServiceOrder order() const override { return ServiceOrder::Physics; }
    ~PhysicsWorld() override;

    void FixedStep(float step) override;

    glm::vec3 gravity() const;
    void SetGravity(glm::vec3 gravity);

    // Pushes transform and shape changes into the simulation now. Queries do this themselves.
    void SyncTransforms();

    // The nearest hit along the ray within maxDistance (infinity casts kUnlimitedDistance) on the layers
    // of layerMask (none given: the layer table's default ray mask). Trigger colliders are hit; a collider
    // the ray starts inside is not, and triangle surfaces only from their front. A zero or non-finite
    // direction, or a negative or NaN distance, is a miss.
    bool Raycast(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                 std::optional<std::uint32_t> layerMask = std::nullopt, RaycastHit* hit = nullptr);
    // One hit for each collider the ray meets (its nearest), nearest first.
    std::vector<RaycastHit> RaycastAll(glm::vec3 origin, glm::vec3 direction, float maxDistance = kUnlimited,
                                       std::optional<std::uint32_t> layerMask = std::nullopt);
    // A ray from start to end; start == end is a miss.
    bool Linecast(glm::vec3 start, glm::vec3 end, std::optional<std::uint32_t> layerMask = std::nullopt,
                  RaycastHit* hit = nullptr);

private:
    friend class Collider;
    friend class Rigidbody;

    // `report`: pairs the collider was part of end with exits at the next step (false while it is freed).
    void Add(Collider& collider);
    void Remove(Collider& collider, bool report = true);
    void Changed(Collider& collider);
    void Add(Rigidbody& body);
    void Remove(Rigidbody& body);
    // `structural`: mass, kind or centre of mass, which rebuild the body.
    void Changed(Rigidbody& body, bool structural);

    std::vector<RaycastHit> Cast(glm::vec3 origin, glm::vec3 direction, float maxDistance,
                                 std::optional<std::uint32_t> layerMask, bool all);

    Engine& engine_;
    std::unique_ptr<detail::BulletScene> scene_;
};

}  // namespace kiln
