/*
 * Checks that setting a screen size is all or nothing: a refused size throws and leaves the width,
 * the height and the change count as they were.
 */
#include "engine/core/Screen.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kiln {
namespace {

TEST(Screen, ASizeTooLargeToDrawIsRefusedAndTheOldOneKept) {
    Screen screen;
    screen.SetSize(16384, 3906);
    EXPECT_EQ(screen.width(), 16384);
    const unsigned changes = screen.changeCount();
    // The first two sizes break the side limit of 16384 on one axis each. 9000 x 9000 keeps both
    // sides below it, so it must be refused on another ground.
    for (auto [width, height] : {std::pair{32800, 600}, std::pair{600, 40000}, std::pair{9000, 9000}}) {
        try {
            screen.SetSize(width, height);
            ADD_FAILURE() << width << " x " << height << " was taken";
        } catch (const std::invalid_argument& error) {
            EXPECT_EQ(std::string(error.what()),
                      "Screen: cannot set the size: " + Screen::SizeProblem(width, height));
        }
        EXPECT_EQ(screen.width(), 16384);
        EXPECT_EQ(screen.height(), 3906);
    }
    EXPECT_EQ(screen.changeCount(), changes);
    EXPECT_EQ(Screen::SizeProblem(32800, 600), "32800 x 600 pixels has a side over 16384");
}

}  // namespace
}  // namespace kiln
