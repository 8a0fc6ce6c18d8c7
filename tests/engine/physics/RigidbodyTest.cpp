/*
 * Runs small scenes through fixed steps and compares the resulting positions and velocities with
 * values worked out by hand. A typical test adds colliders and a Rigidbody, sets the body up,
 * calls Step() and reads the outcome from the transform and the body. Forces and transform writes
 * made between steps take effect in the next one, so the order of writes and Step() calls is part
 * of what is tested. The determinism test uses no fixture: it builds its own engines, so that two
 * runs share no world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>

#include <glm/geometric.hpp>

#include "engine/math/Rotation.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace kiln::testing {
namespace {

using RigidbodyTest = PhysicsTest;

TEST_F(RigidbodyTest, BoxDroppedOnATriangleFloorComesToRestOnIt) {
    MeshFloor();
    GameObject& box = Body("Box", {0.3f, 2.0f, -0.2f});
    box.transform().SetEulerAngles({0, 30, 0});
    // 150 steps are 3 seconds, enough for the fall and for the box to settle. The centre then
    // rests half an edge, 0.5, above the floor, and the turn about y must not have tipped it.
    Step(150);
    auto& body = *box.GetComponent<Rigidbody>();
    EXPECT_NEAR(box.transform().position().y, 0.5f, 0.02f);
    EXPECT_NEAR(box.transform().position().x, 0.3f, 0.02f);
    EXPECT_LT(glm::length(body.velocity()), 0.01f);
    EXPECT_LT(glm::length(body.angularVelocity()), 0.01f);
    EXPECT_NEAR(glm::dot(box.transform().up(), glm::vec3(0, 1, 0)), 1.0f, 1e-3f);
}

TEST_F(RigidbodyTest, BoxRestsOnAHugeFlatBoxFloor) {
    // The substitute floor without AR meshing is a box 100 km wide and 1 m thick.
    Box("SimpleFloor", {0, -0.5f, 0}, {100000, 1, 100000});
    // The floor's top is at y 0, so a 0.2 cube rests with its centre at 0.1. The test guards
    // against contacts losing precision on a very large shape.
    GameObject& box = Body("Box", {0, 1, 0}, glm::vec3(0.2f));
    Step(100);
    EXPECT_NEAR(box.transform().position().y, 0.1f, 0.01f);
}

TEST_F(RigidbodyTest, ContinuousForceForOneStepChangesVelocityByForceTimesStepOverMass) {
    GameObject& box = Body("Box", {0, 10, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetMass(2.0f);
    body.SetUseGravity(false);
    Step();
    body.AddForce({100, 0, -50});
    EXPECT_EQ(body.velocity(), glm::vec3(0)) << "a force waits for the next fixed step";
    Step();
    // 100 * 0.02 / 2 = 1 along x and -50 * 0.02 / 2 = -0.5 along z. The third step must leave the
    // 1 unchanged.
    EXPECT_NEAR(body.velocity().x, 100 * kStep / 2, 1e-5f);
    EXPECT_NEAR(body.velocity().z, -50 * kStep / 2, 1e-5f);
    Step();
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-5f) << "the force lasted one step only";
}

TEST_F(RigidbodyTest, GravityAddsToAForceOfTheSameStep) {
    GameObject& box = Body("Box", {0, 10, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    Step();
    // The velocity after one step is taken as the base, so only the change of the second step is
    // measured: -9.81 * 0.02 = -0.1962 down, and 10 * 0.02 = 0.2 sideways at the default mass of
    // 1.
    const glm::vec3 before = body.velocity();
    body.AddForce({10, 0, 0});
    Step();
    EXPECT_NEAR(body.velocity().x, 10 * kStep, 1e-5f);
    EXPECT_NEAR(body.velocity().y - before.y, -9.81f * kStep, 1e-4f);
}

TEST_F(RigidbodyTest, ImpulseChangesVelocityByImpulseOverMassAndTorqueImpulseSpinsTheBody) {
    GameObject& box = Body("Box", {0, 10, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetMass(4.0f);
    body.SetUseGravity(false);
    Step();
    body.AddForce({0, 8, 0}, ForceMode::Impulse);
    body.AddTorque({0, 1, 0}, ForceMode::Impulse);
    Step();
    // An impulse is not multiplied by the step length: 8 / 4 = 2.
    EXPECT_NEAR(body.velocity().y, 2.0f, 1e-5f);
    // The exact spin depends on the body's inertia, so the test asks only for a clear turn about y
    // and none about x.
    EXPECT_GT(body.angularVelocity().y, 0.1f);
    EXPECT_NEAR(body.angularVelocity().x, 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, FrozenBodyWithAWrittenVelocityStaysPut) {
    GameObject& box = Body("Box", {1, 5, 2});
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetFrozen(true);
    body.SetVelocity({3, 4, 5});
    body.SetAngularVelocity({1, 1, 1});
    body.AddForce({100, 100, 100});
    body.AddForce({100, 100, 100}, ForceMode::Impulse);
    Step(20);
    // Compared exactly, since a frozen body must not drift even by a rounding error.
    EXPECT_EQ(box.transform().position(), glm::vec3(1, 5, 2));
    EXPECT_EQ(body.velocity(), glm::vec3(0));

    body.SetFrozen(false);
    Step(10);
    // This also shows that nothing written while frozen was saved up: the velocity, force and
    // impulse all pointed up and would have lifted the box during these 10 steps.
    EXPECT_LT(box.transform().position().y, 5.0f) << "free again, it falls";
}

TEST_F(RigidbodyTest, FrozenAndKinematicBodiesFollowAMovingParent) {
    GameObject& holder = engine().CreateObject("Holder");
    GameObject& frozen = Body("Frozen", {0, 0, 0});
    frozen.GetComponent<Rigidbody>()->SetFrozen(true);
    GameObject& kinematic = Body("Kinematic", {3, 0, 0});
    kinematic.GetComponent<Rigidbody>()->SetKinematic(true);
    frozen.transform().SetParent(&holder.transform());
    kinematic.transform().SetParent(&holder.transform());
    Step();
    holder.transform().SetPosition({0, 2, 5});
    // The parent's move reaches the simulation in this step. Neither child falls, so each ends at
    // its old position plus (0, 2, 5).
    Step();
    EXPECT_EQ(frozen.transform().position(), glm::vec3(0, 2, 5));
    EXPECT_EQ(kinematic.transform().position(), glm::vec3(3, 2, 5));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 2, 0}, {0, 0, 1}, 100, std::nullopt, &hit));
    EXPECT_EQ(hit.gameObject, &frozen) << "the simulation moved it too, not only the transform";
    // The frozen box is centred at z 5, so its front face is 4.5 from the origin of the ray.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(RigidbodyTest, WritingADynamicBodysTransformTeleportsItAndKeepsItsVelocity) {
    GameObject& box = Body("Box", {0, 10, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    body.SetUseGravity(false);
    body.SetVelocity({1, 0, 0});
    Step();
    box.transform().SetPosition({50, 20, 0});
    Step();
    // The step starts from the written position and then adds one step of the kept velocity: 50 +
    // 0.02.
    EXPECT_NEAR(box.transform().position().x, 50 + 1 * kStep, 1e-4f);
    EXPECT_NEAR(box.transform().position().y, 20, 1e-4f);
    EXPECT_NEAR(body.velocity().x, 1.0f, 1e-6f);
}

TEST_F(RigidbodyTest, KinematicBodyMovedByMovePositionPushesADynamicOne) {
    MeshFloor();
    GameObject& pusher = Body("Pusher", {-2, 0.5f, 0});
    auto& kinematic = *pusher.GetComponent<Rigidbody>();
    kinematic.SetKinematic(true);
    GameObject& box = Body("Box", {0, 0.5f, 0});
    Step(20);
    // One target is set before each step, 0.04 further on. The pusher's right face starts at -1.5
    // and the box's left face at -0.5, so they touch about halfway. At the end the pusher's face
    // is at 0.5, which puts the centre of the pushed box near 1.
    for (int i = 1; i <= 50; ++i) {
        kinematic.MovePosition({-2 + 0.04f * static_cast<float>(i), 0.5f, 0});
        Step();
    }
    EXPECT_NEAR(pusher.transform().position().x, 0.0f, 1e-5f) << "the transform lands on each target";
    EXPECT_GT(box.transform().position().x, 0.9f);
    // Nothing sets this velocity; it comes from the distance moved per step: 0.04 / 0.02 = 2.
    EXPECT_NEAR(kinematic.velocity().x, 0.04f / kStep, 1e-3f);
}

TEST_F(RigidbodyTest, CentreOfMassIsTheVolumeWeightedCentreUntilSet) {
    GameObject& item = engine().CreateObject("Item");
    item.AddComponent<BoxCollider>().SetCenter({1, 0, 0});
    GameObject& part = engine().CreateObject("Part");
    part.transform().SetParent(&item.transform());
    part.transform().SetLocalPosition({0, 0, 3});
    part.AddComponent<BoxCollider>().SetSize({2, 1, 1});  // twice the volume
    auto& body = item.AddComponent<Rigidbody>();
    const glm::vec3 automatic = body.centerOfMass();
    // The volumes are 1 at (1, 0, 0) and 2 at (0, 0, 3). The weighted centre is x = 1 / 3 and z =
    // 2 * 3 / 3 = 2.
    EXPECT_NEAR(automatic.x, 1.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(automatic.z, 2.0f, 1e-5f);

    body.SetCenterOfMass(automatic + glm::vec3(0, -0.01f, 0));
    EXPECT_NEAR(body.centerOfMass().y, -0.01f, 1e-6f);
    // The object's pose, not the centre's, goes back to the transform.
    body.SetUseGravity(false);
    Step(5);
    EXPECT_NEAR(item.transform().position().y, 0.0f, 1e-5f);
    // Writing back the centre of mass by mistake would show here as an offset of about 2 along z
    // and -0.01 along y.
    EXPECT_NEAR(glm::length(item.transform().position()), 0.0f, 1e-5f);
}

TEST_F(RigidbodyTest, BadValuesAreRefusedWithAnError) {
    GameObject& box = Body("Box", {0, 0, 0});
    auto& body = *box.GetComponent<Rigidbody>();
    // The expected messages are announced before the calls that log them. A refused mass leaves
    // the default 1 in place, and a refused force must not spread NaN into the position.
    ExpectLog(LogKind::Error, "mass -1 is not a positive number");
    ExpectLog(LogKind::Error, "a force that is not finite");
    body.SetMass(-1);
    body.AddForce({std::nanf(""), 0, 0});
    EXPECT_EQ(body.mass(), 1.0f);
    Step();
    EXPECT_TRUE(std::isfinite(box.transform().position().y));
}

TEST_F(RigidbodyTest, TouchingMaterialsBounceByTheAverageOfTheirBounciness) {
    GameObject& floor = Box("Floor", {0, -0.5f, 0}, {10, 1, 10});
    // The second value of each material is the bounciness: 0 for the floor and 1 for the ball,
    // averaging 0.5.
    floor.GetComponent<BoxCollider>()->SetMaterial({0.6f, 0.0f});
    GameObject& ball = engine().CreateObject("Ball");
    ball.transform().SetPosition({0, 2, 0});
    ball.AddComponent<SphereCollider>().SetMaterial({0.6f, 1.0f});
    auto& body = ball.AddComponent<Rigidbody>();
    float fastestDown = 0;
    float fastestUp = 0;
    for (int i = 0; i < 60; ++i) {
        Step();
        fastestDown = std::min(fastestDown, body.velocity().y);
        fastestUp = std::max(fastestUp, body.velocity().y);
    }
    // Bullet's own rule (the product, 0 here) would not bounce at all.
    EXPECT_NEAR(fastestUp / -fastestDown, 0.5f, 0.1f);
}

TEST_F(RigidbodyTest, ContinuousCollisionStopsAFastBodyAtAThinWall) {
    for (bool continuous : {false, true}) {
        SCOPED_TRACE(continuous ? "continuous" : "discrete");
        // Both scenes stay in the same world, so they are placed 20 apart to keep the shots from
        // meeting the other wall.
        const float x = continuous ? 10.0f : -10.0f;
        Box("Wall", {x, 0, 5}, {2, 2, 0.05f});
        GameObject& shot = engine().CreateObject("Shot");
        shot.transform().SetPosition({x, 0, 0});
        shot.AddComponent<SphereCollider>().SetRadius(0.05f);
        auto& body = shot.AddComponent<Rigidbody>();
        body.SetUseGravity(false);
        body.SetContinuousCollision(continuous);
        // 150 * 0.02 is 3 units per step. Without sweeping, the sphere is at z 3 and then at z 6,
        // and never overlaps the wall, which is 0.05 thick at z 5.
        body.SetVelocity({0, 0, 150});
        Step(5);
        if (continuous) {
            EXPECT_LT(shot.transform().position().z, 5.0f);
        } else {
            EXPECT_GT(shot.transform().position().z, 5.0f) << "without sweeping it passes through";
        }
    }
}

TEST_F(RigidbodyTest, ConvexMeshBodyRestsOnTheFloorAndANonConvexOneIsTreatedAsItsHull) {
    MeshFloor();
    const std::vector<glm::vec3> cube{{-0.5f, -0.5f, -0.5f}, {0.5f, -0.5f, -0.5f}, {-0.5f, 0.5f, -0.5f},
                                      {0.5f, 0.5f, -0.5f},   {-0.5f, -0.5f, 0.5f}, {0.5f, -0.5f, 0.5f},
                                      {-0.5f, 0.5f, 0.5f},   {0.5f, 0.5f, 0.5f}};
    for (bool convex : {true, false}) {
        SCOPED_TRACE(convex ? "convex" : "non-convex");
        GameObject& crate = engine().CreateObject("Crate");
        crate.transform().SetPosition({convex ? 3.0f : -3.0f, 2, 0});
        auto& mesh = crate.AddComponent<MeshCollider>();
        mesh.SetConvex(convex);
        // No triangles are given, so both crates get their shape from the eight corners alone.
        mesh.SetMesh(cube, {});
        crate.AddComponent<Rigidbody>();
        Step(100);
        // Bullet keeps a hull's contact margin (1 cm) outside its faces.
        EXPECT_NEAR(crate.transform().position().y, 0.51f, 0.02f);
    }
    // The non-convex crate is the one that causes this message.
    EXPECT_TRUE(Logged("must be convex; its convex hull is used"));
}

// The same scene, built and run in two Engines, must land on the same bits.
TEST(RigidbodyDeterminism, TheSameSceneRunTwiceGivesTheSamePositionsBitForBit) {
    // Builds, runs and reads a complete scene in its own Engine. The result is copied into plain
    // floats because the engine and its objects are gone when the lambda returns.
    auto run = [] {
        Engine engine;
        engine.log().SetConsole(false);
        engine.Install(std::make_unique<PhysicsWorld>(engine));
        GameObject& floor = engine.CreateObject("Floor");
        std::vector<glm::vec3> vertices;
        std::vector<std::uint32_t> triangles;
        PhysicsTest::Grid(8, 20, 0, vertices, triangles);
        floor.AddComponent<MeshCollider>().SetMesh(vertices, triangles);
        std::vector<GameObject*> boxes;
        for (int i = 0; i < 12; ++i) {
            GameObject& box = engine.CreateObject("Box");
            box.transform().SetPosition(
                {0.3f * static_cast<float>(i % 3), 1.0f + 1.1f * static_cast<float>(i), 0});
            box.transform().SetEulerAngles({10.0f * static_cast<float>(i), 7.0f * static_cast<float>(i), 0});
            box.AddComponent<BoxCollider>().SetSize({0.5f, 0.4f, 0.6f});
            // The torque, together with the tilts and staggered x positions, makes the boxes
            // tumble and collide, so a difference in contact order would have a chance to show.
            box.AddComponent<Rigidbody>().AddTorque({0, 0.2f, 0.1f}, ForceMode::Impulse);
            boxes.push_back(&box);
        }
        for (int frame = 0; frame < 200; ++frame) {
            engine.Frame(0.02f);
        }
        std::vector<float> state;
        for (GameObject* box : boxes) {
            const glm::vec3 p = box->transform().position();
            const glm::quat q = box->transform().rotation();
            // Seven floats per box, always in creation order, so the 12 boxes give 84 values.
            state.insert(state.end(), {p.x, p.y, p.z, q.w, q.x, q.y, q.z});
        }
        return state;
    };
    const std::vector<float> first = run();
    const std::vector<float> second = run();
    // memcmp reads first.size() floats from both vectors, so their sizes must match before it
    // runs. Comparing bytes allows no tolerance and even tells 0 from -0.
    ASSERT_EQ(first.size(), second.size());
    EXPECT_EQ(std::memcmp(first.data(), second.data(), first.size() * sizeof(float)), 0);
    EXPECT_LT(first[1], 5.0f) << "the boxes did fall";
}

}  // namespace
}  // namespace kiln::testing
