/*
 * Checks when resting bodies fall asleep, what wakes them, and that listeners keep getting their
 * contact events meanwhile. Most tests let a scene settle through SleepWithin, then act on it and
 * step on, clearing the recorders in between where only later events count. Expected events are
 * compared raw or through Count, because a folded list could not show a missed stay. The last test
 * does without the fixture: it runs a whole simulation twice in fresh engines and compares the
 * recorded states bit for bit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>

#include "tests/engine/physics/PhysicsFixture.h"

namespace kiln::testing {
namespace {

class SleepTest : public PhysicsTest {
protected:
    ContactRecorder& Record(GameObject& object) { return object.AddComponent<ContactRecorder>(); }

    // Steps until the body sleeps, at most `limit` steps; false if it never did.
    bool SleepWithin(const Rigidbody& body, int limit = 300) {
        // The state is tested before each step, so a body already asleep costs no step and the
        // scene does not move on needlessly. The default limit of 300 steps is 6 s of simulated
        // time.
        for (int i = 0; i < limit && !body.isSleeping(); ++i) {
            Step();
        }
        return body.isSleeping();
    }

    static long Count(const ContactRecorder& recorder, const std::string& event) {
        return std::count(recorder.events.begin(), recorder.events.end(), event);
    }
};

TEST_F(SleepTest, ARestingBodySleepsYetEveryStepStillReportsItsStays) {
    GameObject& floor = MeshFloor();
    GameObject& volume = Trigger("Volume", {0, 0, 0}, 2);
    // Half of 0.5 is 0.25, so the box starts exactly on the floor and has no fall to recover from.
    // It also lies inside the volume, so two kinds of stay are due at each step.
    GameObject& box = Body("Box", {0, 0.25f, 0}, glm::vec3(0.5f));
    auto& body = *box.GetComponent<Rigidbody>();
    ContactRecorder& onBox = Record(box);
    ContactRecorder& onFloor = Record(floor);
    ContactRecorder& onVolume = Record(volume);
    Step(20);
    EXPECT_FALSE(body.isSleeping()) << "it has not rested long enough";
    ASSERT_TRUE(SleepWithin(body));
    EXPECT_EQ(body.velocity(), glm::vec3(0));
    onBox.events.clear();
    onBox.collisions.clear();
    onFloor.events.clear();
    onVolume.events.clear();
    const std::uint64_t version = box.transform().version();

    Step(50);
    EXPECT_TRUE(body.isSleeping());
    // Two stays per step, one for the floor and one for the volume: 50 * 2 = 100. Together with
    // the two counts below this leaves no room for an exit or a second enter.
    EXPECT_EQ(onBox.events.size(), 100u) << "nothing but stays";
    EXPECT_EQ(Count(onBox, "collision stay Floor"), 50);
    EXPECT_EQ(Count(onBox, "trigger stay Volume"), 50);
    EXPECT_EQ(onFloor.events, std::vector<std::string>(50, "collision stay Box"));
    EXPECT_EQ(onVolume.events, std::vector<std::string>(50, "trigger stay Box"));
    ASSERT_FALSE(onBox.collisions.empty());
    const Collision& stay = onBox.collisions.back();
    EXPECT_GE(stay.contactCount(), 3u) << "it still lies on its face";
    EXPECT_NEAR(stay.GetContact(0).normal.y, 1.0f, 1e-3f);
    EXPECT_GT(stay.impulse().y, 0.0f) << "the floor still carries it";
    EXPECT_EQ(box.transform().version(), version) << "a sleeping body's transform is left alone";
}

// A trigger on a body is an object of its own, resting and waking with the body.
TEST_F(SleepTest, ATriggerOnASleepingBodyKeepsReportingAndHearsWhatComesIntoIt) {
    MeshFloor();
    GameObject& box = Body("Box", {0, 0.25f, 0}, glm::vec3(0.5f));
    GameObject& sensor = engine().CreateObject("Sensor");
    sensor.transform().SetParent(&box.transform());
    sensor.transform().SetLocalPosition(glm::vec3(0));
    // Radius 1 around the box's centre at y = 0.25. The post's nearest point is about 0.72 away
    // and so inside the sphere, but its near side at x = 0.7 is well clear of the box's side at
    // 0.25, so the sensor meets it and the box does not.
    auto& sphere = sensor.AddComponent<SphereCollider>();
    sphere.SetRadius(1);
    sphere.SetTrigger(true);
    GameObject& post = Box("Post", {0.8f, 0.5f, 0}, glm::vec3(0.2f));
    GameObject& wall = Box("Wall", {5, 0.5f, 0}, glm::vec3(0.2f));
    ContactRecorder& onPost = Record(post);
    ContactRecorder& onBox = Record(box);
    auto& body = *box.GetComponent<Rigidbody>();
    ASSERT_TRUE(SleepWithin(body));
    onPost.events.clear();
    Step(10);
    EXPECT_EQ(onPost.events, std::vector<std::string>(10, "trigger stay Sensor"));
    EXPECT_TRUE(body.isSleeping());

    wall.transform().SetPosition({0, 0.5f, 0.8f});
    Step();
    EXPECT_EQ(Count(onBox, "trigger enter Wall"), 1);
    EXPECT_FALSE(body.isSleeping());
}

// A new layer makes the body's pairs anew, which only a contact test fills again.
TEST_F(SleepTest, ASleepingBodyMovedToAnotherLayerThatStillCollidesKeepsItsStays) {
    engine().layers().SetName(8, "Props");
    GameObject& floor = MeshFloor();
    GameObject& box = Body("Box", {0, 0.25f, 0}, glm::vec3(0.5f));
    ContactRecorder& onFloor = Record(floor);
    ASSERT_TRUE(SleepWithin(*box.GetComponent<Rigidbody>()));
    onFloor.events.clear();
    // Layer 8 only got a name, so it still collides with the floor's layer. The list must hold
    // exactly three stays: an exit and enter around the change, or a step without contacts, would
    // show.
    box.SetLayer(8);
    Step(3);
    EXPECT_EQ(onFloor.events, std::vector<std::string>(3, "collision stay Box"));
}

// Each case lets a box rest on its own patch of floor until it sleeps, does one thing, and steps a little.
TEST_F(SleepTest, WhatWakesASleepingBodyAndWhatLeavesItAsleep) {
    struct Scene {
        Engine& engine;
        PhysicsWorld& physics;
        GameObject& ground;
        GameObject& box;
        Rigidbody& body;
        GameObject* other = nullptr;
    };
    // setUp runs before the box falls asleep and act after it, so preparations that would
    // themselves wake the box belong in setUp. An empty std::function tests false and is skipped.
    struct Case {
        const char* what;
        std::function<void(Scene&)> act;
        bool wakes;
        int steps = 2;
        std::function<void(Scene&)> setUp = nullptr;
        const char* heard = nullptr;  // an event the box's recorder must have
    };
    const auto trigger = [](Scene& scene, glm::vec3 at) -> GameObject& {
        GameObject& volume = scene.engine.CreateObject("Volume");
        volume.transform().SetPosition(at);
        auto& sphere = volume.AddComponent<SphereCollider>();
        sphere.SetTrigger(true);
        return volume;
    };
    const auto offset = [](Scene& scene, glm::vec3 by) { return scene.box.transform().position() + by; };
    const Case cases[] = {
        {"another body lands on it",
         [&](Scene& s) {
             // The drop's underside starts 0.85 above the box's centre and the box's top is at
             // 0.25, a gap of 0.6 m. Falling that far takes about 0.35 s or 18 steps, hence 30
             // steps instead of the default 2.
             GameObject& drop = s.engine.CreateObject("Drop");
             drop.transform().SetPosition(offset(s, {0, 1, 0}));
             drop.AddComponent<BoxCollider>().SetSize(glm::vec3(0.3f));
             drop.AddComponent<Rigidbody>();
         },
         true, 30},
        {"a force",
         [](Scene& s) {
             s.body.AddForce({0, 0, 100});
         },
         true},
        {"an impulse",
         [](Scene& s) {
             s.body.AddForce({0, 0, 2}, ForceMode::Impulse);
         },
         true},
        {"a torque",
         [](Scene& s) {
             s.body.AddTorque({0, 20, 0});
         },
         true},
        {"a velocity",
         [](Scene& s) {
             s.body.SetVelocity({0, 0, 1});
         },
         true},
        {"an angular velocity",
         [](Scene& s) {
             s.body.SetAngularVelocity({0, 2, 0});
         },
         true},
        {"a teleport",
         [&](Scene& s) {
             s.box.transform().SetPosition(offset(s, {0, 1, 0}));
         },
         true},
        {"a MovePosition",
         [&](Scene& s) {
             s.body.MovePosition(offset(s, {0, 1, 0}));
         },
         true},
        {"its collider grows",
         [](Scene& s) {
             s.box.GetComponent<BoxCollider>()->SetSize({0.6f, 0.5f, 0.6f});
         },
         true},
        {"the floor under it moves away",
         [&](Scene& s) {
             s.ground.transform().SetPosition(s.ground.transform().position() - glm::vec3(0, 1, 0));
         },
         true},
        {"the floor under it goes",
         [](Scene& s) { s.ground.GetComponent<MeshCollider>()->SetEnabled(false); }, true},
        {"the floor under it is remeshed",
         [](Scene& s) {
             std::vector<glm::vec3> vertices;
             std::vector<std::uint32_t> triangles;
             // The new mesh lies half a metre lower in the ground's own space, so the box loses
             // its support. Grid is static, so the lambda can call it without a capture.
             Grid(4, 4, -0.5f, vertices, triangles);
             s.ground.GetComponent<MeshCollider>()->SetMesh(vertices, triangles);
         },
         true},
        {"a wall appears where it lies",
         [&](Scene& s) {
             GameObject& wall = s.engine.CreateObject("Wall");
             // The box's side is 0.25 from its centre, so a wall centred at 0.4 overlaps it once
             // its half width is above 0.15.
             wall.transform().SetPosition(offset(s, {0.4f, 0, 0}));
             wall.AddComponent<BoxCollider>();
         },
         true},
        {"the body under it goes", [](Scene& s) { s.engine.Destroy(*s.other); }, true, 3,
         [&](Scene& s) {
             // Under takes the box's place first and the box is then raised by 0.5, its own
             // height, so the two lie face to face. The other order would read the raised
             // position. The destroy takes effect only after the fixed step of its frame, so this
             // case gets three steps instead of two.
             s.other = &s.engine.CreateObject("Under");
             s.other->transform().SetPosition(s.box.transform().position());
             s.other->AddComponent<BoxCollider>().SetSize(glm::vec3(0.5f));
             s.other->AddComponent<Rigidbody>();
             s.box.transform().SetPosition(offset(s, {0, 0.5f, 0}));
         }},
        {"a static trigger is moved over it",
         [&](Scene& s) { s.other->transform().SetPosition(s.box.transform().position()); }, true, 2,
         [&](Scene& s) {
             s.other = &trigger(s, offset(s, {0, 0, 3}));
         },
         "trigger enter Volume"},
        {"a kinematic trigger is moved over it",
         [&](Scene& s) { s.other->GetComponent<Rigidbody>()->MovePosition(s.box.transform().position()); },
         true, 2,
         [&](Scene& s) {
             s.other = &trigger(s, offset(s, {0, 0, 3}));
             s.other->AddComponent<Rigidbody>().SetKinematic(true);
         },
         "trigger enter Volume"},
        {"a zero velocity", [](Scene& s) { s.body.SetVelocity(glm::vec3(0)); }, false},
        {"a ray",
         [&](Scene& s) {
             s.physics.Raycast(offset(s, {0, 2, 0}), {0, -1, 0});
         },
         false},
        {"a body falls past it",
         [&](Scene& s) {
             GameObject& drop = s.engine.CreateObject("Drop");
             // The ground is 4 wide and ends 2 from the box's centre, so at 3 the sphere finds no
             // floor and keeps falling without touching anything.
             drop.transform().SetPosition(offset(s, {0, 1, 3}));
             drop.AddComponent<SphereCollider>().SetRadius(0.2f);
             drop.AddComponent<Rigidbody>();
         },
         false, 20},
        {"a wall moves further off",
         [](Scene& s) {
             s.other->transform().SetPosition(s.other->transform().position() + glm::vec3(0, 0, 1));
         },
         false, 2,
         [&](Scene& s) {
             s.other = &s.engine.CreateObject("Wall");
             s.other->transform().SetPosition(offset(s, {0, 0, 2}));
             s.other->AddComponent<BoxCollider>();
         }},
    };
    float x = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Patches 4 wide at every 10 leave 6 m between them, so the cases do not disturb each
        // other although earlier objects remain.
        x += 10;
        GameObject& ground = MeshFloor("Ground", 4, 4);
        ground.transform().SetPosition({x, 0, 0});
        GameObject& box = Body("Box", {x, 0.25f, 0}, glm::vec3(0.5f));
        Scene scene{engine(), physics(), ground, box, *box.GetComponent<Rigidbody>()};
        if (c.setUp) {
            c.setUp(scene);
        }
        ContactRecorder& onBox = Record(box);
        ASSERT_TRUE(SleepWithin(scene.body));
        const glm::vec3 position = box.transform().position();
        const glm::quat rotation = box.transform().rotation();
        c.act(scene);
        Step(c.steps);
        EXPECT_EQ(!scene.body.isSleeping(), c.wakes);
        const bool moved = box.transform().position() != position || box.transform().rotation() != rotation;
        // A trigger wakes the box without pushing it, so those cases are judged by their one event
        // and not by movement.
        if (c.heard != nullptr) {
            EXPECT_EQ(Count(onBox, c.heard), 1);
        } else {
            EXPECT_EQ(moved, c.wakes) << "awake, it moves again; asleep, it stays where it was";
        }
    }
}

TEST_F(SleepTest, ChangingGravityWakesTheBodiesThatUseIt) {
    MeshFloor();
    auto& falling = *Body("Falling", {0, 0.25f, 0}, glm::vec3(0.5f)).GetComponent<Rigidbody>();
    auto& floating = *Body("Floating", {3, 0.25f, 0}, glm::vec3(0.5f)).GetComponent<Rigidbody>();
    // Without gravity the body hovers in place and falls asleep too, but a change of gravity
    // cannot alter its motion, so it must sleep on.
    floating.SetUseGravity(false);
    ASSERT_TRUE(SleepWithin(falling));
    ASSERT_TRUE(SleepWithin(floating));
    physics().SetGravity({0, -9.81f, 3});
    Step();
    EXPECT_FALSE(falling.isSleeping());
    EXPECT_TRUE(floating.isSleeping());
}

TEST_F(SleepTest, KinematicBodiesNeverSleep) {
    MeshFloor();
    GameObject& platform = Body("Platform", {0, 1, 0});
    platform.GetComponent<Rigidbody>()->SetKinematic(true);
    Step(200);
    EXPECT_FALSE(platform.GetComponent<Rigidbody>()->isSleeping());
}

// Bodies falling on each other, coming to rest, sleeping and woken by one more: the same bits in two runs.
TEST(SleepDeterminism, SleepingAndWakingGiveTheSameBitsInTwoRuns) {
    auto run = [] {
        Engine engine;
        engine.log().SetConsole(false);
        engine.Install(std::make_unique<PhysicsWorld>(engine));
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> triangles;
        PhysicsTest::Grid(16, 20, 0, vertices, triangles);
        engine.CreateObject("Floor").AddComponent<MeshCollider>().SetMesh(vertices, triangles);
        std::vector<Rigidbody*> bodies;
        for (int i = 0; i < 8; ++i) {
            GameObject& box = engine.CreateObject("Box");
            const auto at = static_cast<float>(i);
            // Four columns by two rows, 1.2 apart, each box higher and more tilted than the one
            // before. For i = 5: x = 1.2, z = 1.2 (the integer division 5 / 4 gives 1), y = 0.5 +
            // 1.5 = 2.0, with Euler angles 25 and 55.
            box.transform().SetPosition(
                {1.2f * static_cast<float>(i % 4), 0.5f + 0.3f * at, 1.2f * static_cast<float>(i / 4)});
            box.transform().SetEulerAngles({5.0f * at, 11.0f * at, 0});
            box.AddComponent<BoxCollider>().SetSize({0.8f, 0.5f, 0.6f});
            bodies.push_back(&box.AddComponent<Rigidbody>());
        }
        std::vector<float> state;
        int asleep = 0;
        bool woke = false;
        for (int frame = 0; frame < 600; ++frame) {
            // Frame 400 is 8 s in, when the boxes have had time to settle. The drop at x = 1.3, z
            // = 0.1 comes down close to bodies[1], which started at 1.2 and 0.
            if (frame == 400) {
                GameObject& drop = engine.CreateObject("Drop");
                drop.transform().SetPosition({1.3f, 3, 0.1f});
                drop.AddComponent<SphereCollider>().SetRadius(0.3f);
                drop.AddComponent<Rigidbody>().SetMass(5);
            }
            engine.Frame(0.02f);
            for (const Rigidbody* body : bodies) {
                const glm::vec3 p = body->transform().position();
                const glm::quat q = body->transform().rotation();
                // Eight floats per body and frame, so one run records 600 * 8 * 8 = 38400. The
                // sleep flag is among them, so a body that falls asleep one frame later in one run
                // fails the comparison as well.
                state.insert(state.end(),
                             {p.x, p.y, p.z, q.w, q.x, q.y, q.z, body->isSleeping() ? 1.0f : 0.0f});
                asleep += frame == 399 && body->isSleeping() ? 1 : 0;
                // Once set it stays set: a single awake frame of bodies[1] from the drop on is
                // enough, even if it sleeps again before the end.
                woke = woke || (frame >= 400 && body == bodies[1] && !body->isSleeping());
            }
        }
        return std::make_tuple(state, asleep, woke);
    };
    const auto [first, asleep, woke] = run();
    const auto [second, again, unused] = run();
    EXPECT_EQ(asleep, 8) << "all slept before the drop";
    EXPECT_TRUE(woke) << "the one it hit woke";
    // memcmp reads first.size() floats from both vectors, so equal length has to be settled before
    // it runs.
    ASSERT_EQ(first.size(), second.size());
    // Compares bytes and not values: 0.0 and -0.0 differ here, while == would call them equal.
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
}

}  // namespace
}  // namespace kiln::testing
