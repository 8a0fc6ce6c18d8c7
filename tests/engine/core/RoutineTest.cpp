/*
 * Drives coroutines on a component through the engine's frame loop and reads their progress from a
 * text log. Steps supplies routines that wait in different ways, the fixture puts one Steps on an
 * object, and each test starts a routine, runs frames and compares the log or the count of live
 * routines. Frame numbers in the log show exactly when a routine resumed.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "tests/support/KilnTest.h"

namespace kiln::testing {
namespace {

class Steps : public Component {
public:
    std::vector<std::string> log;

    Routine Counting(int frames) {
        log.push_back("begin");
        for (int i = 0; i < frames; ++i) {
            co_await NextFrame{};
            log.push_back("frame " + std::to_string(engine().time().frameCount()));
        }
        log.push_back("end");
    }

    Routine Outer() {
        log.push_back("outer begin");
        co_await Counting(2);
        log.push_back("outer end");
    }

    Routine Waiting() {
        co_await WaitSeconds{0.09f};
        log.push_back("waited at " + std::to_string(engine().time().frameCount()));
    }

    Routine Failing() {
        co_await NextFrame{};
        throw std::runtime_error("the candle went out");
    }

    bool flag = false;
    Routine Until() {
        // The predicate reads the member through the captured pointer, so a test can change flag
        // between frames and the waiting routine notices.
        co_await WaitUntil{[this] { return flag; }};
        log.push_back("flag seen");
    }
};

class RoutineTest : public KilnTest {
protected:
    // Initialised after the KilnTest base, so engine() is ready by then.
    Steps& steps = engine().CreateObject("Steps").AddComponent<Steps>();
};

TEST_F(RoutineTest, RunsAtOnceUpToTheFirstAwaitThenOneStepAFrame) {
    steps.StartRoutine(steps.Counting(2));
    EXPECT_EQ(steps.log, (std::vector<std::string>{"begin"}));
    RunFrames(3);
    // "begin" is logged inside StartRoutine, and frames 1 and 2 each resume the loop once. The
    // loop condition fails right after "frame 2", so "end" falls in that same frame and the third
    // frame adds nothing.
    EXPECT_EQ(steps.log, (std::vector<std::string>{"begin", "frame 1", "frame 2", "end"}));
}

TEST_F(RoutineTest, AwaitingAnotherRoutineWaitsForItsEnd) {
    steps.StartRoutine(steps.Outer());
    RunFrames(3);
    EXPECT_EQ(steps.log,
              (std::vector<std::string>{"outer begin", "begin", "frame 1", "frame 2", "end", "outer end"}));
}

TEST_F(RoutineTest, StoppedByItsHandle) {
    RoutineHandle handle = steps.StartRoutine(steps.Counting(5));
    RunFrames(1);
    steps.StopRoutine(handle);
    RunFrames(3);
    EXPECT_EQ(steps.log, (std::vector<std::string>{"begin", "frame 1"}));
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, EndedByDeactivationAndNotByDisabling) {
    steps.StartRoutine(steps.Counting(5));
    steps.SetEnabled(false);
    RunFrames(1);
    // The two entries are "begin" and "frame 1". After deactivation the size stays at 2, though
    // three of the five steps were still to come.
    EXPECT_EQ(steps.log.size(), 2u) << "a disabled component's routine goes on";
    steps.gameObject().SetActive(false);
    RunFrames(2);
    EXPECT_EQ(steps.log.size(), 2u);
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    ExpectLog(LogKind::Error, "inactive object \"Steps\"");
    steps.gameObject().SetActive(false);
    // Even "begin" is absent from the log: calling Counting only creates the routine, and its body
    // runs when StartRoutine accepts it.
    EXPECT_FALSE(steps.StartRoutine(steps.Counting(1)));
    EXPECT_TRUE(steps.log.empty());
}

TEST_F(RoutineTest, WaitsScaledSecondsAndForAPredicate) {
    steps.StartRoutine(steps.Waiting());
    steps.StartRoutine(steps.Until());
    RunFrames(4, 0.02f);
    // Four frames of 0.02 s make 0.08 s, short of the 0.09 s wait. The fifth reaches 0.10 s, hence
    // "waited at 5".
    EXPECT_TRUE(steps.log.empty());
    steps.flag = true;
    RunFrames(2, 0.02f);
    EXPECT_EQ(steps.log, (std::vector<std::string>{"waited at 5", "flag seen"}));
}

TEST_F(RoutineTest, AThrowingRoutineIsLoggedAndEnds) {
    ExpectLog(LogKind::Exception, "Steps: the candle went out");
    steps.StartRoutine(steps.Failing());
    RunFrames(2);
    EXPECT_EQ(engine().routines().count(), 0u);
}

TEST_F(RoutineTest, EndsWithItsComponent) {
    // Outer is suspended inside Counting at this point, so the count reaches zero only if the
    // nested wait goes too.
    steps.StartRoutine(steps.Outer());
    engine().Destroy(steps.gameObject());
    RunFrames(2);
    EXPECT_EQ(engine().routines().count(), 0u);
}

}  // namespace
}  // namespace kiln::testing
