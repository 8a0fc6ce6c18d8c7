/*
 * Casts rays and line segments through PhysicsWorld at a fixed row of colliders and checks which
 * object is hit, at what distance, and with which normal and triangle index. SetUp builds the row
 * afresh for each test and keeps pointers to its objects, so a test can move, disable or relayer
 * them without touching the next one. Tests that need other geometry put it away from the row, so
 * that the two do not get in each other's way. Many queries follow a change with no Step() in
 * between, so they rely on a query seeing the scene as it is now, not as the last step left it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/LayerTable.h"
#include "tests/engine/physics/PhysicsFixture.h"

namespace kiln::testing {
namespace {

// The tests pick layers by name through Mask(), so these numbers matter only together with the
// names that SetUp gives them.
constexpr int kWallLayer = 8;
constexpr int kGhostLayer = 9;

// One of each shape along +z at x = 0, so a ray from the origin along +z meets them in turn:
//   box (z 4.5..5.5) on "Wall", sphere (z 9.5..10.5), capsule lying along z (z 14..16), hull (z 19.5..20.5),
//   and a ghost trigger volume (z 24..26) on its own layer.
class RaycastTest : public PhysicsTest {
protected:
    // Runs no step after building the row, so the first query of a test meets colliders that were
    // only just added. The sphere, capsule and hull keep the layer they are created with, which
    // the tests reach as "Default".
    void SetUp() override {
        engine().layers().SetName(kWallLayer, "Wall");
        engine().layers().SetName(kGhostLayer, "Ghost");
        box_ = &Box("Box", {0, 0, 5});
        box_->SetLayer(kWallLayer);
        sphere_ = &engine().CreateObject("Sphere");
        sphere_->transform().SetPosition({0, 0, 10});
        sphere_->AddComponent<SphereCollider>().SetRadius(0.5f);
        capsule_ = &engine().CreateObject("Capsule");
        capsule_->transform().SetPosition({0, 0, 15});
        auto& capsule = capsule_->AddComponent<CapsuleCollider>();
        capsule.SetDirection(CapsuleCollider::kZ);
        // The height includes both end caps: 2 centred on z 15 gives 14 to 16, and the radius does
        // not add to it.
        capsule.SetHeight(2.0f);
        capsule.SetRadius(0.25f);
        hull_ = &engine().CreateObject("Hull");
        hull_->transform().SetPosition({0, 0, 20});
        auto& hull = hull_->AddComponent<MeshCollider>();
        // The mesh below has corners but no triangle indices, which is enough for a convex
        // collider because its hull is built from the points alone.
        hull.SetConvex(true);
        hull.SetMesh(Octahedron(0.5f), {});
        ghost_ = &Trigger("Ghost", {0, 0, 25}, 1.0f);
        ghost_->SetLayer(kGhostLayer);
    }

    // The six points lie on the axes at distance r, so a ray along +z through the centre meets a
    // single corner, not a face.
    static std::vector<glm::vec3> Octahedron(float r) {
        return {{r, 0, 0}, {-r, 0, 0}, {0, r, 0}, {0, -r, 0}, {0, 0, r}, {0, 0, -r}};
    }

    std::uint32_t Mask(std::initializer_list<std::string_view> names) {
        return engine().layers().GetMask(names);
    }

    // Plain pointers to objects that live in the engine. They are set again by SetUp for each test
    // and must not be used once their object is destroyed.
    GameObject* box_ = nullptr;
    GameObject* sphere_ = nullptr;
    GameObject* capsule_ = nullptr;
    GameObject* hull_ = nullptr;
    GameObject* ghost_ = nullptr;
};

TEST_F(RaycastTest, NearestHitForEachKindOfShape) {
    struct Case {
        const char* what;
        glm::vec3 origin;
        glm::vec3 direction;
        const char* object;  // nullptr: a miss
        float distance;
        // A zero vector means that the direction of the normal is not compared, as at the hull's
        // tip, where several faces meet and none is the obvious answer.
        glm::vec3 normal;
    };
    // The expected values follow from the shapes. For "sphere off centre" the ray runs 0.3 above
    // the centre of a sphere of radius 0.5, so it enters sqrt(0.25 - 0.09) = 0.4 before z 10. That
    // is 3 - 0.4 = 2.6 from z 7, and the normal is (0, 0.3, -0.4) / 0.5 = (0, 0.6, -0.8). For
    // "capsule side" the ray drops from y 2 to the radius 0.25, which is 1.75.
    const Case cases[] = {
        {"box face", {0, 0, 0}, {0, 0, 1}, "Box", 4.5f, {0, 0, -1}},
        {"box from above", {0.2f, 3, 5}, {0, -1, 0}, "Box", 2.5f, {0, 1, 0}},
        {"sphere", {0, 0, 7}, {0, 0, 1}, "Sphere", 2.5f, {0, 0, -1}},
        {"sphere off centre", {0, 0.3f, 7}, {0, 0, 1}, "Sphere", 3.0f - 0.4f, {0, 0.6f, -0.8f}},
        {"capsule end cap", {0, 0, 12}, {0, 0, 1}, "Capsule", 2.0f, {0, 0, -1}},
        {"capsule side", {0, 2, 15.2f}, {0, -1, 0}, "Capsule", 1.75f, {0, 1, 0}},
        {"convex hull tip", {0, 0, 18}, {0, 0, 1}, "Hull", 1.5f, {0, 0, 0}},
        {"ray passing beside everything", {3, 0, 0}, {0, 0, 1}, nullptr, 0, {}},
        {"ray pointing away", {0, 0, 4}, {0, 0, -1}, nullptr, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaycastHit hit;
        const bool found = physics().Raycast(c.origin, c.direction, PhysicsWorld::kUnlimited, ~0u, &hit);
        // An ASSERT, because the lines below read hit.gameObject, which means something only after
        // a hit. A wrong result ends the test here.
        ASSERT_EQ(found, c.object != nullptr);
        if (!found) {
            continue;
        }
        EXPECT_EQ(hit.gameObject->name(), c.object);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4f);
        EXPECT_NEAR(glm::length(hit.point - (c.origin + c.direction * c.distance)), 0.0f, 1e-4f);
        if (c.normal != glm::vec3(0)) {
            EXPECT_NEAR(glm::length(hit.normal - c.normal), 0.0f, 1e-4f);
        }
        // Checked for the hull tip as well: its direction is left open, but the normal must still
        // have unit length.
        EXPECT_NEAR(glm::length(hit.normal), 1.0f, 1e-5f);
        // None of these shapes is a triangle mesh. The hull comes from a MeshCollider, yet being
        // convex it also reports no triangle.
        EXPECT_EQ(hit.triangleIndex, -1);
    }
}

// Each ray starts inside one shape and must report the next one along +z. The last row starts
// exactly on the box's front face at z 4.5, which counts as inside, so the box is skipped there
// too.
TEST_F(RaycastTest, ARayThatStartsInsideAConvexColliderDoesNotHitIt) {
    const struct {
        const char* inside;
        glm::vec3 origin;
        const char* next;
    } cases[] = {
        {"box", {0.1f, 0.2f, 5}, "Sphere"},      {"sphere", {0, 0, 10.2f}, "Capsule"},
        {"capsule", {0, 0.1f, 14.2f}, "Hull"},   {"hull", {0, 0, 19.9f}, nullptr},
        {"box surface", {0, 0, 4.5f}, "Sphere"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        RaycastHit hit;
        // The mask leaves out "Ghost". Otherwise the ray that starts in the hull would go on to
        // the trigger volume instead of missing.
        const bool found = physics().Raycast(c.origin, {0, 0, 1}, 100, Mask({"Default", "Wall"}), &hit);
        ASSERT_EQ(found, c.next != nullptr);
        if (found) {
            EXPECT_EQ(hit.gameObject->name(), c.next);
        }
    }
}

TEST_F(RaycastTest, LayerMaskDecidesWhatIsHitIncludingTriggers) {
    const glm::vec3 origin(0, 0, 0);
    const glm::vec3 forward(0, 0, 1);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast(origin, forward, 100, Mask({"Default"}), &hit));
    EXPECT_EQ(hit.gameObject, sphere_) << "the box is on \"Wall\"";
    ASSERT_TRUE(physics().Raycast(origin, forward, 100, Mask({"Wall"}), &hit));
    EXPECT_EQ(hit.gameObject, box_);
    ASSERT_TRUE(physics().Raycast({0, 0, 21}, forward, 100, Mask({"Ghost"}), &hit));
    EXPECT_EQ(hit.gameObject, ghost_) << "a trigger volume is hit when its layer is in the mask";
    EXPECT_NEAR(hit.distance, 3.0f, 1e-4f);
    // From z 21 only the ghost lies ahead, so a mask without its layer finds nothing.
    EXPECT_FALSE(physics().Raycast({0, 0, 21}, forward, 100, Mask({"Default", "Wall"})));
    EXPECT_FALSE(physics().Raycast(origin, forward, 100, 0u));
}

TEST_F(RaycastTest, DefaultMaskSkipsIgnoreRaycast) {
    box_->SetLayer(LayerTable::kIgnoreRaycast);
    RaycastHit hit;
    // std::nullopt asks for the layer table's default ray mask, while the explicit ~0u used
    // elsewhere bypasses it. The second half of the test widens that default and the same call
    // then finds the box.
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, std::nullopt, &hit));
    EXPECT_EQ(hit.gameObject, sphere_);
    engine().layers().SetDefaultRayMask(~0u);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, std::nullopt, &hit));
    EXPECT_EQ(hit.gameObject, box_);
}

TEST_F(RaycastTest, MaximumDistanceIsInclusiveAndUnlimitedRaysReachTenKilometres) {
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.49f, ~0u));
    EXPECT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 4.5f, ~0u));
    // Both boxes are 2 deep, so their front faces are at z 8999 and 10499, on either side of the
    // 10000 limit. At x 100 the ray is clear of the row.
    Box("Far", {100, 0, 9000}, glm::vec3(2));
    Box("Farther", {100, 0, 10500}, glm::vec3(2));
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({100, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, ~0u, &hit));
    EXPECT_EQ(hit.gameObject->name(), "Far");
    // The tolerance is wider than elsewhere because neighbouring floats near 9000 are already
    // about 0.001 apart.
    EXPECT_NEAR(hit.distance, 8999.0f, 1e-2f);
    EXPECT_EQ(physics().RaycastAll({100, 0, 0}, {0, 0, 1}, PhysicsWorld::kUnlimited, ~0u).size(), 1u);
}

// A zero direction, a negative or NaN distance and a NaN in the origin or direction must each give
// a plain miss. A Linecast whose two ends coincide has no direction either, so it belongs here.
TEST_F(RaycastTest, BadRaysAreMisses) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 0}, 100, ~0u));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, -1, ~0u));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, nan, ~0u));
    EXPECT_FALSE(physics().Raycast({nan, 0, 0}, {0, 0, 1}, 100, ~0u));
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {nan, 0, 1}, 100, ~0u));
    EXPECT_TRUE(physics().RaycastAll({0, 0, 0}, {0, 0, 0}, 100, ~0u).empty());
    EXPECT_FALSE(physics().Linecast({0, 0, 1}, {0, 0, 1}, ~0u));
}

TEST_F(RaycastTest, DirectionNeedNotBeUnitLength) {
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 7}, 100, ~0u, &hit));
    // Distance is measured in world units, not in multiples of the direction: the answer stays 4.5
    // and does not become 4.5 / 7.
    EXPECT_NEAR(hit.distance, 4.5f, 1e-5f);
}

TEST_F(RaycastTest, RaycastAllGivesOneHitPerColliderNearestFirst) {
    // The floor at y -3 is parallel to the first ray and below it, so it does not appear among the
    // five names.
    MeshFloor("Floor", 4, 20, -3);
    std::vector<RaycastHit> hits = physics().RaycastAll({0, 0, 30}, {0, 0, -1}, 100, ~0u);
    std::vector<std::string> names;
    for (const RaycastHit& hit : hits) {
        names.push_back(hit.gameObject->name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Ghost", "Hull", "Capsule", "Sphere", "Box"}));
    for (std::size_t i = 1; i < hits.size(); ++i) {
        EXPECT_LT(hits[i - 1].distance, hits[i].distance);
    }
    // A ray through the floor mesh's triangles reports the floor once.
    hits = physics().RaycastAll({3, 5, 3}, {0.1f, -1, 0.05f}, 100, ~0u);
    // The ray falls 8 units and lands at x 3.8, z 3.4, beside the row and within the 20 by 20
    // floor.
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Floor");
    EXPECT_GE(hits[0].triangleIndex, 0);
}

TEST_F(RaycastTest, LinecastStopsAtItsEnd) {
    RaycastHit hit;
    // The box's front face is at z 4.5, so a segment ending at 4.4 stops short and one ending at
    // 4.6 reaches it.
    EXPECT_FALSE(physics().Linecast({0, 0, 0}, {0, 0, 4.4f}, ~0u));
    ASSERT_TRUE(physics().Linecast({0, 0, 0}, {0, 0, 4.6f}, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, box_);
    EXPECT_EQ(hit.collider, box_->GetComponent<BoxCollider>());
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(RaycastTest, DisabledDeactivatedAndDestroyedCollidersAreInvisible) {
    box_->GetComponent<BoxCollider>()->SetEnabled(false);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, sphere_);
    sphere_->SetActive(false);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, capsule_);
    engine().Destroy(*capsule_);
    // The destroyed capsule is checked after a frame, whereas disabling and deactivating are
    // checked at once. capsule_ is not used after this.
    Step();
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, hull_);
    box_->GetComponent<BoxCollider>()->SetEnabled(true);
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, box_);
}

// The front face moves as follows: centre 2 and half depth 0.5 give 1.5; a z scale of 2 makes the
// half depth 1 and gives 1.0; the local centre 0.25 scaled by 2 shifts the box by 0.5 and gives
// 1.5. The quarter turn sends that shift sideways along x, where the box is now 2 wide and still
// covers x 0, so its depth of 1 around z 2 gives 1.5.
TEST_F(RaycastTest, QueriesSeeTransformAndShapeChangesAtOnce) {
    box_->transform().SetPosition({0, 0, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    box_->transform().SetLocalScale({1, 1, 2});
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_NEAR(hit.distance, 1.0f, 1e-5f);
    box_->GetComponent<BoxCollider>()->SetCenter({0, 0, 0.25f});
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f) << "the centre is scaled with the box";
    box_->transform().SetEulerAngles({0, 90, 0});
    ASSERT_TRUE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f) << "turned, the box is 1 deep along z again";
}

// Wispdeck's triangles face the side from which their corners run clockwise (left-handed axes):
// normal = normalize(cross(b - a, c - a)).
TEST_F(RaycastTest, TriangleMeshesAreHitFromTheFrontOnly) {
    GameObject& wall = engine().CreateObject("Wall");
    wall.transform().SetPosition({50, 0, 0});
    auto& mesh = wall.AddComponent<MeshCollider>();
    // Seen from -z (x right, y up) a -> b -> c runs clockwise: up, then down to the right.
    mesh.SetMesh({{-1, -1, 50}, {-1, 3, 50}, {3, -1, 50}}, {0, 1, 2});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({50, 0, 40}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, &wall);
    EXPECT_NEAR(hit.distance, 10.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit.normal - glm::vec3(0, 0, -1)), 0.0f, 1e-5f);
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_FALSE(physics().Raycast({50, 0, 60}, {0, 0, -1}, 100, ~0u)) << "the back face lets rays through";

    // A mirroring scale keeps the front where the mirrored corners run clockwise.
    wall.transform().SetLocalScale({-1, 1, 1});
    // The side that stops rays is the same as before the mirroring: the ray from z 40 hits and the
    // one from z 60 passes.
    EXPECT_TRUE(physics().Raycast({50, 0, 40}, {0, 0, 1}, 100, ~0u));
    EXPECT_FALSE(physics().Raycast({50, 0, 60}, {0, 0, -1}, 100, ~0u));
}

TEST_F(RaycastTest, MaximumDistanceCountsForMeshesToo) {
    // The corners are given around the origin and the object is then moved, so the limit is tested
    // on a mesh in a shifted frame. The distance of exactly 2 still counts as a hit.
    GameObject& floor = MeshFloor("Floor", 2, 4, 0);
    floor.transform().SetPosition({-30, 0, 0});
    EXPECT_FALSE(physics().Raycast({-30, 2, 0}, {0, -1, 0}, 1.99f, ~0u));
    EXPECT_TRUE(physics().Raycast({-30, 2, 0}, {0, -1, 0}, 2.0f, ~0u));
}

TEST_F(RaycastTest, MeshColliderCanBeReplacedWhileRunning) {
    GameObject& scan = engine().CreateObject("Scan");
    auto& mesh = scan.AddComponent<MeshCollider>();
    const glm::vec3 down(0, -1, 0);
    // A MeshCollider without a mesh must get through a step and simply not be hit.
    Step();
    EXPECT_FALSE(physics().Raycast({40, 5, 0}, down, 100, ~0u)) << "no mesh yet";
    std::vector<glm::vec3> vertices;
    std::vector<std::uint32_t> triangles;
    Grid(2, 4, 0, vertices, triangles);
    for (glm::vec3& v : vertices) {
        v.x += 40;
    }
    // Each SetMesh() replaces the whole shape, and the next ray sees it without a step: the floor
    // at y 0 is 5 below the origin of the ray, the one at y 1 is 4 below. Empty lists take the
    // shape away again.
    mesh.SetMesh(vertices, triangles);
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({40, 5, 0}, down, 100, ~0u, &hit));
    EXPECT_NEAR(hit.distance, 5.0f, 1e-5f);
    for (glm::vec3& v : vertices) {
        v.y = 1;
    }
    mesh.SetMesh(vertices, triangles);
    ASSERT_TRUE(physics().Raycast({40, 5, 0}, down, 100, ~0u, &hit));
    EXPECT_NEAR(hit.distance, 4.0f, 1e-5f);
    mesh.SetMesh({}, {});
    EXPECT_FALSE(physics().Raycast({40, 5, 0}, down, 100, ~0u));
}

TEST_F(RaycastTest, BrokenMeshDataDropsTheBadTrianglesWithAWarning) {
    GameObject& scan = engine().CreateObject("Scan");
    auto& mesh = scan.AddComponent<MeshCollider>();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Triangle 0 is fine, 1 points past the vertices, 2 has a NaN corner; then two stray indices.
    mesh.SetMesh({{-1, 0, 99}, {-1, 0, 101}, {1, 0, 99}, {nan, 0, 0}}, {0, 1, 2, 0, 1, 7, 0, 1, 3, 0, 1});
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({-0.5f, 1, 99.5f}, {0, -1, 0}, 10, ~0u, &hit));
    EXPECT_EQ(hit.triangleIndex, 0);
    EXPECT_TRUE(Logged("dropped 2 of 3 triangles"));
    EXPECT_TRUE(Logged("2 trailing indices"));
}

TEST_F(RaycastTest, ChildCollidersOfADynamicBodyAreHitAsThemselves) {
    GameObject& item = Body("Item", {0, 50, 0});
    // Without gravity the step leaves the body at y 50, level with the rays.
    item.GetComponent<Rigidbody>()->SetUseGravity(false);
    GameObject& handle = engine().CreateObject("Handle");
    handle.transform().SetParent(&item.transform());
    handle.transform().SetLocalPosition({0, 0, 2});
    handle.AddComponent<SphereCollider>().SetRadius(0.25f);
    Step();
    RaycastHit hit;
    ASSERT_TRUE(physics().Raycast({0, 50, 10}, {0, 0, -1}, 100, ~0u, &hit));
    // The hit names the child that owns the collider, while hit.rigidbody is the parent's body
    // that carries it. The sphere's near side is at z 2.25, which is 7.75 from z 10.
    EXPECT_EQ(hit.gameObject, &handle);
    EXPECT_EQ(hit.rigidbody, item.GetComponent<Rigidbody>());
    EXPECT_NEAR(hit.distance, 7.75f, 1e-4f);
    ASSERT_TRUE(physics().Raycast({0, 50, -10}, {0, 0, 1}, 100, ~0u, &hit));
    EXPECT_EQ(hit.gameObject, &item);
}

}  // namespace
}  // namespace kiln::testing
