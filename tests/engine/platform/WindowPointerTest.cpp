/*
 * Checks how window coordinates scale to screen pixels, each axis by screen size over window size.
 */
#include <gtest/gtest.h>

#include "engine/platform/WindowPointer.h"

namespace kiln::testing {
namespace {

TEST(WindowPointerTest, WindowPixelsScaleOntoTheScreenAndEmptySizesAreIgnored) {
    // A window at half the screen's size: window pixels double.
    WindowPointer pointer(270, 600, 540, 1200);
    EXPECT_EQ(pointer.ToScreen(100, 0), glm::vec2(200, 0));
    EXPECT_EQ(pointer.ToScreen(100, 600), glm::vec2(200, 1200));
    // Now x halves, 540 / 1080, while y keeps its scale, 1200 / 1200.
    pointer.SetWindowSize(1080, 1200, 540, 1200);
    EXPECT_EQ(pointer.ToScreen(100, 600), glm::vec2(50, 600));
    // A zero or negative size is dropped whole, so the previous scale stays.
    pointer.SetWindowSize(0, 1200, 540, 1200);
    pointer.SetWindowSize(1080, 1200, 540, -1);
    EXPECT_EQ(pointer.ToScreen(100, 600), glm::vec2(50, 600));
}

}  // namespace
}  // namespace kiln::testing
