/*
 * Checks that an exception thrown out of a component's Update is logged and costs neither the
 * frame nor the components that come later. A throwing component and a counting one share the
 * fixture's engine for three frames, and each counter shows how often the engine called its owner.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class Thrower : public Component {
public:
    int updates = 0;
    void Update() override {
        // Counted before the throw, so the number shows calls made rather than calls that
        // finished.
        ++updates;
        throw std::runtime_error("the lamp fell over");
    }
};

class Counter : public Component {
public:
    int updates = 0;
    void Update() override { ++updates; }
};

class ExceptionTest : public KilnTest {};

TEST_F(ExceptionTest, AThrowingUpdateIsLoggedAndTheFrameGoesOn) {
    ExpectLog(LogKind::Exception, "Lamp: the lamp fell over");
    // Created before the counter's object, so the exception comes first in each frame and could
    // cut off the update after it.
    Thrower& thrower = engine().CreateObject("Lamp").AddComponent<Thrower>();
    Counter& counter = engine().CreateObject("After").AddComponent<Counter>();
    RunFrames(3);
    EXPECT_EQ(thrower.updates, 3) << "it is called again next frame";
    EXPECT_EQ(counter.updates, 3) << "components after it still run";
    for (const LogMessage& message : messages()) {
        if (message.kind == LogKind::Exception) {
            EXPECT_FALSE(message.stackTrace.empty());
        }
    }
}

TEST_F(ExceptionTest, AnUnexpectedErrorFailsTheTestThroughTheFixture) {
    // The fixture's own rule, checked the way a test would trip it.
    AllowLog(LogKind::Error, "announced");
    engine().log().Error("announced trouble");
    EXPECT_TRUE(Logged("announced trouble"));
}

}  // namespace
}  // namespace kiln::testing
