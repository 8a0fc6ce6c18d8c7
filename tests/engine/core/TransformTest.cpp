/*
 * Builds small object hierarchies in a test engine and compares poses, parent links, sibling order
 * and activity with values worked out by hand. Several cases write to a parent and then read from
 * its child, so they hold only while a child's world values follow later changes to its ancestors.
 * Vectors go through one tolerant comparison, while links between objects are compared by address.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "engine/core/RectTransform.h"
#include "engine/math/Rotation.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

// A mismatch does not end the calling test, and the message prints both vectors because the
// boolean alone would not show which component was off.
void ExpectNear(glm::vec3 actual, glm::vec3 expected) {
    EXPECT_TRUE(glm::all(glm::epsilonEqual(actual, expected, 1e-4f)))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class TransformTest : public KilnTest {
protected:
    Transform& Make(const char* name) { return engine().CreateObject(name).transform(); }
};

TEST_F(TransformTest, ChildFollowsParentPoseAndScale) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child");
    child.SetParent(&parent, false);
    child.SetLocalPosition({0, 0, 1});
    parent.SetPosition({1, 2, 3});
    parent.SetEulerAngles({0, 90, 0});
    parent.SetLocalScale({2, 2, 2});
    // Scale acts first, then rotation, then position: (0, 0, 1) doubles to (0, 0, 2), yaw 90 turns
    // that to (2, 0, 0), and adding (1, 2, 3) gives (3, 2, 3).
    ExpectNear(child.position(), {3, 2, 3});
    ExpectNear(child.forward(), {1, 0, 0});
    ExpectNear(child.lossyScale(), {2, 2, 2});
    ExpectNear(parent.InverseTransformPoint(child.position()), {0, 0, 1});
}

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseUnlessAskedNotTo) {
    Transform& parent = Make("Parent");
    parent.SetPosition({5, 0, 0});
    parent.SetEulerAngles({0, 0, 90});
    Transform& kept = Make("Kept");
    kept.SetPosition({1, 1, 1});
    // With no second argument the world pose is kept, so the local pose has to absorb the parent's
    // offset and roll.
    kept.SetParent(&parent);
    ExpectNear(kept.position(), {1, 1, 1});
    ExpectNear(kept.eulerAngles(), {0, 0, 0});

    Transform& local = Make("Local");
    local.SetPosition({1, 0, 0});
    local.SetParent(&parent, false);
    ExpectNear(local.localPosition(), {1, 0, 0});
    // The parent's roll of 90 turns the unchanged local (1, 0, 0) into (0, 1, 0), and its position
    // then adds 5 in x.
    ExpectNear(local.position(), {5, 1, 0});
}

TEST_F(TransformTest, LookAtRotateAndTranslate) {
    Transform& t = Make("Eye");
    t.SetPosition({0, 0, 0});
    t.LookAt(glm::vec3(10, 0, 0));
    ExpectNear(t.forward(), {1, 0, 0});
    t.Translate({0, 0, 2});
    // Without a space argument the move follows the object's own axes; forward is +X here, so 2
    // along local z becomes 2 along world x.
    ExpectNear(t.position(), {2, 0, 0});
    t.Translate({0, 1, 0}, Space::World);
    ExpectNear(t.position(), {2, 1, 0});
    t.Rotate({0, -90, 0});
    ExpectNear(t.forward(), {0, 0, 1});
    t.RotateAround({0, 1, 0}, {0, 1, 0}, 180);
    // The offset from the pivot (0, 1, 0) is (2, 0, 0); half a turn about the vertical flips it to
    // (-2, 0, 0).
    ExpectNear(t.position(), {-2, 1, 0});
}

TEST_F(TransformTest, ParentingUnderADescendantIsRefused) {
    ExpectLog(LogKind::Error, "its own descendant");
    Transform& a = Make("A");
    Transform& b = Make("B");
    b.SetParent(&a);
    // Accepting this would close a loop, since b already hangs under a; the refusal must leave
    // both links as they were.
    a.SetParent(&b);
    EXPECT_EQ(a.parent(), nullptr);
    EXPECT_EQ(b.parent(), &a);
}

TEST_F(TransformTest, VersionRisesWhenAnAncestorMoves) {
    Transform& parent = Make("Parent");
    Transform& child = Make("Child");
    child.SetParent(&parent);
    const auto before = child.version();
    parent.SetPosition({0, 1, 0});
    EXPECT_GT(child.version(), before);
}

TEST_F(TransformTest, FindsChildrenByPathAndKeepsSiblingOrder) {
    Transform& root = Make("Root");
    Transform& a = Make("A");
    Transform& b = Make("B");
    Transform& deep = Make("Deep");
    a.SetParent(&root);
    b.SetParent(&root);
    deep.SetParent(&b);
    EXPECT_EQ(root.Find("B/Deep"), &deep);
    EXPECT_EQ(root.Find("B/Missing"), nullptr);
    b.SetAsFirstSibling();
    EXPECT_EQ(&root.GetChild(0), &b);
    EXPECT_EQ(a.GetSiblingIndex(), 1);
}

TEST_F(TransformTest, DeactivatingAParentHidesChildrenFromFinds) {
    GameObject& parent = engine().CreateObject("Parent");
    GameObject& child = engine().CreateObject("Child");
    child.transform().SetParent(&parent.transform());
    parent.SetActive(false);
    EXPECT_FALSE(child.activeInHierarchy());
    EXPECT_TRUE(child.activeSelf());
    EXPECT_EQ(engine().Find("Child"), nullptr);
    parent.SetActive(true);
    EXPECT_EQ(engine().Find("Child"), &child);
}

TEST_F(TransformTest, RectTransformLaysOutInItsParentsRectangle) {
    GameObject& canvas = engine().CreateUiObject("Canvas");
    auto& root = dynamic_cast<RectTransform&>(canvas.transform());
    root.SetSizeDelta({1080, 2400});
    GameObject& panel = engine().CreateUiObject("Panel");
    auto& rect = dynamic_cast<RectTransform&>(panel.transform());
    rect.SetParent(&root, false);
    rect.SetAnchors({0, 0}, {1, 0});  // stretched along the bottom edge
    rect.SetPivot({0.5f, 0});
    rect.SetSizeDelta({-40, 200});
    rect.SetAnchoredPosition({0, 30});
    // Stretched anchors add the size delta to the parent's width, 1080 - 40; on the y axis the
    // anchors coincide, so the delta of 200 is the height itself.
    EXPECT_FLOAT_EQ(rect.rect().width, 1040);
    EXPECT_FLOAT_EQ(rect.rect().height, 200);
    // The pivot lies on the panel's bottom edge, 30 above the parent's bottom at -2400 / 2, hence
    // -1170.
    ExpectNear(rect.localPosition(), {0, -1170, 0});
    // Resizing the parent moves the child without any write to it.
    root.SetSizeDelta({1000, 2000});
    EXPECT_FLOAT_EQ(rect.rect().width, 960);
    ExpectNear(rect.position(), {0, -970, 0});
}

}  // namespace
}  // namespace kiln::testing
