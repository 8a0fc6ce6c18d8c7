/*
 * Drives an Animator through its parameters on a small hand-built body and reads the effect back
 * from the transforms. The fixture assembles the hierarchy and gives the animator a ProceduralRig;
 * the tests set floats and bools, and RunFrames lets the engine turn them into poses. Swings are
 * measured as angles from rest and the crouch as a drop in world height.
 */
#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
#include "engine/render/Animator.h"
#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

// A ghost-like hierarchy: Hips under the root, Head, arms and legs under the hips.
class AnimatorTest : public KilnTest {
protected:
    AnimatorTest() : root(engine().CreateObject("ghost")) {
        hips = &Child(root, "Hips", {0, 1, 0});
        head = &Child(*hips, "Head", {0, 0.7f, 0});
        leftLeg = &Child(*hips, "LeftLeg", {-0.15f, 0, 0});
        Child(*hips, "RightLeg", {0.15f, 0, 0});
        leftArm = &Child(*hips, "LeftArm", {-0.3f, 0.5f, 0});
        Child(*hips, "RightArm", {0.3f, 0.5f, 0});
        animator = &root.AddComponent<Animator>();
        animator->SetRig(ProceduralRig{});
    }

    GameObject& Child(GameObject& parent, const std::string& name, glm::vec3 at) {
        GameObject& child = engine().CreateObject(name);
        // Passing false keeps the child's local placement instead of its world placement, and the
        // next line then sets the offset from the parent.
        child.transform().SetParent(&parent.transform(), false);
        child.transform().SetLocalPosition(at);
        return child;
    }

    // Degrees the leg is turned away from its rest pose.
    float LegSwing() const { return Angle(leftLeg->transform().localRotation(), glm::quat(1, 0, 0, 0)); }

    GameObject& root;
    GameObject* hips;
    GameObject* head;
    GameObject* leftLeg;
    GameObject* leftArm;
    Animator* animator;
};

TEST_F(AnimatorTest, TheLimbAngleChangesWithSpeedWhileWalking) {
    animator->SetBool("Walking", true);
    animator->SetFloat("Speed", 0);
    float still = 0;
    // The leg passes through its rest pose as it swings, so one sample proves nothing; the peak
    // over many frames does.
    for (int i = 0; i < 60; ++i) {
        RunFrames(1);
        still = std::max(still, LegSwing());
    }
    EXPECT_NEAR(still, 0, 1e-3f) << "no speed, no stride";
    animator->SetFloat("Speed", 1);
    float widest = 0;
    for (int i = 0; i < 120; ++i) {
        RunFrames(1);
        widest = std::max(widest, LegSwing());
    }
    EXPECT_NEAR(widest, 30, 1.5f) << "a full stride at speed 1";
    EXPECT_GT(Angle(leftArm->transform().localRotation(), glm::quat(1, 0, 0, 0)), 10) << "the arms swing too";
    animator->SetFloat("Speed", 0.5f);
    float half = 0;
    // The maximum counts from the first frame after the change, so a stride still as wide as at
    // speed 1 would fail here. Half the speed gives half of 30 degrees.
    for (int i = 0; i < 240; ++i) {
        RunFrames(1);
        half = std::max(half, LegSwing());
    }
    EXPECT_NEAR(half, 15, 1.5f);
    animator->SetBool("Walking", false);
    RunFrames(60);
    EXPECT_NEAR(LegSwing(), 0, 1e-3f) << "stops walking";
}

TEST_F(AnimatorTest, TheHeadLowersWithCrouch) {
    // One frame first, so that the standing height is also one the rig has posed.
    RunFrames(1);
    const float standing = head->transform().position().y;
    animator->SetFloat("Crouch", 1);
    RunFrames(1);
    const float crouched = head->transform().position().y;
    // World height is compared, so a drop of the hips counts along with the head's own. The full
    // 0.5 m scales with the parameter: Crouch 0.5 gives 0.25 m below.
    EXPECT_NEAR(standing - crouched, 0.35f + 0.15f, 1e-3f);
    animator->SetFloat("Crouch", 0.5f);
    RunFrames(1);
    EXPECT_NEAR(standing - head->transform().position().y, 0.25f, 1e-3f);
    EXPECT_GT(Angle(head->transform().localRotation(), glm::quat(1, 0, 0, 0)), 5) << "and bows";
}

TEST_F(AnimatorTest, ParametersWithoutARigAreKeptButMoveNothing) {
    GameObject& plain = engine().CreateObject("copy");
    // Named like a part the rig moves, so only the lack of a rig explains why it stays put.
    GameObject& part = engine().CreateObject("Head");
    part.transform().SetParent(&plain.transform(), false);
    Animator& bare = plain.AddComponent<Animator>();
    EXPECT_FALSE(bare.hasController());
    EXPECT_TRUE(animator->hasController());
    bare.SetFloat("Crouch", 1);
    bare.SetBool("Idle", true);
    RunFrames(5);
    EXPECT_EQ(bare.GetFloat("Crouch"), 1);
    EXPECT_TRUE(bare.GetBool("Idle"));
    EXPECT_TRUE(bare.HasParameter("Idle"));
    EXPECT_FALSE(bare.HasParameter("Speed"));
    // Reading a parameter that was never set gives 0 and does not need it to exist.
    EXPECT_EQ(bare.GetFloat("Speed"), 0);
    EXPECT_EQ(part.transform().localPosition(), glm::vec3(0));
}

}  // namespace
}  // namespace kiln::testing
