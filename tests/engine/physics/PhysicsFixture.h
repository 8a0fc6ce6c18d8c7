#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {

// Writes down every physics callback its object receives, as "<kind> <other object's name>".
class ContactRecorder : public Component {
public:
    std::vector<std::string> events;
    std::vector<Collision> collisions;         // enters and stays, in order
    std::vector<std::string>* copy = nullptr;  // a list that outlives the recorder, when set

    void OnCollisionEnter(const Collision& c) override { Note("collision enter", c); }
    void OnCollisionStay(const Collision& c) override { Note("collision stay", c); }
    void OnCollisionExit(const Collision& c) override { Note("collision exit", c); }
    void OnTriggerEnter(Collider& other) override { Add("trigger enter " + other.gameObject().name()); }
    void OnTriggerStay(Collider& other) override { Add("trigger stay " + other.gameObject().name()); }
    void OnTriggerExit(Collider& other) override { Add("trigger exit " + other.gameObject().name()); }

    // The events with each run of equal ones folded into one, e.g. {"trigger enter A", "trigger stay A"}.
    std::vector<std::string> Runs() const {
        std::vector<std::string> runs;
        for (const std::string& event : events) {
            if (runs.empty() || runs.back() != event) {
                runs.push_back(event);
            }
        }
        return runs;
    }

private:
    void Add(std::string event) {
        if (copy != nullptr) {
            copy->push_back(event);
        }
        events.push_back(std::move(event));
    }
    void Note(const char* kind, const Collision& c) {
        Add(std::string(kind) + " " + c.gameObject().name());
        if (c.contactCount() > 0) {
            collisions.push_back(c);
        }
    }
};

// A real Bullet world on the test's Engine; every frame of 0.02 s is exactly one fixed step.
class PhysicsTest : public KilnTest {
public:
    static constexpr float kStep = 0.02f;

    // A flat square of triangles at height y, facing up, `cells` by `cells` quads across `size` metres.
    static void Grid(int cells, float size, float y, std::vector<glm::vec3>& vertices,
                     std::vector<std::uint32_t>& triangles);

protected:
    PhysicsTest() : physics_(engine().Install(std::make_unique<PhysicsWorld>(engine()))) {}

    PhysicsWorld& physics() { return physics_; }
    void Step(int count = 1) { RunFrames(count, kStep); }

    GameObject& MeshFloor(const char* name = "Floor", int cells = 4, float size = 20.0f, float y = 0.0f) {
        GameObject& floor = engine().CreateObject(name);
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> triangles;
        Grid(cells, size, y, vertices, triangles);
        floor.AddComponent<MeshCollider>().SetMesh(std::move(vertices), std::move(triangles));
        return floor;
    }

    GameObject& Box(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
        GameObject& box = engine().CreateObject(name);
        box.transform().SetPosition(position);
        box.AddComponent<BoxCollider>().SetSize(size);
        return box;
    }

    GameObject& Body(const char* name, glm::vec3 position, glm::vec3 size = glm::vec3(1)) {
        GameObject& box = Box(name, position, size);
        box.AddComponent<Rigidbody>();
        return box;
    }

    GameObject& Trigger(const char* name, glm::vec3 position, float radius) {
        GameObject& volume = engine().CreateObject(name);
        volume.transform().SetPosition(position);
        auto& sphere = volume.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetTrigger(true);
        return volume;
    }

private:
    PhysicsWorld& physics_;
};

inline void PhysicsTest::Grid(int cells, float size, float y, std::vector<glm::vec3>& vertices,
                              std::vector<std::uint32_t>& triangles) {
    vertices.clear();
    triangles.clear();
    const float cell = size / static_cast<float>(cells);
    for (int z = 0; z <= cells; ++z) {
        for (int x = 0; x <= cells; ++x) {
            vertices.emplace_back(-size / 2 + cell * static_cast<float>(x), y,
                                  -size / 2 + cell * static_cast<float>(z));
        }
    }
    const auto row = static_cast<std::uint32_t>(cells + 1);
    for (std::uint32_t z = 0; z < static_cast<std::uint32_t>(cells); ++z) {
        for (std::uint32_t x = 0; x < static_cast<std::uint32_t>(cells); ++x) {
            const std::uint32_t a = z * row + x;
            // Seen from above, a -> a+row -> a+1 runs clockwise, so the front faces up.
            triangles.insert(triangles.end(), {a, a + row, a + 1, a + 1, a + row, a + row + 1});
        }
    }
}

}  // namespace kiln::testing
