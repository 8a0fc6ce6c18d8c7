/*
 * Drives a flame through scripted random draws and fixed frame times, then reads back the
 * mirroring of its sprites, its height and its countdown. Script hands the engine a source of
 * known values, RunFrames lets the flame spend them, and Redraws turns the number spent into a
 * number of redraws. Script has to run before Redraws, which reads the source through a pointer
 * that starts out null.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/core/ScriptedRandomSource.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "scene/Flame.h"
#include "tests/support/KilnTest.h"

namespace wispdeck {
namespace {

// A candle's flame of two sprites, the random draws scripted so each redraw takes two of them.
class FlameTest : public kiln::testing::KilnTest {
protected:
    FlameTest() {
        kiln::GameObject& object = engine().CreateObject("Flame");
        // The three scales differ so that a redraw which touched x or z would show.
        object.transform().SetLocalScale({2, 1, 3});
        flame_ = object.AddComponent<Flame>();
        for (auto* sprite : {&flame_->flame1, &flame_->flame2}) {
            kiln::GameObject& child = engine().CreateObject("Sprite");
            child.transform().SetParent(&object.transform(), false);
            *sprite = child.AddComponent<kiln::SpriteRenderer>();
        }
    }

    void Script(std::vector<std::uint32_t> draws) {
        auto source = std::make_unique<kiln::ScriptedRandomSource>(std::move(draws));
        // The pointer is taken before the move, because the engine owns the source afterwards and
        // the local is empty.
        source_ = source.get();
        engine().random().SetSource(std::move(source));
    }

    // Redraws so far: each takes one integer and one float draw.
    std::size_t Redraws() const { return source_->drawCount() / 2; }

    kiln::Ref<Flame> flame_;
    const kiln::ScriptedRandomSource* source_ = nullptr;
};

TEST_F(FlameTest, ADrawAboveFiftyMirrorsBothSpritesAndTheHeightTakesTheFloatDraw) {
    struct Case {
        std::uint32_t side;
        std::uint32_t height;
        bool mirrored;
        float scaleY;
    };
    // The expected values fit an integer draw taken modulo 100: 199 leaves 99, above 50, while 100
    // leaves 0. The float draw spans 0.9 to 1.1, so the midpoint 0x80000000 gives 1.0.
    for (const Case& c : {Case{51, 0xFFFFFFFFu, true, 1.1f}, Case{50, 0, false, 0.9f},
                          Case{199, 0x80000000u, true, 1.0f}, Case{100, 0xFFFFFFFFu, false, 1.1f}}) {
        Script({c.side, c.height});
        flame_->timeTillChange = 0;
        RunFrames(1);
        EXPECT_EQ(flame_->flame1->flipX(), c.mirrored) << c.side;
        EXPECT_EQ(flame_->flame2->flipX(), c.mirrored) << c.side;
        const glm::vec3 scale = flame_->transform().localScale();
        EXPECT_NEAR(scale.y, c.scaleY, 1e-6f) << c.side;
        EXPECT_EQ(scale.x, 2);
        EXPECT_EQ(scale.z, 3);
    }
}

TEST_F(FlameTest, ItRedrawsOnTheFirstFrameAtOrBelowZeroAndNeverTwiceInAFrame) {
    Script({51, 0});
    flame_->timeTillChange = 0.012f;
    RunFrames(2, 0.005f);
    EXPECT_EQ(Redraws(), 0u) << "0.002 s left";
    RunFrames(1, 0.005f);
    EXPECT_EQ(Redraws(), 1u);
    // The countdown starts afresh from the interval; the 0.003 s by which it had passed zero is
    // not carried over.
    EXPECT_FLOAT_EQ(flame_->timeTillChange, Flame::kChangeInterval);
    RunFrames(1, 0.005f);
    EXPECT_EQ(Redraws(), 1u);
    RunFrames(1, 0.005f);
    EXPECT_EQ(Redraws(), 2u) << "0.01 s falls to 0 exactly after two frames of 0.005 s";

    // Long frames redraw once each, however far below zero the timer fell.
    RunFrames(5, 0.1f);
    EXPECT_EQ(Redraws(), 7u);
}

TEST_F(FlameTest, AFlameWithoutSpritesStillFlickersInHeight) {
    Script({51, 0});
    // Null sprites cost only the mirroring; the height still goes to the low end of its range.
    flame_->flame1 = nullptr;
    flame_->flame2 = nullptr;
    RunFrames(1);
    EXPECT_NEAR(flame_->transform().localScale().y, 0.9f, 1e-6f);
}

}  // namespace
}  // namespace wispdeck
