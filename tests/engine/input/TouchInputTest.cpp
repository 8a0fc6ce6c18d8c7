/*
 * Feeds scripted finger reports to a TouchInput and checks the touch list it shows the game. A
 * scenario pairs the reports made before each frame with that frame's list written as one string.
 * Reports gather between frames and show up when BeginFrame runs, so the loop must report, begin
 * the frame and then compare, in that order. Two shorter tests check that the list holds still
 * until the next BeginFrame and that a bad index throws.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/input/TouchInput.h"

namespace kiln {
namespace {

// A frame's touch list in a form a failure message can show.
std::string Describe(const TouchInput& input) {
    std::string text;
    for (const Touch& touch : input.touches()) {
        // Finger 1 dragged from 10,20 to 15,18 reads "1:Moved@15,18d5,-2 ", with the delta after
        // the d and a space closing each touch. The casts drop fractions, so scenarios keep to
        // whole coordinates.
        text += std::to_string(touch.fingerId) + ":" + std::string(TouchPhaseName(touch.phase)) + "@" +
                std::to_string(static_cast<int>(touch.position.x)) + "," +
                std::to_string(static_cast<int>(touch.position.y)) + "d" +
                std::to_string(static_cast<int>(touch.deltaPosition.x)) + "," +
                std::to_string(static_cast<int>(touch.deltaPosition.y)) + " ";
    }
    return text;
}

struct Scenario {
    std::string name;
    // What the backend reports before each frame, and the list that frame must show.
    std::vector<std::function<void(TouchInput&)>> before;
    // Must not be longer than before, which is indexed by the same frame number. An empty string
    // means a frame without touches.
    std::vector<std::string> frames;
};

TEST(TouchInputTest, ReportsBecomePhasesAtTheNextFrame) {
    const std::vector<Scenario> scenarios = {
        {"press, hold, drag, release",
         {[](TouchInput& t) {
              t.Press(1, {10, 20});
          },
          [](TouchInput&) {},
          [](TouchInput& t) {
              t.Move(1, {15, 18});
          },
          [](TouchInput& t) { t.Release(1); }, [](TouchInput&) {}},
         {"1:Began@10,20d0,0 ", "1:Stationary@10,20d0,0 ", "1:Moved@15,18d5,-2 ", "1:Ended@15,18d0,0 ", ""}},
        {"a tap between two frames is seen down, then up",
         {[](TouchInput& t) {
              // All three reports fall before one BeginFrame. The press takes the first frame at
              // 5,5; the move and release wait for the second, which ends at 6,5 with delta 1,0.
              // Merging them would hide the tap from the game.
              t.Press(3, {5, 5});
              t.Move(3, {6, 5});
              t.Release(3);
          },
          [](TouchInput&) {}, [](TouchInput&) {}},
         {"3:Began@5,5d0,0 ", "3:Ended@6,5d1,0 ", ""}},
        {"a release at a new position moves the touch in its end frame",
         {[](TouchInput& t) {
              t.Press(0, {0, 0});
          },
          [](TouchInput& t) {
              t.Release(0, {4, 3});
          }},
         {"0:Began@0,0d0,0 ", "0:Ended@4,3d4,3 "}},
        {"fingers are listed in the order they went down",
         {[](TouchInput& t) {
              t.Press(7, {1, 1});
              t.Press(2, {2, 2});
          },
          [](TouchInput& t) { t.Release(7); },
          [](TouchInput& t) {
              // Finger 7 comes back after its end frame and now follows finger 2, so the order is
              // by press and not by id.
              t.Press(7, {3, 3});
          }},
         {"7:Began@1,1d0,0 2:Began@2,2d0,0 ", "7:Ended@1,1d0,0 2:Stationary@2,2d0,0 ",
          "2:Stationary@2,2d0,0 7:Began@3,3d0,0 "}},
        {"cancel, and reports about fingers that are not down",
         {[](TouchInput& t) {
              t.Release(9);
              t.Move(9, {1, 1});
              t.Press(4, {8, 8});
          },
          [](TouchInput& t) { t.Cancel(4); }, [](TouchInput&) {}},
         {"4:Began@8,8d0,0 ", "4:Canceled@8,8d0,0 ", ""}},
        {"a second press of a finger that is down is a move",
         {[](TouchInput& t) {
              t.Press(1, {0, 0});
          },
          [](TouchInput& t) {
              t.Press(1, {2, 0});
          }},
         {"1:Began@0,0d0,0 ", "1:Moved@2,0d2,0 "}},
        {"cancel all also cancels a press the game has not seen yet",
         {[](TouchInput& t) {
              t.Press(1, {0, 0});
          },
          [](TouchInput& t) {
              // Finger 2 goes down and is cancelled within one gap. It still gets its Began frame
              // and is cancelled a frame later, while finger 1, already shown, is cancelled at
              // once.
              t.Press(2, {1, 1});
              t.CancelAll();
          },
          [](TouchInput&) {}},
         {"1:Began@0,0d0,0 ", "1:Canceled@0,0d0,0 2:Began@1,1d0,0 ", "2:Canceled@1,1d0,0 "}},
    };
    for (const Scenario& scenario : scenarios) {
        // A fresh input for each scenario keeps fingers left down from leaking into the next.
        TouchInput input;
        for (std::size_t frame = 0; frame < scenario.frames.size(); ++frame) {
            scenario.before[frame](input);
            input.BeginFrame();
            EXPECT_EQ(Describe(input), scenario.frames[frame]) << scenario.name << ", frame " << frame;
        }
    }
}

TEST(TouchInputTest, TheListStaysTheSameForTheWholeFrame) {
    TouchInput input;
    input.Press(1, {10, 10});
    input.BeginFrame();
    input.Move(1, {50, 50});
    input.Release(1);
    // The move and release came after BeginFrame, so the touch still reads 10,10 and Began.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(10, 10));
    EXPECT_EQ(input.FindTouch(1)->phase, TouchPhase::Began);
    EXPECT_EQ(input.FindTouch(2), nullptr);
}

TEST(TouchInputTest, AnIndexOutsideTheListThrows) {
    TouchInput input;
    EXPECT_THROW(input.GetTouch(0), std::out_of_range);
    input.Press(1, {0, 0});
    input.BeginFrame();
    EXPECT_THROW(input.GetTouch(-1), std::out_of_range);
    EXPECT_THROW(input.GetTouch(1), std::out_of_range);
}

}  // namespace
}  // namespace kiln
