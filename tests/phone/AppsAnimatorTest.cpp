/*
 * Drives the apps drawer animator one frame at a time and reads back its progress, the canvas
 * group's alpha and input flags, and the scales of three icons. Step runs a frame and then repeats
 * the shell's request, so the tests measure time by counting 0.02 s steps. Opening and closing are
 * checked one step before they finish and again on the finishing step, which pins their lengths
 * without reading a clock.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "phone/AppsAnimator.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

class AppsAnimatorTest : public kiln::testing::KilnTest {
protected:
    AppsAnimatorTest() {
        kiln::GameObject& drawer = engine().CreateUiObject("apps");
        group_ = drawer.AddComponent<kiln::ui::CanvasGroup>();
        kiln::GameObject& icons = engine().CreateUiObject("appsHolder");
        icons.transform().SetParent(&drawer.transform(), false);
        for (int i = 0; i < 3; ++i) {
            engine().CreateUiObject("icon").transform().SetParent(&icons.transform(), false);
        }
        animator_ = drawer.AddComponent<AppsAnimator>();
        animator_->iconContainer = dynamic_cast<kiln::RectTransform*>(&icons.transform());
    }

    // One frame of 1/50 s in which the shell asks for `open`.
    void Step(bool open, bool instant = false) {
        // The frame comes first, so a check made after Step sees the state just as SetOpen left
        // it.
        RunFrames(1, 0.02f);
        animator_->SetOpen(open, instant);
    }

    kiln::Ref<kiln::ui::CanvasGroup> group_;
    kiln::Ref<AppsAnimator> animator_;
};

TEST_F(AppsAnimatorTest, OpeningTakesHalfASecondAndClosingAFifthOrSo) {
    EXPECT_EQ(group_->alpha(), 0);
    // 24 steps make 0.48 s and leave progress below 1; the 25th, at 0.5 s, has to complete it.
    for (int i = 0; i < 24; ++i) {
        Step(true);
    }
    EXPECT_LT(animator_->Progress(), 1);
    Step(true);
    EXPECT_EQ(animator_->Progress(), 1);
    EXPECT_EQ(group_->alpha(), 1);
    EXPECT_TRUE(group_->interactable());
    Step(false);
    EXPECT_FALSE(group_->interactable());  // a closing drawer cannot be pressed
    EXPECT_TRUE(group_->blocksRaycasts());
    // With the closing step above, these make 11 steps or 0.22 s, still above 0; the twelfth, at
    // 0.24 s, reaches 0 and only then may raycasts pass through.
    for (int i = 0; i < 10; ++i) {
        Step(false);
    }
    EXPECT_GT(animator_->Progress(), 0);
    Step(false);
    EXPECT_EQ(animator_->Progress(), 0);
    EXPECT_FALSE(group_->blocksRaycasts());
}

TEST_F(AppsAnimatorTest, TheIconsPopInTurnAndSettleAtFullSize) {
    // 0.1 s in, the icons must differ in size by their order, and the third has not begun to grow.
    for (int i = 0; i < 5; ++i) {
        Step(true);
    }
    const auto& icons = animator_->iconContainer->children();
    EXPECT_GT(icons[0]->localScale().x, icons[1]->localScale().x);
    EXPECT_GT(icons[1]->localScale().x, icons[2]->localScale().x);
    EXPECT_NEAR(icons[2]->localScale().x, 0, 1e-6f);
    for (int i = 0; i < 20; ++i) {
        Step(true);
    }
    for (const kiln::Transform* icon : icons) {
        EXPECT_FLOAT_EQ(icon->localScale().x, 1);
    }
    // The curve overshoots full size before settling: with t - 1 = -0.2, 1 + 2.4 * (-0.008) + 1.4
    // * 0.04 = 1.0368.
    EXPECT_NEAR(AppsAnimator::EaseOutBack(0.8f, 1.4f), 1.0368f, 1e-5f);
}

TEST_F(AppsAnimatorTest, WithoutAnimationTheDrawerOpensAndClosesAtOnce) {
    Step(true, true);
    EXPECT_EQ(animator_->Progress(), 1);
    Step(false, true);
    EXPECT_EQ(animator_->Progress(), 0);
}

}  // namespace
}  // namespace wispdeck
