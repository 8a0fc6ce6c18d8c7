#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Ref.h"
#include "engine/physics/Collision.h"
#include "engine/physics/detail/Pose.h"

namespace kiln {
class Collider;
class Component;
class Engine;
class GameObject;
}  // namespace kiln

namespace kiln::detail {

// Turns each step's touching collider pairs into enter, stay and exit callbacks. Pairs are named by the two
// colliders, not by Bullet objects, so rebuilding a shape or a body does not end them.
class ContactTracker {
public:
    explicit ContactTracker(Engine& engine) : engine_(engine) {}

    // One point of this step where `first` and `second` touch, seen from `first`; velocities are from
    // before the step.
    void Add(Collider& first, Collider& second, bool trigger, const ContactPoint& forFirst,
             glm::vec3 impulseOnFirst, glm::vec3 firstVelocity, glm::vec3 secondVelocity);
    // The exits of colliders that left the world since the last step, then this step's exits, enters and
    // stays in the order of the colliders' creation.
    void Deliver();
    // The collider leaves the world: each of its pairs ends with an exit at the next Deliver.
    void Depart(Collider& collider);
    // The collider is being freed without leaving properly (engine teardown): forget its pairs.
    void Forget(const Collider& collider);
    // Whether the last Deliver reported the two as touching.
    bool Touching(const Collider& first, const Collider& second) const;

private:
    using Key = std::pair<std::uint64_t, std::uint64_t>;
    enum class Phase { Enter, Stay, Exit };

    struct Sample {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
        std::vector<ContactPoint> contacts;  // seen from a
        glm::vec3 impulse{0, 0, 0};          // on a
        glm::vec3 velocityA{0, 0, 0};
        glm::vec3 velocityB{0, 0, 0};
    };
    struct Pair {
        Collider* a = nullptr;
        Collider* b = nullptr;
        bool trigger = false;
    };
    struct Event {
        Phase phase;
        Sample sample;
    };
    // What is left of one side of a pair whose collider left the world.
    struct Side {
        Ref<Collider> collider;
        Ref<GameObject> object;
        Ref<GameObject> bodyObject;
        std::string name;
        std::string tag;
        int layer = 0;
        Pose pose;
        bool trigger = false;
        Collider* standIn = nullptr;
    };
    struct Departure {
        Side a;
        Side b;
        bool trigger = false;
    };

    Side Snapshot(Collider& collider) const;
    Collider& Other(Side& side);
    void DeliverDeparture(Departure& departure);
    void DeliverEvent(const Event& event);
    void Send(const std::vector<GameObject*>& receivers, Phase phase, bool trigger, Collider& other,
              const Collision* collision);
    static std::vector<GameObject*> Receivers(const Collider& collider);

    Engine& engine_;
    std::map<Key, Sample> current_;
    std::map<Key, Pair> pairs_;
    std::vector<Departure> departed_;
    std::vector<GameObject*> standIns_;
};

}  // namespace kiln::detail
